// Plays numbered clips on its object's sound source for scene events (buttons, animation events).
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Refs.h"

namespace velmo {

class SfxPlayer : public Behaviour {
  VELMO_CLASS(SfxPlayer)
 public:
  std::vector<AudioClipRef> Sfx;

  // Entry `index` of Sfx, unless the source is already playing; an index outside the list is logged.
  void playSfx(int index);
  bool WantsUpdate() const override { return false; }
};

}  // namespace velmo
