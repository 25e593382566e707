// Operations that animation events call on burger objects (loading cover, menus, pop-ups, customer,
// tips), so a game step happens at a fixed frame of an animation; each takes no argument.
// - Owns nothing: each operation acts on the scene it runs in, through the running menu manager when
//   there is one. `startShowned` is shared by every instance (the play scene's opening pop-up shows
//   once per visit; leaving play clears it).
// - Start runs the opening pop-up step (game time: 1 s after the cover leaves).
#pragma once
#include "engine/Component.h"

namespace velmo {

class GameObject;

class AnimEvents : public Behaviour {
  VELMO_CLASS(AnimEvents)
 public:
  static inline bool startShowned = false;

  void LoadGamePlayScene();
  void LoadMainScene();
  void LoadAdequateScene();
  void GamePlayUIchange();
  void TurnOfLoading();
  void StartWorldChooser();
  void AddTips();
  void WinSparkles();
  void ChampionshipLeaderboard();
  void CustomerArrivalSound();
  void TimeUpDisableInteraction();
  void StartTipsDeparting();
  void CleanTipsAnimEvent();

  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  Task OpeningPopUp();
};

}  // namespace velmo
