// What the play benchmarks share: the game booted once per process and brought to "GamePlay"
// mid-level (world 1, level 5, the level started, the first customer at the counter, a mouse resting
// over the window away from the buttons).
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <string>

#include "app/Boot.h"
#include "app/Options.h"
#include "burger/play/GlobalVariables.h"
#include "burger/play/LevelGenerator.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"

namespace velmo::bench {

inline void Frame() { Runtime::Get().Frame(Time::FrameStep()); }

inline void Booted() {
  static bool booted = false;
  if (booted) return;
  booted = true;
  Log::SetConsole(false);
  static const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("velmo_play_bench_" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  // Registered before the store opens, so it runs after the store has closed at exit.
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  });
  Options o;
  o.dataDir = data.string();
  o.seed = 5;
  Boot(o);
}

// Loads the level and starts it; `frame` runs one frame (the window's benchmark also paints it).
template <class F>
bool StartLevel(F&& frame) {
  Booted();
  GlobalVariables::GameplayMode = 1;
  GlobalVariables::numberOfWorldSelected = 1;
  GlobalVariables::tutorialPassed = true;
  Store::Get().SetInt("currentLevel", 5);
  SceneManager::Get().LoadScene("GamePlay");
  frame();
  frame();
  for (double t = 0; t < 1.5; t += Time::FrameStep()) frame();  // the goal pop-up comes in
  // The player taps PLAY on it.
  GameObject* play = SceneManager::Get().Find("ButtonPlay");
  Button* button = play ? play->GetComponent<Button>() : nullptr;
  if (!button || !button->Click()) {
    Log::Error(std::string("bench: no PLAY to tap: ") + (play ? play->Path() : "none"));
    return false;
  }
  for (double t = 0; t < 4.0; t += Time::FrameStep()) frame();  // the level-start step, then a customer
  Input::PointerMove(1700, 200);
  frame();
  return LevelGenerator::gameActive;
}

inline bool MidLevel() {
  static const bool ready = StartLevel([] { Frame(); });
  return ready;
}

}  // namespace velmo::bench
