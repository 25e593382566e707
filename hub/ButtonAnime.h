// Springy press feedback for a button: grows to BaseScale x Rate while the pointer is over it or
// pressed on it, and springs back when it leaves or is released.
// - BaseScale is the object's local scale when the behaviour first wakes (the panel base adds it after
//   a button's pop-in, so that is the button's full size).
// - Both tweens run in real time, so a button still answers while the game-time scale is 0.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/PointerHandler.h"

namespace velmo {

class ButtonAnime : public Component, public PointerHandler {
  VELMO_CLASS(ButtonAnime)
 public:
  float Rate = 1.15f;     // scale factor while pressed or hovered
  float btnTime = 0.25f;  // seconds (real time) of each scale tween
  Vec3 BaseScale{1, 1, 1};

  void Awake() override;
  void OnPointerEnter(const PointerEvent&) override { Grow(); }
  void OnPointerDown(const PointerEvent&) override { Grow(); }
  void OnPointerExit(const PointerEvent&) override { Shrink(); }
  void OnPointerUp(const PointerEvent&) override { Shrink(); }

  void Grow();    // to BaseScale x Rate
  void Shrink();  // back to BaseScale

 private:
  void ScaleTo(Vec3 end);
};

}  // namespace velmo
