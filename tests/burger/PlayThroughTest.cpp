// Faults a player met walking through burger levels on the shipped scenes, each kept from coming
// back: the opening pop-ups, the tutorial, pausing at awkward moments and the end of the time.
#include <string>
#include <utility>
#include <vector>

#include "burger/play/AnimEvents.h"
#include "burger/play/CustomerTimer.h"
#include "burger/play/LevelGenerator.h"
#include "burger/play/LevelsParser.h"
#include "tests/burger/MenuTestSupport.h"

namespace velmo::burgertest {
namespace {

constexpr const char* kUnlocked = "Canvas/PopUps/PopUpUnlocked";
constexpr const char* kGoal = "Canvas/PopUps/PopUpGoal";

constexpr const char* kResume = "Canvas/PopUps/PopUpPause/AnimationHolder/Body/ContentHolder/ButtonResume";

// Level clock, customer patience and order serving for these tests. The generator and the patience
// bar are looked up by name on each call, so they stay right after a test loads the scene again.
// The lookups are dereferenced unchecked, so the play scene must be loaded first.
class PlayThrough : public MenuTest {
 protected:
  static LevelGenerator* lg() { return FindInScenes("LevelGenerator")->GetComponent<LevelGenerator>(); }
  static float Patience() { return FindInScenes("CustomerTimerBar")->GetComponent<CustomerTimer>()->counterTime; }
  float Clock() const { return timer->counterTime; }
  // Taps the current order's burger and side foods, as the player would, through the buttons.
  void Serve() {
    // Loops over a copy, so a tap that changes the generator's own list cannot upset the
    // iteration.
    for (int n : std::vector<int>(lg()->ingredientsList))
      ASSERT_TRUE(h().Click(FindInScenes("Ingredient" + std::to_string(n) + "/ButtonImage")->Path()));
    // Copied only after the burger taps, so it holds what the generator lists at that moment. The
    // numbers are used as the button suffix without an offset.
    for (int n : std::vector<int>(lg()->sideFoodOrders))
      ASSERT_TRUE(h().Click(FindInScenes("SideFood" + std::to_string(n) + "/ButtonImage")->Path()));
  }
  // The clock and the patience after each of `seconds` more seconds.
  std::vector<std::pair<float, float>> Count(int seconds) {
    std::vector<std::pair<float, float>> seen;
    for (int i = 0; i < seconds; ++i) {
      // Stepping one second at a time exposes a doubled count: from 60, one running count gives
      // 59, 58, 57, while two at once would take more than one off per entry.
      h().Advance(1);
      seen.emplace_back(Clock(), Patience());
    }
    return seen;
  }
  using Seen = std::vector<std::pair<float, float>>;
};

TEST_F(PlayThrough, ALevelThatUnlocksAnItemAnnouncesItFirstAndItsOkOpensTheGoal) {
  OpenLevel(1, 6);  // level 6 brings the first side food
  const LevelStruct* six = LevelsParser::Level(6);
  // Guards the dereference below and the premise: if level 6 unlocked nothing, no unlock pop-up
  // would be due.
  ASSERT_TRUE(six && six->levelUnlockedItem != 0);
  EXPECT_TRUE(Open(kUnlocked));
  EXPECT_FALSE(Active(kGoal));
  EXPECT_EQ(TextAt(std::string(kUnlocked) + "/AnimationHolder/Body/HeaderHolder/TextHeader"),
            six->levelUnlockedTitleWorld1);
  ASSERT_TRUE(h().Click(std::string(kUnlocked) + "/AnimationHolder/Body/ContentHolder/ButtonOk"));
  // The two half-second steps bracket the goal's opening: not yet after the first, open after the
  // second.
  h().Advance(0.5);
  EXPECT_FALSE(Active(kGoal)) << "the goal follows once the unlock pop-up has closed";
  h().Advance(0.5);
  EXPECT_TRUE(Open(kGoal));
  // A closed pop-up fades first and its object goes inactive later, so this check waits a second
  // more.
  h().Advance(1);
  EXPECT_FALSE(Active(kUnlocked));
  EXPECT_EQ(FindInScenes("TextHeaderGoalLevel")->GetComponent<Text>()->text(), "LEVEL 6");

  // A level that unlocks nothing opens its goal at once.
  AnimEvents::startShowned = false;  // as leaving the level does
  OpenLevel(1, 7);
  ASSERT_EQ(LevelsParser::Level(7)->levelUnlockedItem, 0);
  EXPECT_TRUE(Open(kGoal));
  EXPECT_FALSE(Active(kUnlocked));
}

TEST_F(PlayThrough, TheTutorialStaysOnWorldOneLevelOneOfANewPlayer) {
  const auto hintOnIngredientOne = [] { return FindInScenes("Ingredient1/ButtonImage/Hint")->activeSelf(); };
  OpenLevel(1, 1, 1, false);
  ASSERT_TRUE(LevelGenerator::tutorial);
  lg()->GenerateNewOrder();
  EXPECT_TRUE(hintOnIngredientOne()) << "the tutorial's free hint";

  struct Case {
    const char* what;
    int mode, level, world;
  };
  // World 3 is passed as 0 and keeps level 1, so only the world sets it apart from the tutorial's
  // level. The Time Attack case keeps world 1 and level 1 and changes only the mode.
  for (const Case& c : {Case{"world 2, level 3", 1, 3, 2}, Case{"world 3, level 1", 1, 1, 0},
                        Case{"Time Attack in world 1", 2, 1, 1}}) {
    SCOPED_TRACE(c.what);
    AnimEvents::startShowned = false;
    OpenLevel(c.mode, c.level, c.world, false);
    EXPECT_FALSE(LevelGenerator::tutorial);
    // The two flags have opposite senses: tutorial is true while the tutorial runs, tipsTutorial
    // is true once the tips tutorial counts as done.
    EXPECT_TRUE(LevelGenerator::tipsTutorial) << "no tips tutorial";
    lg()->GenerateNewOrder();
    EXPECT_FALSE(hintOnIngredientOne()) << "no free hint";
  }
}

TEST_F(PlayThrough, AResumeWithinTheSecondOfThePauseContinuesOneCountWithTheSecondsLeft) {
  PlayLevel(1);
  h().Advance(2.1);
  // A full patience is 12 here, so 10 means two one-second ticks have passed.
  ASSERT_EQ(Patience(), 10);
  const float clock = Clock();
  Back();
  ASSERT_TRUE(Open("Canvas/PopUps/PopUpPause"));
  // Shorter than one tick, so a count left waiting from before the pause could still wake after
  // the resume. If a new one ran beside it, Count would show drops larger than one.
  h().Advance(0.3);
  ASSERT_TRUE(h().Click(kResume));
  EXPECT_EQ(Count(3), (Seen{{clock - 1, 9}, {clock - 2, 8}, {clock - 3, 7}}));
}

TEST_F(PlayThrough, PlayTappedThreeTimesInAFlashStartsOneLevelClock) {
  OpenLevel(1);
  ASSERT_TRUE(Open(kGoal));
  const std::string play = PlayButton(1);
  ASSERT_EQ(h().Tap(play), play);
  // The closing pop-up lets the next taps through; a button that still took them would start the
  // level again, as PLAY's last binding does.
  for (int i = 0; i < 2; ++i) {
    h().Advance(0.1);
    ASSERT_TRUE(h().Call(FindInScenes("LevelGenerator")->Path(), "LevelGenerator.StartGame"));
  }
  // Covers the 1.5 s level start of all three starts, the last of which came 0.2 s after the
  // first.
  h().Advance(2);
  ASSERT_TRUE(LevelGenerator::gameActive);
  const float clock = Clock();
  const float patience = Patience();
  EXPECT_EQ(Count(3), (Seen{{clock - 1, patience - 1}, {clock - 2, patience - 2}, {clock - 3, patience - 3}}));
}

TEST_F(PlayThrough, ALevelPausedBeforeItHasStartedStartsWhenResumed) {
  OpenLevel(1);
  ASSERT_TRUE(h().Click(PlayButton(1)));
  h().Advance(0.5);
  Back();  // inside the level start's 1.5 s
  ASSERT_TRUE(Open("Canvas/PopUps/PopUpPause"));
  const float clock = Clock();
  // About one second of the level start is left when the pause comes, so three seconds would end
  // it if the pause did not hold it.
  h().Advance(3);
  EXPECT_FALSE(LevelGenerator::gameActive);
  EXPECT_EQ(Clock(), clock) << "no clock under the pause pop-up";
  EXPECT_EQ(Patience(), 12);
  Back();
  EXPECT_EQ(Count(2), (Seen{{clock - 1, 11}, {clock - 2, 10}}));
  EXPECT_TRUE(LevelGenerator::gameActive);
}

TEST_F(PlayThrough, TheTipsTutorialHoldsBothClocksThroughAPauseAndGotItStartsOneOfEach) {
  OpenLevel(1, 1, 1, false);
  ASSERT_TRUE(h().Click(PlayButton(1)));
  h().Advance(2);
  Serve();
  h().Advance(0.8);
  ASSERT_EQ(State(FindInScenes("TipsTutorialHolder")->Path()), "TipsTutorialArriving");
  const float clock = Clock();
  Back();
  h().Advance(1.6);
  Back();
  h().Advance(0.2);
  ASSERT_FALSE(Open("Canvas/PopUps/PopUpPause")) << "resumed";
  // Resuming must not release what the tips tutorial halted, so the same pair repeats until the
  // button is tapped.
  EXPECT_EQ(Count(2), (Seen{{clock, 12}, {clock, 12}})) << "GOT IT is still up";
  ASSERT_TRUE(h().Click(FindInScenes("TipsTutorialHolder/Body/ButtonContinue")->Path()));
  EXPECT_EQ(Count(3), (Seen{{clock - 1, 11}, {clock - 2, 10}, {clock - 3, 9}}));
}

TEST_F(PlayThrough, AfterTheTimeIsUpTheTableStaysShutAndTheResultIsWhatTheClockSaw) {
  PlayLevel(1);
  timer->counterTime = 2;
  h().Advance(1.1);  // 00:01
  Serve();           // the next order would come a second later, after 00:00
  // Read after the order is served: nothing may be added from here on, whether by a new order or
  // by a late tap.
  const int score = LevelGenerator::score;
  h().Advance(0.5);
  ASSERT_FALSE(LevelGenerator::gameActive) << "the time is up";
  h().Advance(2);
  EXPECT_TRUE(Active("Canvas/PopUps/WinMenu") || Active("Canvas/PopUps/LoseMenu"));
  std::string why;
  EXPECT_FALSE(h().Click(FindInScenes("Ingredient1/ButtonImage")->Path(), &why)) << "the table came back";
  EXPECT_EQ(LevelGenerator::score, score);
  // The result is kept in two parts, meals and tips. A late credit that reached only the score or
  // only one part would break this sum.
  EXPECT_EQ(LevelGenerator::mealEarningFinal + LevelGenerator::tipsEarningsFinal, score);
}

TEST_F(PlayThrough, AWonLevelLightsTheSparklesAsItsFirstStarLands) {
  PlayLevel(1);
  // Set directly, without serving orders, so that the end of the time leads to the win menu.
  LevelGenerator::score = 1000;
  timer->counterTime = 1;
  h().Advance(1.6);  // time up, and the end pop-up half a second later
  ASSERT_TRUE(Open("Canvas/PopUps/WinMenu"));
  const std::string sparkles = "Canvas/PopUps/WinMenu/AnimationHolder/WinHolder/AnimationHolder/SparklesMain";
  h().Advance(0.5);
  EXPECT_TRUE(Active(sparkles));
}

TEST_F(PlayThrough, NoCustomerStandsInTheTimeAttackOrTheChampionship) {
  struct Case {
    const char* what;
    int mode;
    bool customer, patienceBar;
  };
  for (const Case& c :
       {Case{"career", 1, true, true}, Case{"Time Attack", 2, false, false}, Case{"championship", 0, false, false}}) {
    SCOPED_TRACE(c.what);
    AnimEvents::startShowned = false;
    OpenLevel(c.mode);
    // activeInHierarchy also counts inactive parents, so it does not matter at which level of the
    // tree the customer is switched off.
    EXPECT_EQ(FindInScenes("CharacterHolder")->activeInHierarchy(), c.customer);
    EXPECT_EQ(FindInScenes("CustomerTimer")->activeInHierarchy(), c.patienceBar);
  }
}

}  // namespace
}  // namespace velmo::burgertest
