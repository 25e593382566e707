// The tip a served customer leaves on the table (root of the tip template): its coins, the tap that
// collects it and the close control of the tips tutorial.
// - The tip's child 0 is animated and carries AnimEvents; the level generator owns the tip count.
// - Lives from LevelGenerator::CreateTip until its collect or departing animation removes it.
#pragma once

#include "engine/Component.h"

namespace velmo {

class TipsCollect : public Behaviour {
  VELMO_CLASS(TipsCollect)
 public:
  int tipsAmount = 0;  // coins (and points) the tip pays

  void Collect();           // bound to the tip's button; a tip is collected once
  void ContinueTutorial();  // bound to the tips tutorial's close control
  bool WantsUpdate() const override { return false; }

 private:
  bool collected_ = false;  // the collect animation runs: more taps would restart it and pay again
};

// The tutorial's arrow, made on the first tip from the resource of the same name (not in the scene).
inline constexpr const char* kTipsArrowName = "ArrowTips";

// "TipsCollected" when pile 2 of the animated child shows, else "TipsCollectedShort".
void StartTipCollectAnimation(GameObject* animated);

}  // namespace velmo
