// Scales its object to the screen's aspect: s = (W / H * defScaleValue) / h / w / c on every axis,
// with W x H the screen in pixels (the 1920 x 1080 reference), w x h its own rectangle and c the x
// scale of `canvas`. Runs after every frame, before the frame is drawn.
#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

namespace velmo {

class GameObject;

class PowerFitter : public Behaviour {
  VELMO_CLASS(PowerFitter)
 public:
  Handle<GameObject> canvas;
  float defScaleValue = 10000;

  // The scale for a W x H screen, a w x h rectangle and canvas x scale c; 0 when a divisor is 0.
  static float ScaleFor(float W, float H, float w, float h, float c, float defScaleValue);

  void LateUpdate() override;

 private:
  bool warned_ = false;  // a degenerate size is logged once, not every frame
};

}  // namespace velmo
