// A heartbeat pulse on its own object (the next career level's button): grow by `intensity` over
// about 0.18 s, shrink back over 0.5 s, rest, repeat, in game time. Switching it off stops new beats.
#pragma once

#include "engine/Component.h"

namespace velmo {

class HeartBeatAnimationEffect : public Behaviour {
  VELMO_CLASS(HeartBeatAnimationEffect)
 public:
  float intensity = 1.1f;
  float animSpeed = 1;
  bool animationFlag = false;
  float startScaleX = 0, startScaleY = 0, endScaleX = 0, endScaleY = 0;

  void Start() override;
  void Update() override;
  Task animatePulse(GameObject* btn);
};

}  // namespace velmo
