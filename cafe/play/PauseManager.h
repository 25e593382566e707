// Pause and the end-of-level panel in "Game-cafe": P or the back key (on release) toggles the pause, R
// reloads the level, and taps on the world buttons act by their names (the pause button, the pause
// panel's resume / menu / restart, the end panel's restart / menu / next).
// - Pausing sets the game-time scale to 0 (patience, cooking, the clock and every game-time wait stand)
//   and the global volume to 0. The loading screen runs in game time, so every way out of the level puts
//   the scale back to 1 first; leaving from the pause panel also closes the level, so nothing is won or
//   paid while the loading bar fills.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace velmo {

class PauseManager : public Behaviour {
  VELMO_CLASS(PauseManager)
 public:
  enum Page { PLAY = 0, PAUSE = 1 };

  static inline bool isPaused = false;
  float savedTimeScale = 1;
  Handle<GameObject> pausePlane;  // optional
  int currentPage = PLAY;

  void Start() override;
  void Update() override;
  void touchManager();
  void PauseGame();
  void UnPauseGame();
  void Toggle();

  // Name-driven actions (also bindable): what a tap on the object of that name does.
  void TapNamed(const std::string& name);

 private:
  void Leave(std::function<void()> action);
};

}  // namespace velmo
