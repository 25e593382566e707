// The operations scene's one step: 1 s of game time after it starts, asks the host which promotion
// event to run ("onReqOperate" "2"); the host's answer starts it.
#pragma once

#include "engine/Component.h"

namespace velmo {

class GameScene : public Behaviour {
  VELMO_CLASS(GameScene)
 public:
  static constexpr double kDelay = 1;  // seconds of game time

  void Start() override;
  void ShowAd();
  bool WantsUpdate() const override { return false; }
};

}  // namespace velmo
