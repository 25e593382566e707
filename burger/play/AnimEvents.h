// Hooks that animation events call on burger objects (loading cover, menus, pop-ups, customer, tips),
// so a game step happens at a fixed frame of an animation; each takes no argument.
// - Owns nothing: each hook acts on the scene it runs in. `startShowned` is shared by every instance
//   (the play scene's opening pop-up shows once per visit; leaving play clears it).
// - Start runs the opening pop-up step (game time: 1 s after the cover leaves).
#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"

namespace velmo {

class GameObject;

class AnimEvents : public Behaviour {
  VELMO_CLASS(AnimEvents)
 public:
  static inline bool startShowned = false;

  // Seams to the menus (pop-up manager, world chooser) that live beside the play code; unset ones
  // fall back to showing the object as it is.
  struct Hooks {
    std::function<void(GameObject&)> openPopUp;
    std::function<void(const std::string& title, const std::string& text)> showPopUpMessage;
    std::function<void(int state)> setPopUpState;
    std::function<void()> setArrivingStateOfWorldChooser;
  };
  static inline Hooks hooks;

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

  static void ResetRun();  // class-wide state and hooks back to their start-of-program values (tests)

 private:
  Task OpeningPopUp();
};

}  // namespace velmo
