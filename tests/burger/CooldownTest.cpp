// The championship cooldown as a player lives it across scenes and runs: it follows the wall clock
// in play as in the menu, survives a quit from anywhere and never grows when the clock moves back.
#include <string>

#include "engine/Runtime.h"
#include "engine/ui/UiLayout.h"
#include "tests/burger/MenuTestSupport.h"
#include "tests/support/Pixels.h"

namespace velmo::burgertest {
namespace {

constexpr const char* kClock =
    "Canvas/Menus/WorldChooserMenu/WorldChooseHolder/AnimationHolder/ModeHolder/DeselectedHolder/ChefDeselected/"
    "ChefBlue/Available/TimerText";

class Cooldown : public MenuTest {
 protected:
  // A championship just finished: its two hours start now (10:00:00, the harness's clock).
  void ChampionshipEnded() {
    h().store().SetFloat("ChefTimer", 7200);
    h().store().SetString("VremeQuit", "2024-03-15 10:00:00");
  }
  // The app quits and starts again on the same store, then the player opens the burger menu.
  void QuitAndReopenTheMenu(const std::string& clockAtRestart) {
    Runtime::Get().Quit();
    Runtime::Get().Reset();
    ResetAll();
    h().SetClock(clockAtRestart);
    LoadMenu();
  }
};

TEST_F(Cooldown, FiftyMinutesInACareerLevelThenAQuitCountAsFiftyMinutesOfTheWait) {
  ChampionshipEnded();
  LoadMenu();
  EXPECT_EQ(TextAt(kClock), "02:00:00");
  GlobalVariables::GameplayMode = 1;
  GlobalVariables::tutorialPassed = true;
  h().store().SetInt("currentLevel", 3);
  ASSERT_TRUE(h().Load("GamePlay"));
  h().Frames(2);
  h().SetClock("2024-03-15 10:50:00");  // the player spends 50 minutes in play
  h().Frames(2);
  QuitAndReopenTheMenu("2024-03-15 10:50:05");
  EXPECT_EQ(TextAt(kClock), "01:09:55");
  EXPECT_NEAR(Timer::counterTime, 4195, 1);
}

TEST_F(Cooldown, AClockMovedBackNeverLengthensTheWaitPastWhatWasLeft) {
  ChampionshipEnded();
  h().SetClock("2024-03-15 09:00:00");  // a time-zone change an hour back
  LoadMenu();
  EXPECT_EQ(TextAt(kClock), "02:00:00");
  h().Advance(8.01);
  EXPECT_EQ(TextAt(kClock), "01:59:52");
  QuitAndReopenTheMenu("2024-03-15 08:00:00");
  EXPECT_EQ(TextAt(kClock), "01:59:52");
  EXPECT_LE(Timer::counterTime, Timer::kCooldown);
}

// The closed entry reads as a wait, in words and a clock, on the button; the host's picture (a
// 64 x 64 test picture here, the desktop host's default) stays a badge and never lies under the time.
TEST_F(Cooldown, TheClosedEntrySaysWhatOpensWhenAndKeepsTheHostPictureOffTheClock) {
  ChampionshipEnded();
  LoadMenu();
  ASSERT_TRUE(h().Click("Canvas/Menus/MainMenu/AnimationHolder/ButtonPlay"));
  h().Advance(3);
  const std::string A =
      "Canvas/Menus/WorldChooserMenu/WorldChooseHolder/AnimationHolder/ModeHolder/DeselectedHolder/"
      "ChefDeselected/ChefBlue/Available/";
  EXPECT_EQ(TextAt(A + "OpensIn"), "CHAMPIONSHIP IN");
  EXPECT_EQ(TextAt(kClock), "01:59:57");
  if (!test::DrawingReady()) return;
  GameObject* picture = h().Get(A + "TimerBG");
  EXPECT_TRUE(test::ShowsIn({h().Get(A + "OpensIn")}, ScreenRect(*h().Get(A + "OpensIn"))));
  EXPECT_FALSE(test::ShowsIn({picture}, ScreenRect(*h().Get(kClock)))) << "the picture lies under the time";
}

}  // namespace
}  // namespace velmo::burgertest
