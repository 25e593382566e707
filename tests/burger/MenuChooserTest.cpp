// The menu scene's world carousel, mode selector, entry into a mode, level chooser and level start,
// played on the shipped "MainScene" through its buttons and the menu's operations.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "i18n/LanguageManager.h"
#include "tests/burger/MenuTestSupport.h"

namespace velmo::burgertest {
namespace {

using MenuChooser = MenuTest;

// The world code is the world number modulo 3, so world 3 has code 0. Moving left from 1 gives 2,
// 0, 1 and moving right gives 0, 2, 1. A right move plays the reverse of the left move it undoes:
// 1 to 0 plays WorldsMove3Reverse, because WorldsMove3 led from 0 to 1.
TEST_F(MenuChooser, TheCarouselGoesRoundThreeWorldsAndBackStepByStep) {
  LoadMenu();
  ASSERT_TRUE(h().Click("Canvas/Menus/MainMenu/AnimationHolder/ButtonPlay"));
  h().Advance(1.2);
  struct Step {
    const char* op;
    int code;
    const char* state;
  };
  // Left from world 1: 2, 3, 1; then right undoes each step.
  const Step steps[] = {{"MoveLeftWorld", 2, "WorldsMove1"},         {"MoveLeftWorld", 0, "WorldsMove2"},
                        {"MoveLeftWorld", 1, "WorldsMove3"},         {"MoveRightWorld", 0, "WorldsMove3Reverse"},
                        {"MoveRightWorld", 2, "WorldsMove2Reverse"}, {"MoveRightWorld", 1, "WorldsMove1Reverse"}};
  // The slot for code 1 is left empty and is never read, as the loop picks World1 for that code
  // itself.
  const std::string centre[] = {"World3", "", "World2"};  // by world code; code 1 is World1
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.op) + " to code " + std::to_string(s.code));
    ASSERT_TRUE(h().Call("Canvas", std::string("MenuManager.") + s.op));
    EXPECT_EQ(GlobalVariables::numberOfWorldSelected, s.code);
    EXPECT_EQ(State(kWorlds), s.state);
    // Code and animation state change with the call, but the positions need the move to finish, so
    // x is read only after 0.6 s.
    h().Advance(0.6);
    // The world of the new code stands in the middle once the move has played.
    const std::string world = s.code == 1 ? "World1" : centre[s.code];
    EXPECT_FLOAT_EQ(h().Get(std::string(kWorlds) + "/" + world)->localPosition().x, 0);
  }
  h().TakeLog();
  // 7 lies outside the codes 0 to 2. The move must then leave the code alone and log it, not wrap
  // it round to some valid world.
  GlobalVariables::numberOfWorldSelected = 7;
  ASSERT_TRUE(h().Call("Canvas", "MenuManager.MoveLeftWorld"));
  EXPECT_EQ(GlobalVariables::numberOfWorldSelected, 7);
  EXPECT_TRUE(h().Logged("greska u GlobalVariables.numberOfWorld 7"));
  EXPECT_TRUE(h().Logged("SVET JE 7"));
}

// ButtonRight goes from 1 to 2 to 0, the order MoveLeftWorld gives in the carousel test: the strip
// slides left while the next world enters from the right. Swapping the arrows would still give
// valid codes, so the side of arrival is checked as well.
TEST_F(MenuChooser, TheRightArrowBringsInTheNextWorldFromTheRightAndTheLeftArrowThePreviousOne) {
  LoadMenu();
  ASSERT_TRUE(h().Click("Canvas/Menus/MainMenu/AnimationHolder/ButtonPlay"));
  h().Advance(1.2);
  const std::string arrows = "Canvas/Menus/WorldChooserMenu/WorldChooseHolder/AnimationHolder/";
  auto x = [&](const char* world) { return h().Get(std::string(kWorlds) + "/" + world)->localPosition().x; };
  struct Step {
    const char* arrow;
    int code;              // the world code it leads to
    const char* arriving;  // the world that comes to the middle
    float from;            // where it comes from: right of the middle (> 0) or left (< 0)
  } steps[] = {{"ButtonRight", 2, "World2", 1},
               {"ButtonRight", 0, "World3", 1},
               {"ButtonLeft", 2, "World2", -1},
               {"ButtonLeft", 1, "World1", -1},
               {"ButtonLeft", 0, "World3", -1}};
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.arrow) + " to code " + std::to_string(s.code));
    // Tap reports the object it hit, so this line alone only proves that something was there. The
    // code checked next proves it was the right arrow.
    ASSERT_TRUE(h().Tap(arrows + s.arrow));
    EXPECT_EQ(GlobalVariables::numberOfWorldSelected, s.code);
    h().Advance(0.1);
    // Sampled 0.1 s into the move. The product is positive when x and from have the same sign, so
    // x = -300 with from = -1 passes. A world already standing at 0 fails too, so a jump without a
    // slide is caught.
    EXPECT_GT(x(s.arriving) * s.from, 0) << "it comes in from the wrong side";
    h().Advance(0.6);
    EXPECT_FLOAT_EQ(x(s.arriving), 0);
  }
}

TEST_F(MenuChooser, SelectingAModeLightsItAndUnlightsTheOldOneEvenWhenItIsAlreadySelected) {
  LoadMenu();
  const std::string d = std::string(kModes) + "/DeselectedHolder/", s = std::string(kModes) + "/SelectedHolder/";
  // The order matters: the index in this array is the mode code, 0 for the championship, 1 for the
  // career and 2 for time attack.
  const char* names[] = {"Chef", "Levels", "TimeAttack"};
  // 2 is picked twice in a row because switching off the old mode after lighting the new one would
  // leave a mode picked again dark.
  for (int pick : {2, 2, 0, 1}) {
    SCOPED_TRACE("mode " + std::to_string(pick));
    ASSERT_TRUE(h().Call("Canvas", "MenuManager.SelectGameMode", std::to_string(pick)));
    EXPECT_EQ(GlobalVariables::GameplayMode, pick);
    for (int m = 0; m < 3; ++m) {
      EXPECT_EQ(h().Get(s + names[m] + "Selected")->activeSelf(), m == pick) << names[m];
      EXPECT_EQ(h().Get(d + names[m] + "Deselected")->activeSelf(), m != pick) << names[m];
    }
  }
}

// Career and time attack open worlds 2 and 3 by the stored video flags, the championship by the
// number of worlds the stars have unlocked. The rows cross the two: three star worlds do not open
// career world 2, and a video flag does not open championship world 3. A closed world asks for a
// video in the first two modes and shakes its lock in the championship.
TEST_F(MenuChooser, EachModeEntersOnlyTheWorldsItsUnlockRulesOpen) {
  struct Case {
    const char* what;
    // code is the carousel's world code, so 0 means world 3. starsUnlocked counts worlds from the
    // first: 2 opens world 2, and world 3 needs 3.
    int mode, code, video2, video3, starsUnlocked;
    int sceneToLoad;       // -1: not written
    bool loading, levels;  // which screen opened
    bool videoAsked;
    const char* lockShakes;  // the world lock that plays "LockedWorldClick", or null
    const char* title;       // level chooser title when it opens
  };
  const Case cases[] = {
      {"career world 1", 1, 1, 0, 0, 1, -1, false, true, false, nullptr, "WORLD 1"},
      {"career world 3 by video", 1, 0, 0, 1, 1, -1, false, true, false, nullptr, "WORLD 3"},
      {"career world 2 locked", 1, 2, 0, 0, 3, -1, false, false, true, nullptr, nullptr},
      {"time attack world 1", 2, 1, 0, 0, 1, 2, true, false, false, nullptr, nullptr},
      {"time attack world 2 by video", 2, 2, 1, 0, 1, 2, true, false, false, nullptr, nullptr},
      {"time attack world 3 locked", 2, 0, 1, 0, 3, -1, false, false, true, nullptr, nullptr},
      {"championship world 2 by stars", 0, 2, 0, 0, 2, 3, true, false, false, nullptr, nullptr},
      {"championship world 3 needs all stars", 0, 0, 0, 1, 2, -1, false, false, false, "World3/Locked", nullptr},
      {"championship world 2 locked", 0, 2, 1, 0, 1, -1, false, false, false, "World2/Locked", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h().store().SetInt("numberOfWorldUnlocked2", c.video2);
    h().store().SetInt("numberOfWorldUnlocked3", c.video3);
    // The store is kept from row to row. Without this, a scene number written by an earlier row
    // would look like this row's own, and the -1 for "not written" could not show.
    h().store().DeleteKey("SceneToLoad");
    LoadMenu();
    // Set after the load, so these are the values in force when the mode is started below.
    GlobalVariables::numberOfWorldUnlocked = c.starsUnlocked;
    GlobalVariables::numberOfWorldSelected = c.code;
    ASSERT_TRUE(h().Call("Canvas", "MenuManager.SelectGameMode", std::to_string(c.mode)));
    ClearSent();
    ASSERT_TRUE(h().Call("Canvas", "MenuManager.StartModeOrLevelSelector"));
    h().Frames(2);
    TakeSent();
    EXPECT_EQ(h().store().HasKey("SceneToLoad") ? h().store().GetInt("SceneToLoad") : -1, c.sceneToLoad);
    EXPECT_EQ(Open("Canvas/PopUps/LoadingMenu"), c.loading);
    EXPECT_EQ(Open("Canvas/Menus/LevelChooserMenu"), c.levels);
    EXPECT_EQ(Sent("TestADShowVideo", "level"), c.videoAsked);
    // Both locks are looked at in every row, and the two sides are compared as yes or no. A lock
    // that shakes without being named fails just as one that is named and stays still; with a null
    // name both must stay still.
    for (const char* lock : {"World2/Locked", "World3/Locked"})
      EXPECT_EQ(State(std::string(kWorlds) + "/" + lock) == "LockedWorldClick",
                c.lockShakes && std::string(lock) == c.lockShakes)
          << lock;
    if (c.title) {
      EXPECT_EQ(TextAt("Canvas/Menus/LevelChooserMenu/LevelsChooseHolder/AnimationHolder/LevelChooseText"), c.title);
    }
  }
}

TEST_F(MenuChooser, TheLevelChooserInChineseIsTitledWithItsWorld) {
  // Career world 2 needs its video flag; without it the call would ask for a video and no level
  // chooser would open to carry a title.
  h().store().SetInt("numberOfWorldUnlocked2", 1);
  LoadMenu();
  LanguageManager::mLanguage = Language::Chinese;
  GlobalVariables::GameplayMode = 1;
  GlobalVariables::numberOfWorldSelected = 2;
  ASSERT_TRUE(h().Call("Canvas", "MenuManager.StartModeOrLevelSelector"));
  EXPECT_EQ(TextAt("Canvas/Menus/LevelChooserMenu/LevelsChooseHolder/AnimationHolder/LevelChooseText"), "世界 2");
  // The language is a static that outlives this test, so it is put back for the tests that expect
  // English titles.
  LanguageManager::mLanguage = Language::English;
}

// One unlocked world is not enough for world 2, so the lock appears with the star count over the
// goal, 42/150. It is a passing message: active right after the tap and gone again 2.1 s later.
// The music is checked at both moments, so neither showing nor hiding the lock may stop it.
TEST_F(MenuChooser, AClosedChampionshipWorldShowsItsLockAndTheStarsStillNeededWhileTheMusicPlaysOn) {
  ASSERT_TRUE(h().Load("Splash"));  // the sound player with its tracks, kept for the menu
  h().Frames(2);
  LoadMenu();
  AudioSource* music = h().ComponentAt<AudioSource>("SoundManager/menuMusic");
  ASSERT_TRUE(music && music->isPlaying());
  GlobalVariables::numberOfWorldUnlocked = 1;
  GlobalVariables::currentStars = 42;
  GlobalVariables::numberOfWorldSelected = 2;
  ASSERT_TRUE(h().Call("Canvas", "MenuManager.SelectGameMode", "0"));
  ASSERT_TRUE(h().Call("Canvas", "MenuManager.StartModeOrLevelSelector"));
  h().Frames(2);
  const std::string lock = std::string(kWorlds) + "/World2/Locked";
  EXPECT_TRUE(h().Get(lock)->activeSelf());
  EXPECT_EQ(State(lock), "LockedWorldClick");
  EXPECT_EQ(TextAt(lock + "/StarsNeeded/Text"), "42/150");
  EXPECT_TRUE(music->isPlaying());
  h().Advance(2.1);
  EXPECT_FALSE(h().Get(lock)->activeSelf()) << "shown for a moment";
  EXPECT_TRUE(music->isPlaying());
}

// Three taps on the same start button, three results: a refused video changes nothing, a granted
// one unlocks the world but stays in the menu, and the next tap enters it. SceneToLoad shows the
// difference, as it must stay unwritten until the third.
TEST_F(MenuChooser, AWatchedVideoUnlocksWorldTwoForGoodAndTheNextTapStartsTimeAttack) {
  LoadMenu();
  const std::string badge = std::string(kWorlds) + "/World2/VideoBadge";
  EXPECT_TRUE(h().Get(badge)->activeSelf());
  GlobalVariables::numberOfWorldSelected = 2;
  ASSERT_TRUE(h().Call("Canvas", "MenuManager.SelectGameMode", "2"));

  // Refused first: nothing opens, the failure alert shows.
  h().SetVideoPolicy(VideoPolicy::Fail);
  ClearSent();
  ASSERT_TRUE(h().Call("Canvas", "MenuManager.StartModeOrLevelSelector"));
  h().Frames(3);
  TakeSent();
  EXPECT_TRUE(Sent("ADShowAlert", "Watch videos to earn rewards"));
  EXPECT_NE(h().store().GetInt("numberOfWorldUnlocked2"), 1);
  EXPECT_FALSE(h().store().HasKey("SceneToLoad"));

  h().SetVideoPolicy(VideoPolicy::Grant);
  // Drops what the refused attempt sent, so the success alert below has to come from the granted
  // one.
  ClearSent();
  ASSERT_TRUE(h().Call("Canvas", "MenuManager.StartModeOrLevelSelector"));
  h().Frames(3);
  TakeSent();
  EXPECT_TRUE(Sent("ADShowAlert", " Unlocked for successfully"));
  EXPECT_EQ(h().store().GetInt("numberOfWorldUnlocked2"), 1);
  EXPECT_FALSE(h().store().Dirty()) << "a world paid for with a video is saved at once";
  EXPECT_FALSE(h().Get(badge)->activeSelf());
  EXPECT_FALSE(h().store().HasKey("SceneToLoad")) << "the unlock itself does not enter";

  ASSERT_TRUE(h().Call("Canvas", "MenuManager.StartModeOrLevelSelector"));
  // 2 is the scene number for time attack, the same as in the table of unlock rules.
  EXPECT_EQ(h().store().GetInt("SceneToLoad"), 2);
  EXPECT_TRUE(Open("Canvas/PopUps/LoadingMenu"));
}

// The record holds one text per level: "-1" is locked, "0" is open without stars, and "1" to "3"
// are the stars won. The list's y starts at -1745 and the expected values fit rows of five levels,
// 294 apart. Index 22 is in row 4: -1745 + 4 * 294 = -569. Indexes 57 and 59 share row 11: -1745 +
// 11 * 294 = 1489.
TEST_F(MenuChooser, TheLevelChooserScrollsToTheLastOpenLevelAndShowsStarsOrTheSparkle) {
  LoadMenu();
  ASSERT_NE(gv(), nullptr);
  struct Case {
    int lastOpen;  // index of the last "0" entry; -1 for a fresh record
    float y;
  };
  for (const Case& c : {Case{-1, -1745}, Case{22, -569}, Case{59, 1489}, Case{57, 1489}}) {
    SCOPED_TRACE("last open index " + std::to_string(c.lastOpen));
    std::vector<std::string> w(60, "-1");
    w[0] = "0";
    // Fills the levels before the last open one with two stars each. For -1 the loop does not run
    // and level 1 keeps its "0", which is the fresh record.
    for (int i = 0; i < c.lastOpen; ++i) w[static_cast<size_t>(i)] = "2";
    // The guard matters: -1 cast to size_t would become a huge index, far outside the vector.
    if (c.lastOpen >= 0) w[static_cast<size_t>(c.lastOpen)] = "0";
    gv()->world1Stars = w;
    // PrepareLevels rebuilds the list from the record in memory, so the test can swap world1Stars
    // and call it again without loading the scene anew.
    ASSERT_TRUE(h().Call("Canvas", "MenuManager.PrepareLevels"));
    EXPECT_FLOAT_EQ(h().Get(kContent)->anchoredPosition().y, c.y);
  }

  std::vector<std::string> w(60, "-1");
  w[0] = "3";
  w[1] = "1";
  w[2] = "0";
  gv()->world1Stars = w;
  ASSERT_TRUE(h().Call("Canvas", "MenuManager.PrepareLevels"));
  const std::string L = std::string(kLevels) + "/Level";
  for (int level : {1, 2, 3}) {
    SCOPED_TRACE("level " + std::to_string(level));
    const std::string b = L + std::to_string(level);
    // Matches the record above: "3", "1" and "0" for levels 1 to 3. Stars light from the left, so
    // one star means Star1 on and the other two off.
    const int stars = level == 1 ? 3 : level == 2 ? 1 : 0;
    for (int s = 1; s <= 3; ++s)
      EXPECT_EQ(h().Get(b + "/Unlocked/StarsHolder/Star" + std::to_string(s))->activeSelf(), s <= stars) << s;
    // The sparkle marks a level that is open but has no stars yet, here level 3. Levels with stars
    // stay in the plain state.
    EXPECT_EQ(State(b + "/Unlocked"), level == 3 ? "LevelSelectSparkleIdle" : "New State");
    EXPECT_TRUE(h().ComponentAt<Button>(b)->interactable());
    EXPECT_FALSE(h().Get(b + "/Locked")->activeSelf());
  }
  // Level 4 is the first "-1" entry: its button is dead and it shows the Locked object in place of
  // the Unlocked one.
  EXPECT_FALSE(h().ComponentAt<Button>(L + "4")->interactable());
  EXPECT_FALSE(h().Get(L + "4/Unlocked")->activeSelf());
  EXPECT_TRUE(h().Get(L + "4/Locked")->activeSelf());
  EXPECT_TRUE(h().Logged("Svet 1 2 0"));
  EXPECT_TRUE(h().Logged("<color=fuchsia>Svet 1 da otkljuca "));
}

// Level numbers start at 1 and record entries at 0, so level 17 is entry 16. The unlock has to
// land in the selected world's record only, which is why entry 16 of world 1 is checked as well.
TEST_F(MenuChooser, AVideoOnALockedLevelOpensThatLevelAndStoresTheRecordAtOnce) {
  h().store().SetInt("numberOfWorldUnlocked2", 1);
  LoadMenu();
  GlobalVariables::numberOfWorldSelected = 2;
  ASSERT_TRUE(h().Call("Canvas", "MenuManager.StartModeOrLevelSelector"));
  h().Advance(0.5);
  ASSERT_TRUE(Open("Canvas/Menus/LevelChooserMenu"));
  const std::string locked = std::string(kLevels) + "/Level17/Locked";
  ASSERT_TRUE(h().Get(locked)->activeSelf());

  h().SetVideoPolicy(VideoPolicy::Fail);
  // The click goes to the Locked object and not to the level's button, which cannot be used while
  // the level is closed.
  ASSERT_TRUE(h().Click(locked));
  h().Frames(3);
  // A refused video leaves the entry at "-1", so the "0" further down can only come from the
  // granted one.
  EXPECT_EQ(gv()->world2Stars[16], "-1");

  h().SetVideoPolicy(VideoPolicy::Grant);
  ClearSent();
  ASSERT_TRUE(h().Click(locked));
  h().Frames(3);
  TakeSent();
  EXPECT_TRUE(Sent("TestADShowVideo", "buy"));
  // The level number is kept both as text and as a number, and the two have to agree on the level
  // that was clicked.
  EXPECT_EQ(*h().Field("Canvas", "MenuManager.numberStr"), "17");
  EXPECT_EQ(*h().Field("Canvas", "MenuManager.numberInt"), 17);
  EXPECT_EQ(gv()->world2Stars[16], "0");
  EXPECT_EQ(gv()->world1Stars[16], "-1");
  EXPECT_TRUE(h().ComponentAt<Button>(std::string(kLevels) + "/Level17")->interactable());
  // The record in the store is the one in memory, and it is saved.
  EXPECT_EQ(h().store().GetString("AllLevels"),
            GlobalVariables::JoinLevels(gv()->world1Stars, gv()->world2Stars, gv()->world3Stars));
  EXPECT_FALSE(h().store().Dirty());
  // Level 17 is now the last open one. Entry 16 is in row 3 when counted from 0 with five to a
  // row, so the list moves to -1745 + 882 = -863.
  EXPECT_FLOAT_EQ(h().Get(kContent)->anchoredPosition().y, -1745 + 294 * 3);
}

// Follows the whole path in one go: main menu, world chooser, level chooser, loading scene, level,
// and back to the menu. Each stage starts from the state the one before it left, so a failure
// early on makes the later checks meaningless; the ASSERT lines stop the test there.
TEST_F(MenuChooser, FromTheMenuThroughTheLevelChooserIntoALevelAndBackHome) {
  LoadMenu();
  EXPECT_TRUE(Open("Canvas/Menus/MainMenu"));
  ASSERT_TRUE(h().Click("Canvas/Menus/MainMenu/AnimationHolder/ButtonPlay"));
  h().Advance(1.2);
  EXPECT_TRUE(Open("Canvas/Menus/WorldChooserMenu"));
  EXPECT_EQ(State("Canvas/Menus/WorldChooserMenu/WorldChooseHolder"), "LevelChooseArriving");
  EXPECT_EQ(MenuManager::popupType, 6);
  ASSERT_TRUE(h().Click("Canvas/Menus/WorldChooserMenu/WorldChooseHolder/AnimationHolder/ButtonStart"));
  h().Advance(0.5);
  EXPECT_TRUE(Open("Canvas/Menus/LevelChooserMenu"));
  EXPECT_EQ(MenuManager::popupType, 7);
  // A player's tap on level 1 (the only open one) starts it through the loading cover.
  auto hit = h().Tap(std::string(kLevels) + "/Level1");
  ASSERT_TRUE(hit.has_value());
  // Tap returns the path of what it hit. Getting the level's own path back shows that nothing lies
  // over the button and takes the touch.
  EXPECT_EQ(*hit, std::string(kLevels) + "/Level1");
  EXPECT_EQ(h().store().GetInt("SceneToLoad"), 1);
  EXPECT_EQ(h().store().GetInt("currentLevel"), 1);
  EXPECT_TRUE(Open("Canvas/PopUps/LoadingMenu"));
  h().Advance(1);
  EXPECT_EQ(h().ActiveScene(), "LoadingGamePlayScene");
  // The loading scene decides for itself when to move on, so the test polls every 0.5 s for at
  // most 10 s instead of relying on a fixed time.
  for (int i = 0; i < 20 && h().ActiveScene() != "GamePlay"; ++i) h().Advance(0.5);
  ASSERT_EQ(h().ActiveScene(), "GamePlay");
  h().Frames(2);
  EXPECT_EQ(MenuManager::popupType, 0);

  // Next level from the win pop-up, then home from the pause pop-up.
  h().store().SetInt("currentLevel", 7);
  ASSERT_TRUE(h().Call("Canvas", "MenuManager.LoadNextLevel"));
  // The next level is the stored one plus one, 7 to 8, and it is written before the new scene
  // loads.
  EXPECT_EQ(h().store().GetInt("currentLevel"), 8);
  EXPECT_EQ(h().store().GetInt("SceneToLoad"), 1);
  EXPECT_TRUE(Active("Canvas/PopUps/LoadingHolder"));
  // Called with no time passed since LoadNextLevel, whose loading cover is already up. Going home
  // must still win: the scene reached within the next 10 s has to be the menu.
  ASSERT_TRUE(h().Call("LevelGenerator", "LevelGenerator.StartLoadingSceneFromGameplay", "home"));
  for (int i = 0; i < 20 && h().ActiveScene() != "MainScene"; ++i) h().Advance(0.5);
  EXPECT_EQ(h().ActiveScene(), "MainScene");
}

}  // namespace
}  // namespace velmo::burgertest
