// "All_MainScene"'s one step: game time running, then the hub's main screen (MainPanel).
#pragma once

#include "engine/Component.h"

namespace velmo {

class MenuScene : public Behaviour {
  VELMO_CLASS(MenuScene)
 public:
  void Start() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace velmo
