// The first scene of a game ("Splash" for the burger game, "Loading" for the cafe game): shows the
// loading screen over it, drops the hub's main panel, and when the bar is full loads the game's menu
// scene named by the stored "LevelSelectStr".
#pragma once

#include "engine/Component.h"

namespace velmo {

class LoadScene : public Behaviour {
  VELMO_CLASS(LoadScene)
 public:
  void Start() override;
  bool WantsUpdate() const override { return false; }
  // The completion step: "Bunforge" loads "MainScene", "Tablewright" loads "Menu-cafe", else nothing.
  static void LoadChosenGame();
};

}  // namespace velmo
