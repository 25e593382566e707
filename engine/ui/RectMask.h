// Clips everything below its object, drawing and pointer hits alike, to the object's rectangle as it
// stands on the screen (its axis-aligned bounds: masks are meant for unrotated areas such as scroll
// views). Nested masks clip to their overlap. Plain state; the renderer and the event system read it.
#pragma once

#include "engine/Component.h"

namespace velmo {

class GameObject;

class RectMask : public Component {
  VELMO_CLASS(RectMask)
 public:
  ComponentRole role() const override { return ComponentRole::RectMask; }
  void OnEnable() override;
  void OnDisable() override;

  // Whether `go` carries an enabled mask.
  static bool On(const GameObject& go);
};

}  // namespace velmo
