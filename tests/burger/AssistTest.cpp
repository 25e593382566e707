// The hub's assist options in a burger level: more patience for the customers, more time on the level
// clock, wrong taps ignored; a level won with an assist stores its stars as usual and its pop-up shows
// the mark. Played on the shipped "GamePlay" scene through the in-process harness.
#include <sstream>
#include <string>
#include <vector>

#include "app/Actions.h"
#include "burger/play/CustomerTimer.h"
#include "burger/play/LevelTimer.h"
#include "burger/play/LevelsParser.h"
#include "hub/Assists.h"
#include "tests/burger/PlaySceneSupport.h"

namespace velmo::burgertest {
namespace {

// Holds the two clocks that the tests below read. Both pointers belong to the scene of the latest
// Start, so a test that loops must call Start in each pass before it uses them.
class AssistPlay : public PlaySceneTest {
 protected:
  // The keys must be in storedBeforeLoad before Open brings up the scene, and clearing it first
  // keeps one case's assists out of the next. With `play` false Begin is left out, so a test can
  // read the clocks at their full length or end the level itself.
  void Start(int mode, int level, std::vector<const char*> assists, bool play = true) {
    harness_.reset();  // one harness at a time
    storedBeforeLoad.clear();
    for (const char* key : assists) storedBeforeLoad.emplace_back(key, 1);
    Open(mode, level);
    // A fatal assertion inside Open returns only from Open, so without this check the lookups
    // below would go on without a scene.
    if (HasFatalFailure()) return;
    timer = FindInScenes("LevelTimer")->GetComponent<LevelTimer>();
    patience = FindInScenes("CustomerTimerBar")->GetComponent<CustomerTimer>();
    ASSERT_TRUE(timer && patience);
    if (play) Begin();
  }
  // The stored star record's entry of world 1, level `level`.
  std::string StarsOf(int level) {
    // Worlds are separated by '%' and the levels of a world by '!'. For "3!0!2%..." and level 3
    // this cuts to "3!0!2", and the third read leaves "2" in `entry`.
    std::string world1 = h().store().GetString("AllLevels");
    world1 = world1.substr(0, world1.find('%'));
    std::istringstream in(world1);
    std::string entry;
    for (int i = 0; i < level && std::getline(in, entry, '!');) ++i;
    return entry;
  }

  LevelTimer* timer = nullptr;
  CustomerTimer* patience = nullptr;
};

TEST_F(AssistPlay, MorePatienceAndMoreTimeStretchBothClocksAndTheBarsStillEmptyWithThem) {
  struct Case {
    std::vector<const char*> assists;
    float patience, happyPatience, clock;
    const char* clockText;
  };
  // The stretched values fit factors of 1.5 and 1.25 with halves rounded up: 12 gives 18, 13 gives
  // 19.5 and so 20, 90 gives 112.5 and so 113, shown as 01:53.
  const Case cases[] = {{{}, 12, 13, 90, "01:30"},
                        {{Assists::kMorePatienceKey}, 18, 20, 90, "01:30"},
                        {{Assists::kMoreTimeKey}, 12, 13, 113, "01:53"},
                        {{Assists::kMorePatienceKey, Assists::kMoreTimeKey}, 18, 20, 113, "01:53"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("clock " + std::string(c.clockText) + ", patience " + std::to_string(c.patience));
    Start(1, 12, c.assists, false);
    EXPECT_EQ(patience->counterTime, c.patience);
    // timeUnit is the share of a 100-unit bar that one second takes: about 5.56 for 18 s, which
    // uses up the bar in exactly 18 steps.
    EXPECT_FLOAT_EQ(patience->timeUnit, 100 / c.patience) << "the bar empties when the customer leaves";
    EXPECT_EQ(timer->counterTime, c.clock);
    EXPECT_EQ(timer->counterTimeStart, c.clock) << "added time stops at the longer length";
    EXPECT_FLOAT_EQ(timer->timeUnit, 100 / c.clock);
    EXPECT_EQ(TextOf("TimerText"), c.clockText);
    // The flag is static and outlives the harness, so it is cleared again before the next case.
    LevelGenerator::happyTimePowerActive = true;
    patience->ResetCustomerTimer();
    EXPECT_EQ(patience->counterTime, c.happyPatience) << "happy time's 13 s stretched and rounded to whole seconds";
    LevelGenerator::happyTimePowerActive = false;
  }
}

TEST_F(AssistPlay, WithMorePatienceTheCustomerIsCalmLongerAndLeavesAfterEighteenSeconds) {
  Start(1, 12, {Assists::kMorePatienceKey});
  // The extra 0.05 s puts this and the later checks just past a whole-second tick: 18 - 10 = 8,
  // then 8 - 7 = 1, then the refill to 18.
  h().Advance(10.05);
  EXPECT_EQ(patience->counterTime, 8);
  EXPECT_EQ(StateOf("CharacterHolder/AnimationHolder"), "CharacterIdle") << "the moods keep their seconds";
  h().Advance(7);
  EXPECT_EQ(patience->counterTime, 1);
  EXPECT_TRUE(LevelGenerator::isMadCustomer);
  h().Advance(1);
  EXPECT_EQ(patience->counterTime, 18) << "gone after 18 s, the next one waits as long";
}

TEST_F(AssistPlay, NoWrongTapsIgnoresAWrongIngredientOrSideFoodAndCostsNoTimeAttackSeconds) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on ? "assist on" : "assist off");
    Start(2, 1, on ? std::vector<const char*>{Assists::kNoWrongTapsKey} : std::vector<const char*>{});
    // TapIngredient takes the ingredient's number as the order lists it, while TapSide counts from
    // 0, so side food 2 is TapSide(1).
    SetOrder({1, 4, 2}, {2});
    ASSERT_TRUE(TapIngredient(1));
    const float clock = timer->counterTime;
    ASSERT_TRUE(TapIngredient(5));  // wrong
    // Without the assist a wrong tap throws away the progress and the meal price and takes 2 s off
    // the clock.
    EXPECT_EQ(lg->currentIndexOfIngredient, on ? 1 : 0);
    EXPECT_EQ(lg->mealPrice, on ? 1 : 0);
    EXPECT_EQ(timer->counterTime, on ? clock : clock - 2);
    ASSERT_TRUE(TapIngredient(4));  // right after an ignored wrong tap, wrong again after a reset
    ASSERT_TRUE(TapSide(0));        // wrong: the order wants side food 2
    EXPECT_EQ(lg->currentIndexOfIngredient, on ? 2 : 0);
    if (!on) continue;
    EXPECT_NE(Mark(), "burger_incorrect");
    ASSERT_TRUE(TapIngredient(2));
    ASSERT_TRUE(TapSide(1));
    EXPECT_EQ(Mark(), "burger_correct") << "the order is served as if the wrong taps never happened";
    // One for each of the three ingredients and one for the side food.
    EXPECT_EQ(lg->mealPrice, 4);
  }
}

TEST_F(AssistPlay, ALevelWonWithAnAssistStoresItsStarsAndOnlyThenTheWinPopUpShowsTheMark) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on ? "assists on" : "assists off");
    Start(1, 12,
          on ? std::vector<const char*>{Assists::kMoreTimeKey, Assists::kNoWrongTapsKey} : std::vector<const char*>{},
          false);
    act::BurgerState();  // the burger game's state object, which records the stars, as its menu leaves it
    h().Frames(1);
    const int goal = LevelsParser::ListOfLevels.at(11).levelGoal;
    // Just over 130% of the goal, in whole numbers: a goal of 50 would give 50 + 15 + 1 = 66.
    LevelGenerator::score = goal + goal * 30 / 100 + 1;
    timer->ShowWinLosePopUpWithDelay();
    EXPECT_TRUE(FindInScenes("WinMenu")->activeSelf());
    EXPECT_TRUE(FindInScenes("Star3Holder")->activeSelf());
    EXPECT_EQ(StarsOf(12), "3") << "three stars recorded as without an assist";
    EXPECT_EQ(FindInScenes("WinMenu/AnimationHolder/WinHolder/AnimationHolder/AssistMark")->activeSelf(), on);
  }
}

TEST_F(AssistPlay, TheLosePopUpAndTheTimeAttackEndCarryTheMarkToo) {
  Start(1, 12, {Assists::kMorePatienceKey}, false);
  LevelGenerator::score = 0;
  timer->ShowWinLosePopUpWithDelay();
  EXPECT_TRUE(FindInScenes("LoseMenu")->activeSelf());
  EXPECT_TRUE(FindInScenes("LoseMenu/AnimationHolder/LoseHolder/AnimationHolder/AssistMark")->activeSelf());
  EXPECT_EQ(TextOf("LoseMenu/AnimationHolder/LoseHolder/AnimationHolder/AssistMark"), "Assist on");

  Start(2, 1, {Assists::kMoreTimeKey});
  // Begin has run here, so the next tick takes the clock from 1 to 0 and ends the level by itself.
  timer->counterTime = 1;
  h().Advance(1.05);
  EXPECT_TRUE(FindInScenes("TimeAttackEndMenu")->activeSelf());
  EXPECT_TRUE(FindInScenes("TimeAttackEndMenu/AnimationHolder/Body/ContentHolder/AssistMark")->activeSelf());
}

}  // namespace
}  // namespace velmo::burgertest
