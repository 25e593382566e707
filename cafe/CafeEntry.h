// The way into the cafe's play scene from the placeholder cafe menu, until the cafe menu is built:
// PlayFreePlay stores free play as the mode and loads "Game-cafe" behind the loading screen.
#pragma once

#include "engine/Component.h"

namespace velmo {

class CafeEntry : public Behaviour {
  VELMO_CLASS(CafeEntry)
 public:
  void PlayFreePlay();
  bool WantsUpdate() const override { return false; }
};

}  // namespace velmo
