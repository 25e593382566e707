// The burger game's codes and stored keys, named once for every file that uses them.
// - Mode and world codes are the ints GlobalVariables holds, the scenes' buttons pass and the driver
//   reads; they stay these numbers (world 3 is code 0).
// - Store keys are the texts in the player's saved data: renaming one would lose that progress.
#pragma once
#include <string_view>

namespace velmo {

// GlobalVariables::GameplayMode.
struct BurgerMode {
  static constexpr int kChampionship = 0;
  static constexpr int kCareer = 1;
  static constexpr int kTimeAttack = 2;
};

// GlobalVariables::numberOfWorldSelected: worlds 1, 2 and 3 are codes 1, 2 and 0.
struct WorldCode {
  static constexpr int kWorld1 = 1;
  static constexpr int kWorld2 = 2;
  static constexpr int kWorld3 = 0;
  // World number 1..3 of a code; 0 for a code that is none of them.
  static constexpr int Number(int code) { return code == kWorld1 ? 1 : code == kWorld2 ? 2 : code == kWorld3 ? 3 : 0; }
};

// Store keys read or written by more than one file.
struct BurgerKey {
  static constexpr std::string_view kCoins = "coins";                    // int: the coin balance
  static constexpr std::string_view kCurrentLevel = "currentLevel";      // int: the level to play, 1..60
  static constexpr std::string_view kSceneToLoad = "SceneToLoad";        // int: 0 the menu, 1..3 play
  static constexpr std::string_view kTutorialPassed = "tutorialPassed";  // int 0/1
  static constexpr std::string_view kAllLevels = "AllLevels";            // string: the star record
  static constexpr std::string_view kChefTimer = "ChefTimer";            // float: cooldown seconds left
  static constexpr std::string_view kChefPlayed = "ChefPlayed";          // int 0/1: a cooldown runs
  static constexpr std::string_view kQuitTime = "VremeQuit";             // string: local time at ChefTimer
  static constexpr std::string_view kSoundOn = "SoundOn";                // int 0/1
  static constexpr std::string_view kMusicOn = "MusicOn";                // int 0/1
};

}  // namespace velmo
