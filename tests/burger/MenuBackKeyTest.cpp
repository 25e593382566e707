// The back key's tables in both burger scenes, pause and focus loss in play, the coin video and the
// cooldown shortcut, played on the shipped scenes through the harness.
#include <string>

#include "burger/play/LevelGenerator.h"
#include "engine/Runtime.h"
#include "tests/burger/MenuTestSupport.h"

namespace velmo::burgertest {
namespace {

using MenuBackKey = MenuTest;

// In the menu scene popupType 7 stands for the level chooser, 6 for the world chooser and 1 for
// the main menu, so two presses should walk 7, 6, 1. The code changes at the press, while the
// screen it leaves is switched off later. That is why the code is read at once and Active only
// after time has passed.
TEST_F(MenuBackKey, InTheMenuBackClosesTheLevelChooserThenTheWorldChooserAndIgnoresAPressInsideTheLock) {
  LoadMenu();
  ASSERT_TRUE(h().Click("Canvas/Menus/MainMenu/AnimationHolder/ButtonPlay"));
  h().Advance(1.2);
  ASSERT_TRUE(h().Click("Canvas/Menus/WorldChooserMenu/WorldChooseHolder/AnimationHolder/ButtonStart"));
  h().Advance(0.5);
  ASSERT_EQ(MenuManager::popupType, 7);

  Back();
  EXPECT_EQ(MenuManager::popupType, 6);
  EXPECT_FALSE(*h().Field("Canvas", "MenuManager.canEscape"));
  Back();  // inside the 1 s lock
  EXPECT_EQ(MenuManager::popupType, 6);
  EXPECT_TRUE(Active("Canvas/Menus/WorldChooserMenu"));
  // 1.3 s outlasts both the 1 s lock and the level chooser's leaving. Without the wait the next
  // press would be swallowed like the one before it.
  h().Advance(1.3);
  EXPECT_FALSE(Active("Canvas/Menus/LevelChooserMenu"));
  EXPECT_TRUE(*h().Field("Canvas", "MenuManager.canEscape"));

  Back();
  EXPECT_EQ(MenuManager::popupType, 1);
  h().Advance(1.6);
  EXPECT_FALSE(Active("Canvas/Menus/WorldChooserMenu"));
  EXPECT_TRUE(Active("Canvas/Menus/MainMenu"));
  Back();
  EXPECT_EQ(MenuManager::popupType, 1);
  EXPECT_TRUE(*h().Field("Canvas", "MenuManager.canEscape")) << "nothing to do on the main menu: no lock";
}

// Each row opens a pop-up by its path, forces the matching code and presses back once. Most rows
// fall back to the main menu's 1, but the message pop-up, 10, falls back to 2, the shop.
TEST_F(MenuBackKey, InTheMenuEachPopUpStateClosesItsPopUp) {
  LoadMenu();
  struct Case {
    int type;
    const char* popUp;
    int next;
  };
  const Case cases[] = {{2, "Canvas/Menus/ShopHolder", 1},
                        {3, "Canvas/PopUps/PopUpCrossPromotionOfferWall", 1},
                        {4, "Canvas/PopUps/PopUpSettings", 1},
                        {5, "Canvas/PopUps/PopUpInterstitial", 1},
                        {10, "Canvas/PopUps/PopUpMessage", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popUp);
    ASSERT_TRUE(h().Call("Canvas", "MenuManager.ShowPopUpMenu", c.popUp));
    // Written after ShowPopUpMenu, so that the row's code is the one in force at the press,
    // whatever opening the pop-up did to it.
    MenuManager::popupType = c.type;
    h().Advance(0.5);
    Back();
    EXPECT_EQ(MenuManager::popupType, c.next);
    // IsOpen turns false at the press, but the object stays active until its closing has played.
    // The 1.3 s that follow cover that and also run out the 1 s lock, which would otherwise eat
    // the next row's press.
    EXPECT_FALSE(h().Get(c.popUp)->GetComponent<Menu>()->IsOpen());
    h().Advance(1.3);
    EXPECT_FALSE(Active(c.popUp));
  }
}

// The code ends at 1, the same value at which back has nothing to do on the bare main menu. The
// pop-up's own IsOpen is therefore what proves that the press closed it.
TEST_F(MenuBackKey, BackClosesTheRatePopUpOfTheMainMenu) {
  LoadMenu();
  const std::string rate = "Canvas/PopUps/PopUpRate";
  ASSERT_TRUE(h().Click("Canvas/Menus/MainMenu/AnimationHolder/ButtonRate"));
  h().Advance(0.5);
  ASSERT_TRUE(Open(rate));
  Back();
  EXPECT_FALSE(h().Get(rate)->GetComponent<Menu>()->IsOpen());
  EXPECT_EQ(MenuManager::popupType, 1);
  h().Advance(1.3);
  EXPECT_FALSE(Active(rate));
}

// PlayLevel takes the mode, not a level number: 1 is the career and 0 the championship. In play
// the codes differ from the menu's: 1 is a running level and 2 a paused one.
TEST_F(MenuBackKey, BackPausesARunningCareerLevelAndBackAgainAfterTheLockResumesIt) {
  PlayLevel(1);
  Back();
  EXPECT_EQ(MenuManager::popupType, 2);
  EXPECT_TRUE(Open("Canvas/PopUps/PopUpPause"));
  EXPECT_FALSE(LevelGenerator::gameActive);
  // Read after the pause has taken hold, so it serves twice: as the value that must not move
  // during the pause and as the one the clock must drop below after it.
  const float held = timer->counterTime;
  h().Advance(1);
  EXPECT_FLOAT_EQ(timer->counterTime, held) << "the clock is held while paused";
  Back();  // inside the 1.5 s lock
  EXPECT_EQ(MenuManager::popupType, 2);
  // The press before this came 1 s into the 1.5 s lock and was ignored. Another 0.6 s makes 1.6 s,
  // just past it, so the next press resumes the level.
  h().Advance(0.6);
  Back();
  EXPECT_EQ(MenuManager::popupType, 1);
  EXPECT_TRUE(LevelGenerator::gameActive);
  h().Advance(2);
  EXPECT_FALSE(Active("Canvas/PopUps/PopUpPause"));
  EXPECT_LT(timer->counterTime, held) << "the clock counts again";
}

// Pause(true) is how the harness takes the focus away. The pause must come out the same by three
// routes: focus loss, the back key and the header's button.
TEST_F(MenuBackKey, LosingFocusPausesARunningLevelAsBackWouldAndNothingElse) {
  PlayLevel(2);
  Runtime::Get().Pause(true);
  h().Frames(1);
  EXPECT_EQ(MenuManager::popupType, 2);
  EXPECT_TRUE(Open("Canvas/PopUps/PopUpPause"));
  EXPECT_FALSE(LevelGenerator::gameActive);
  // Already paused: a second focus loss changes nothing.
  Runtime::Get().Pause(false);
  Runtime::Get().Pause(true);
  EXPECT_EQ(MenuManager::popupType, 2);
  // Resumed from the pop-up's own button.
  h().Advance(2);
  ASSERT_TRUE(h().Click("Canvas/PopUps/PopUpPause/AnimationHolder/Body/ContentHolder/ButtonResume"));
  EXPECT_TRUE(LevelGenerator::gameActive);
  EXPECT_EQ(MenuManager::popupType, 1);
  // The header's pause button does what the back key does.
  h().Advance(1.5);
  ASSERT_TRUE(h().Click("Canvas/MainMenu/AnimationHolder/HeaderHolder/ButtonPause"));
  EXPECT_EQ(MenuManager::popupType, 2);
  EXPECT_TRUE(Open("Canvas/PopUps/PopUpPause"));
  EXPECT_FALSE(LevelGenerator::gameActive);
}

// The harness clock stands at 10:00, so a stamp of 09:30 leaves 7200 - 1800 = 5400 s. Writing a
// new stamp on focus loss without lowering "ChefTimer" would start the wait again from 7200, hence
// the check that the stamp is unchanged and the second load.
TEST_F(MenuBackKey, LosingFocusInTheMenuLeavesARunningCooldownAlone) {
  h().store().SetFloat("ChefTimer", 7200);
  h().store().SetString("VremeQuit", "2024-03-15 09:30:00");  // half an hour ago
  LoadMenu();
  Runtime::Get().Pause(true);
  Runtime::Get().Pause(false);
  EXPECT_EQ(h().store().GetString("VremeQuit"), "2024-03-15 09:30:00");
  ASSERT_TRUE(h().Load("MainScene"));
  h().Frames(2);
  EXPECT_NEAR(Timer::counterTime, 5400, 2) << "the wait goes on from where it was, not from two hours";
}

TEST_F(MenuBackKey, AtTheEndOfALevelBackDoesNothing) {
  PlayLevel(1);
  // One second left makes the level end by itself. The loop then allows up to 10 steps of 0.5 s,
  // and takes either result, since winning or losing does not matter here.
  timer->counterTime = 1;
  for (int i = 0; i < 10 && !Active("Canvas/PopUps/LoseMenu") && !Active("Canvas/PopUps/WinMenu"); ++i)
    h().Advance(0.5);
  ASSERT_TRUE(Active("Canvas/PopUps/LoseMenu") || Active("Canvas/PopUps/WinMenu"));
  EXPECT_EQ(MenuManager::popupType, 0);
  h().Advance(2);
  Back();
  EXPECT_FALSE(Active("Canvas/PopUps/PopUpPause"));
  // Still true right after the press: back did not even start its lock, so the press was ignored
  // and not merely without visible effect.
  EXPECT_TRUE(*h().Field("Canvas", "MenuManager.canEscape"));
}

TEST_F(MenuBackKey, OnTheChampionshipLeaderboardBackLeavesForTheMenu) {
  PlayLevel(0);
  Back();  // pause pop-up in the championship: the clock is not touched
  EXPECT_EQ(MenuManager::popupType, 2);
  EXPECT_TRUE(Open("Canvas/PopUps/PopUpPause"));
  h().Advance(2.1);
  // Set by hand instead of playing through to the leaderboard. In play 4 means the leaderboard,
  // while in the menu scene the same number means the settings pop-up. The 2.1 s before it run out
  // the lock of the first press.
  MenuManager::popupType = 4;
  Back();
  EXPECT_EQ(h().store().GetInt("SceneToLoad"), 0);
  // The championship ran as mode 0; leaving it puts the mode back to 1, the career.
  EXPECT_EQ(GlobalVariables::GameplayMode, 1);
  for (int i = 0; i < 20 && h().ActiveScene() != "MainScene"; ++i) h().Advance(0.5);
  EXPECT_EQ(h().ActiveScene(), "MainScene");
  EXPECT_EQ(MenuManager::popupType, 1);
}

// The refused video comes first, to show that 55 stays 55. The granted one then has to give 55 +
// 800 = 855 in the store and in all four balance texts.
TEST_F(MenuBackKey, AWatchedCoinVideoAddsExactlyEightHundredToTheStoreAndEveryBalance) {
  LoadMenu();
  h().store().SetInt("coins", 55);
  h().SetVideoPolicy(VideoPolicy::Fail);
  ASSERT_TRUE(h().Call("Canvas", "MenuManager.ShowVideoReward"));
  h().Frames(3);
  EXPECT_EQ(h().store().GetInt("coins"), 55);

  h().SetVideoPolicy(VideoPolicy::Grant);
  ClearSent();
  // The direct call runs only if the click fails. Running both could ask for two videos and spoil
  // the exact sum.
  ASSERT_TRUE(h().Click("Canvas/Menus/ShopHolder/AnimationHolder/Body/ButtonVideo") ||
              h().Call("Canvas", "MenuManager.ShowVideoReward"));
  h().Frames(3);
  TakeSent();
  EXPECT_TRUE(Sent("TestADShowVideo", "buy"));
  EXPECT_TRUE(Sent("ADShowAlert", " Unlocked for successfully"));
  EXPECT_EQ(h().store().GetInt("coins"), 855);
  // Not dirty means the new balance has already been saved, not just set in memory.
  EXPECT_FALSE(h().store().Dirty());
  for (const char* name : {"CoinHomeText", "CoinlWorldChooserText", "CoinlLevelsChooserText", "CoinShopText"})
    EXPECT_EQ(FindInScenes(name)->GetComponent<Text>()->text(), "855") << name;
}

// The harness clock is at 10:00, so the 09:10 stamp means 3000 s have passed. The first row leaves
// 7200 - 3000 - 1800 = 2400 s, shown as 00:40:00. The second has 1500 s left, less than the half
// hour, so it stops at 0 and the championship opens.
TEST_F(MenuBackKey, TheCooldownShortcutTakesExactlyHalfAnHourOrOpensTheChampionship) {
  const std::string chef = std::string(kModes) + "/DeselectedHolder/ChefDeselected";
  const std::string clock = chef + "/ChefBlue/Available/TimerText";
  struct Case {
    float stored;       // "ChefTimer" at a championship 50 minutes ago
    float after;        // left once the shortcut ran
    const char* again;  // the clock of a menu opened right after; null: the entry is open
    int played;
    bool opens;
  };
  for (const Case& c : {Case{7200, 2400, "00:40:00", 0, false}, Case{4500, 0, nullptr, 1, true}}) {
    SCOPED_TRACE(c.stored);
    h().store().SetFloat("ChefTimer", c.stored);
    h().store().SetString("VremeQuit", "2024-03-15 09:10:00");
    LoadMenu();
    ASSERT_TRUE(h().Call("Canvas", "MenuManager.testTimer"));
    EXPECT_FLOAT_EQ(Timer::counterTime, c.after);
    EXPECT_FLOAT_EQ(h().store().GetFloat("ChefTimer"), c.after);
    EXPECT_EQ(h().store().GetInt("ChefPlayed"), c.played);
    EXPECT_FALSE(h().store().Dirty());
    if (c.opens) {
      EXPECT_FALSE(h().Get(chef + "/ChefBlue/Available")->activeSelf());
      EXPECT_TRUE(h().ComponentAt<Button>(chef)->interactable());
    }
    // If the shortcut stored the 2400 s but kept the old 09:10 stamp, this load would take the
    // 3000 s off again and open the entry. Time left and stamp have to be renewed together.
    LoadMenu();  // the wait already spent is not taken off a second time
    if (c.again) EXPECT_EQ(TextAt(clock), c.again);
    else EXPECT_FALSE(h().Get(chef + "/ChefBlue/Available")->activeSelf());
  }
}

// One hook, two rewards, chosen by the menu that is open: 10 + 100 = 110 coins on the main menu,
// 1800 s off the wait in the world chooser. Each half also checks that the other reward was not
// given.
TEST_F(MenuBackKey, AnAdsKitRewardGivesCoinsOnTheMainMenuAndHalfAnHourOffTheCooldownElsewhere) {
  LoadMenu();
  ASSERT_TRUE(AdHooks::rewardInMainScene);
  h().store().SetInt("coins", 10);
  h().store().SetFloat("ChefTimer", 5000);
  h().store().SetString("VremeQuit", "2024-03-15 10:00:00");
  Timer::counterTime = 5000;
  AdHooks::rewardInMainScene();
  h().Advance(1.5);
  EXPECT_EQ(h().store().GetInt("coins"), 110);
  EXPECT_EQ(TextAt("Canvas/Menus/MainMenu/AnimationHolder/CoinHomeHolder/CoinHomeText"), "110");
  EXPECT_FLOAT_EQ(Timer::counterTime, 5000);
  ASSERT_TRUE(h().Call("Canvas", "MenuManager.ShowMenu", "Canvas/Menus/WorldChooserMenu"));
  AdHooks::rewardInMainScene();
  EXPECT_EQ(h().store().GetInt("coins"), 110);
  // The stamp was the current time, so about 1.5 s have passed by now: 5000 - 1.5 - 1800 = 3198.5,
  // within the tolerance of 2.
  EXPECT_NEAR(Timer::counterTime, 3200, 2) << "half an hour off what the wall clock leaves";
}

TEST_F(MenuBackKey, TheAdsKitsSpeedUpVideoInTheWorldChooserTakesHalfAnHourOffTheCooldown) {
  ASSERT_TRUE(h().Load("Splash"));  // the ads kit's wrapper lives there and stays
  h().Frames(2);
  h().store().SetFloat("ChefTimer", 7200);
  h().store().SetString("VremeQuit", "2024-03-15 10:00:00");
  h().store().SetInt("coins", 10);
  LoadMenu();
  ASSERT_TRUE(h().Click("Canvas/Menus/MainMenu/AnimationHolder/ButtonPlay"));
  h().Advance(2);  // the main menu leaves, the world chooser comes in over it
  const std::string speedUp = std::string(kModes) + "/DeselectedHolder/ChefDeselected/ChefBlue/Available/ButtonSpeedUp";
  ASSERT_TRUE(Active(speedUp)) << "the kit has a video on offer";
  ASSERT_TRUE(h().Click(speedUp));
  h().Frames(3);
  // The 2 in the sum is the 2 s advanced after the tap on play, which the wait has also lost.
  EXPECT_NEAR(Timer::counterTime, 7200 - 1800 - 2, 1);
  EXPECT_EQ(h().store().GetInt("coins"), 10) << "not the main menu's coin reward";
}

TEST_F(MenuBackKey, TheHomeButtonGoesBackToTheHubBehindTheLoadingScreen) {
  LoadMenu();
  ClearSent();
  ASSERT_TRUE(h().Click("Canvas/Menus/MainMenu/AnimationHolder/ButtonHome"));
  h().Frames(2);
  TakeSent();
  EXPECT_TRUE(Sent("ADShowNative", "106"));
  EXPECT_EQ(h().ActiveScene(), "MainScene");  // the loading bar fills first
  h().Advance(4);
  EXPECT_EQ(h().ActiveScene(), "All_MainScene");
  ASSERT_TRUE(h().Load("MainScene"));
  // Empties the log first, so the two messages looked for below can come only from the calls that
  // follow.
  h().TakeLog();
  // Both calls go through as calls; the refusal shows only in the log and in the scene staying
  // where it is.
  ASSERT_TRUE(h().Call("Canvas", "MenuManager.LoadScene", ""));
  ASSERT_TRUE(h().Call("Canvas", "MenuManager.LoadScene", "NoSuchScene"));
  h().Frames(1);
  EXPECT_TRUE(h().Logged("Can't load scene: Level name to set"));
  EXPECT_TRUE(h().Logged("Can't load scene: no scene named NoSuchScene"));
  EXPECT_EQ(h().ActiveScene(), "MainScene");
}

}  // namespace
}  // namespace velmo::burgertest
