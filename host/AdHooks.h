// What the ad side needs from the burger game, offered as hooks the game sets when it starts, so
// host/ never includes a game header. An unset hook is logged where it is needed and skipped.
#pragma once

#include <functional>

namespace velmo {

struct AdHooks {
  // VideoScripts: the current level number (for its log line) and setting the level-won flag winGame.
  static inline std::function<int()> currentLevel;
  static inline std::function<void()> setWinGame;
  // AdsManager: the burger gameplay mode code (0 = championship), the level generator's
  // videoChampAvailable, and the rewarded-video effects in "MainScene" and "GamePlay".
  static inline std::function<int()> gameplayMode;
  static inline std::function<void(bool)> setVideoChampAvailable;
  static inline std::function<void()> rewardInMainScene;
  static inline std::function<void()> rewardInGamePlay;

  static void Clear() {
    currentLevel = nullptr;
    setWinGame = nullptr;
    gameplayMode = nullptr;
    setVideoChampAvailable = nullptr;
    rewardInMainScene = nullptr;
    rewardInGamePlay = nullptr;
  }
};

}  // namespace velmo
