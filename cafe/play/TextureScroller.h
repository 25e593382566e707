// Scrolls its object's texture upwards by `damper` texture units a second of game time (after every
// object has run its frame).
#pragma once

#include "engine/Component.h"

namespace velmo {

class TextureScroller : public Behaviour {
  VELMO_CLASS(TextureScroller)
 public:
  float offset = 0;
  float damper = 5;

  void LateUpdate() override;
};

}  // namespace velmo
