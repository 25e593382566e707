// The app's first scene's one step: game time running, then the start screen (StartPanel_New).
#pragma once

#include "engine/Component.h"

namespace velmo {

class StartScene : public Behaviour {
  VELMO_CLASS(StartScene)
 public:
  void Start() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace velmo
