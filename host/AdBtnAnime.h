// Rocks an ad button: a rotation to 20 degrees about the axis facing the viewer over fadeTime seconds,
// linear, back and forth without end, on real time (it goes on while the game is paused).
#pragma once

#include "engine/Component.h"

namespace velmo {

class AdBtnAnime : public Behaviour {
  VELMO_CLASS(AdBtnAnime)
 public:
  float fadeTime = 1;  // seconds of real time per swing

  void Start() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace velmo
