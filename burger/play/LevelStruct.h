// One level of the level data file ("Levels/Levels", "Levels/LevelsCH"): goal, unlocked item and the
// unlock pop-up's title and message for each world. A plain value record, filled by LevelsParser.
#pragma once
#include <string>

namespace velmo {

struct LevelStruct {
  // What the reader accepts; a number outside is held at the nearest bound (with a log line).
  static constexpr int kMaxNumber = 100'000;
  static constexpr int kMaxGoal = 1'000'000;
  static constexpr int kMaxUnlockedItem = 1'000;

  int levelNumber = 0;        // attribute "number"
  int levelGoal = 0;          // points needed to win
  int levelUnlockedItem = 0;  // 0 = nothing; else 1-based picture in the world's unlock pictures
  std::string levelUnlockedTitleWorld1;
  std::string levelUnlockedMessageWorld1;
  std::string levelUnlockedTitleWorld2;
  std::string levelUnlockedMessageWorld2;
  std::string levelUnlockedTitleWorld3;
  std::string levelUnlockedMessageWorld3;
  friend bool operator==(const LevelStruct&, const LevelStruct&) = default;
};

}  // namespace velmo
