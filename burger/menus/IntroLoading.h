// The jump into the burger game's splash scene, bound to an animation event or a button.
#pragma once
#include "engine/Component.h"

namespace velmo {

class IntroLoading : public Behaviour {
  VELMO_CLASS(IntroLoading)
 public:
  void LoadSpashScreen();  // loads "Splash"
  bool WantsUpdate() const override { return false; }
};

}  // namespace velmo
