// Taps on the table, the customer's patience and the level clock, played on the shipped "GamePlay"
// scene through the in-process harness: buttons are clicked through their scene bindings, time moves
// by frames. Orders are set by hand where a test needs a known one.
#include <memory>
#include <string>
#include <vector>

#include "burger/BurgerClasses.h"
#include "burger/play/CustomerTimer.h"
#include "burger/play/LevelTimer.h"
#include "burger/play/LevelsParser.h"
#include "engine/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/burger/PlaySceneSupport.h"
#include "tests/support/Harness.h"

namespace velmo::burgertest {
namespace {

// Tests move time with Advance or Frames and often write counterTime directly, to reach a late
// moment without playing up to it. Both clock pointers come from the loaded scene and are null
// until Start has run.
class MealAndClocks : public PlaySceneTest {
 protected:
  // Loads the play scene for `mode` and `level` (world 1) and, when `play`, starts the level and lets
  // the level-start step finish (1.5 s) so the clocks count and the table is tappable.
  void Start(int mode, int level, bool play = true) {
    Open(mode, level);
    // A failed ASSERT inside Open returns only from Open, so without this check the lookups below
    // would go on with a scene that may not have loaded.
    if (HasFatalFailure()) return;
    timer = FindInScenes("LevelTimer")->GetComponent<LevelTimer>();
    patience = FindInScenes("CustomerTimerBar")->GetComponent<CustomerTimer>();
    ASSERT_TRUE(lg && timer && patience);
    if (!play) return;
    Begin();
    ASSERT_TRUE(LevelGenerator::gameActive);
  }

  static bool HintOn(int ingredient) {
    // Scene names count ingredients from 1, as orders do, so the number from an order can be
    // passed straight in.
    return FindInScenes("Ingredient" + std::to_string(ingredient) + "/ButtonImage/Hint")->activeSelf();
  }

  LevelTimer* timer = nullptr;
  CustomerTimer* patience = nullptr;
};

TEST_F(MealAndClocks, TheLevelStartServesAnOrderThenStartsPlayAndBothClocksAfterASecondAndAHalf) {
  Start(1, 10, false);
  // Level 10 suits this test because it opens a new ingredient, the sixth, so it has an unlock
  // title to show. That is also why button 6 is open and button 7 locked further down.
  const LevelStruct* level = LevelsParser::Level(10);
  ASSERT_TRUE(level && !level->levelUnlockedTitleWorld1.empty());
  EXPECT_EQ(TextOf("Canvas/PopUps/PopUpUnlocked/AnimationHolder/Body/HeaderHolder/TextHeader"),
            level->levelUnlockedTitleWorld1)
      << "the setup fills the goal and unlock pop-ups";
  const float length = timer->counterTime;
  lg->StartGame();
  EXPECT_EQ(lg->numberofMainMealOrders, 1) << "the first order is served at once";
  EXPECT_FALSE(LevelGenerator::gameActive);
  // A second and a half is 90 frames. Checking at 89 and at 91 brackets the moment play starts and
  // leaves a frame of slack on either side for rounding.
  h().Frames(89);
  EXPECT_FALSE(LevelGenerator::gameActive);
  h().Frames(2);
  EXPECT_TRUE(LevelGenerator::gameActive);
  EXPECT_TRUE(LevelGenerator::customerActive);
  EXPECT_EQ(StateOf("ClockHolder"), "ClockIdle");
  EXPECT_EQ(StateOf("CharacterHolder/AnimationHolder"), "CharacterIArriving");
  EXPECT_TRUE(FindInScenes("ButtonPause")->GetComponent<Button>()->interactable());
  EXPECT_TRUE(FindInScenes("Ingredient6/ButtonImage")->GetComponent<Button>()->interactable());
  EXPECT_FALSE(FindInScenes("Ingredient7/ButtonImage")->GetComponent<Button>()->interactable());
  EXPECT_NE(StateOf("FoodDeliveryHolder"), "TrayArriving");
  EXPECT_EQ(timer->counterTime, length) << "the level clock has not counted before the start";
  // Now 122 frames in, a little over two seconds: the tray comes about half a second after play
  // has started, which is why it was not yet arriving above.
  h().Frames(31);
  EXPECT_EQ(StateOf("FoodDeliveryHolder"), "TrayArriving");
  // One second into play the level clock and the customer's patience have each counted once.
  h().Frames(30);
  EXPECT_EQ(timer->counterTime, length - 1);
  EXPECT_EQ(patience->counterTime, CustomerTimer::kPatience - 1);
}

TEST_F(MealAndClocks, BurgerOneFourTwoIsServedByItsTapsAndAWrongTapStartsItAgain) {
  Start(1, 12);
  // The hints have to be on before SetOrder, so that the new order lights its first item at once.
  LevelGenerator::hintsPowerActive = true;
  SetOrder({1, 4, 2}, {});
  EXPECT_TRUE(HintOn(1));

  ASSERT_TRUE(TapIngredient(1));
  EXPECT_FALSE(HintOn(1));
  EXPECT_TRUE(HintOn(4));
  ASSERT_TRUE(TapIngredient(5));  // wrong
  EXPECT_EQ(Mark(), "burger_incorrect");
  EXPECT_EQ(lg->currentIndexOfIngredient, 0);
  EXPECT_EQ(lg->mealPrice, 0);
  EXPECT_FALSE(HintOn(4));
  EXPECT_TRUE(HintOn(1));
  // A wrong tap clears the plate as well as the index: the layer delivered by the first tap goes
  // back to the blank sprite.
  EXPECT_EQ(FindInScenes("DeliveryHolder")->GetChild(0)->GetComponent<Image>()->sprite(), lg->empty);

  for (int n : {1, 4, 2}) ASSERT_TRUE(TapIngredient(n));
  EXPECT_EQ(Mark(), "burger_correct");
  // One for each item of the finished order. The right tap before the mistake does not count,
  // since the wrong one set the price back to 0.
  EXPECT_EQ(lg->mealPrice, 3);
  EXPECT_FALSE(LevelGenerator::customerActive);  // the patience stops for the departure
  EXPECT_EQ(patience->counterTime, 12);
  EXPECT_EQ(FindInScenes("CustomerTimerBar")->GetComponent<Image>()->fillAmount(), 1);
  std::string why;
  EXPECT_FALSE(h().Click(PathOf("Ingredient1/ButtonImage"), &why)) << "the table waits for the next order";
  // The patience restarts 0.7 s after serving and the next order opens the table at 1 s. The two
  // waits, 0.75 s and then 1.05 s in total, land just past each of them.
  h().Advance(0.75);
  EXPECT_TRUE(LevelGenerator::customerActive) << "the next customer's patience counts 0.7 s later";
  h().Advance(0.3);
  EXPECT_EQ(LevelGenerator::mealEarningFinal, 3);
  EXPECT_TRUE(TapIngredient(1)) << "the next order opens the table";
}

TEST_F(MealAndClocks, TimeAttackSideFoodsAnyOrderAndTwoSecondsPerOrder) {
  Start(2, 1);
  timer->counterTime = 50;
  SetOrder({1, 3, 2}, {2});
  // TapSide counts buttons from 0, so TapSide(1) delivers side food 2, the one on this order.
  ASSERT_TRUE(TapSide(1));
  ASSERT_TRUE(TapSide(1));  // already delivered: wrong, and the side food goes back on the order
  EXPECT_EQ(timer->counterTime, 48);
  EXPECT_EQ(lg->sideFoodOrders, std::vector<int>{2});
  EXPECT_EQ(lg->currentSideOrder, 0);

  ASSERT_TRUE(TapSide(1));
  for (int n : {1, 3, 2}) ASSERT_TRUE(TapIngredient(n));
  EXPECT_EQ(Mark(), "burger_correct");
  EXPECT_EQ(lg->mealPrice, 4);
  // The mistake took two seconds, 50 to 48, and the finished order gives two back. The four right
  // taps on the way add no time of their own.
  EXPECT_EQ(timer->counterTime, 50);
  // "+10" is the name of the scene object; its text shows the seconds really gained.
  EXPECT_EQ(TextOf("+10"), "+2");

  // The bonus never goes past the level's length.
  h().Advance(1.05);
  timer->counterTime = timer->counterTimeStart - 1;
  SetOrder({}, {1});
  // One second below the full length, a bonus of two would overshoot: on a 90 second level 89
  // would become 91, but the clock stops at 90.
  ASSERT_TRUE(TapSide(0));
  EXPECT_EQ(timer->counterTime, timer->counterTimeStart);
}

TEST_F(MealAndClocks, IngredientTapsWrongWithoutABurgerOrOnceItIsComplete) {
  Start(2, 1);
  SetOrder({}, {1, 3});
  ASSERT_TRUE(TapSide(0));
  // This order has no burger, so any ingredient is wrong. The mistake restarts the whole order,
  // and side food 1, already delivered, is owed again.
  ASSERT_TRUE(TapIngredient(1));
  EXPECT_EQ(Mark(), "burger_incorrect");
  EXPECT_EQ(lg->sideFoodOrders, (std::vector<int>{1, 3}));

  // The outstanding side food keeps the order open once the burger is complete. Without it the
  // second tap would finish the order and close the table before the extra tap could be tried.
  SetOrder({1, 2}, {4});
  ASSERT_TRUE(TapIngredient(1));
  ASSERT_TRUE(TapIngredient(2));
  EXPECT_TRUE(lg->mainFoodFoodChecked);
  ASSERT_TRUE(TapIngredient(2));
  EXPECT_FALSE(lg->mainFoodFoodChecked);
  EXPECT_EQ(lg->currentIndexOfIngredient, 0);
}

TEST_F(MealAndClocks, ChampionshipBuildsOneToTenLayersAndUndoReopens) {
  Start(0, 1);
  LevelGenerator* g = lg;
  ASSERT_TRUE(TapIngredient(3));
  EXPECT_TRUE(g->championshipallMealsOrder.empty()) << "an empty plate takes only the bottom bun";
  EXPECT_EQ(StateOf("Ingredient1"), "IngredientChampionshipWrongIdle");
  ASSERT_TRUE(TapIngredient(1));
  // With the bottom bun these eight fillings make nine layers, one short of the limit of ten.
  for (int n : {3, 4, 5, 6, 7, 8, 9, 10}) ASSERT_TRUE(TapIngredient(n));
  EXPECT_EQ(g->championshipMainOrderIndex, 9);
  ASSERT_TRUE(TapIngredient(11));
  EXPECT_EQ(g->championshipMainOrderIndex, 9) << "the tenth layer can only close the burger";
  // A refused tap leaves the plate alone and plays the wrong animation on the one button that
  // would have been accepted: the bottom bun earlier, the top bun here.
  EXPECT_EQ(StateOf("Ingredient2"), "IngredientChampionshipWrongIdle");
  ASSERT_TRUE(TapIngredient(2));
  EXPECT_TRUE(g->championshipEndOrder);
  ASSERT_TRUE(TapIngredient(5));
  EXPECT_EQ(g->championshipMainOrderIndex, 10);
  EXPECT_EQ(StateOf("SubmitHolder"), "SubmitPulsing");

  ASSERT_TRUE(TapSide(2));
  ASSERT_TRUE(TapSide(2));  // once only
  EXPECT_EQ(g->championshipSideOrderIndex, 1);
  // Side foods share one list with the ingredients but are stored with higher numbers, so the
  // third side food is 22 and cannot be mistaken for ingredient 3.
  EXPECT_EQ(g->championshipallMealsOrder.back(), 22);

  ASSERT_TRUE(h().Click(PathOf("ButtonUndo")));
  ASSERT_TRUE(h().Click(PathOf("ButtonUndo")));  // inside the 0.15 s: ignored
  h().Advance(0.2);
  EXPECT_EQ(g->championshipSideOrderIndex, 0);
  // The first undo took off the side food, the last item added, and left the ten burger layers.
  // The second click fell inside the wait and removed nothing.
  EXPECT_EQ(g->championshipallMealsOrder.size(), 10u);
  ASSERT_TRUE(h().Click(PathOf("ButtonUndo")));
  // Undoing the top bun reopens the burger at once, while the layer count is checked only after
  // the wait has passed.
  EXPECT_FALSE(g->championshipEndOrder);
  h().Advance(0.2);
  EXPECT_EQ(g->championshipMainOrderIndex, 9);
  EXPECT_EQ(FindInScenes("DeliveryHolder")->GetChild(9)->GetComponent<Image>()->sprite(), g->empty);
  ASSERT_TRUE(TapIngredient(2));
  EXPECT_TRUE(g->championshipEndOrder);
}

TEST_F(MealAndClocks, ATapWhileNoCustomerIsAtTheCounterIsNotAMistake) {
  Start(1, 3);  // every order a burger
  // Counts the log lines left by wrong taps that were let go. The mark alone could not tell such a
  // tap from one that never reached the table.
  auto letGo = [&] {
    int n = 0;
    for (const std::string& l : h().LogSoFar()) n += l.find("not a mistake") != std::string::npos;
    return n;
  };
  // Served: the customer leaves happy; the next order comes 1 s later, its customer 0.33 s after that.
  SetOrder({1, 4, 2}, {});
  for (int n : {1, 4, 2}) ASSERT_TRUE(TapIngredient(n));
  ASSERT_EQ(Mark(), "burger_correct");
  // This falls between the next order at 1 s and its customer at 1.33 s, the gap in which a wrong
  // tap is forgiven.
  h().Advance(1.1);
  ASSERT_TRUE(lg->customerAway) << "the next order is on the board, its customer not yet in";
  ASSERT_TRUE(TapIngredient(2));  // the top bun: wrong first for any order
  EXPECT_EQ(Mark(), "burger_correct") << "marked wrong with nobody at the counter";
  EXPECT_EQ(letGo(), 1);
  ASSERT_TRUE(TapIngredient(1)) << "a right tap counts at once";
  EXPECT_EQ(lg->currentIndexOfIngredient, 1);
  h().Advance(0.3);
  EXPECT_FALSE(lg->customerAway) << "the next customer has walked in";
  // Ingredient 1 was just accepted and no ingredient follows itself, so a second tap on it is
  // wrong for whatever order was drawn.
  ASSERT_TRUE(TapIngredient(1));
  EXPECT_EQ(Mark(), "burger_incorrect") << "with a customer there a wrong tap is a mistake again";

  // Angry: the table waits for the next order instead of serving the one nobody waits for any more.
  SetOrder({1, 4, 2}, {});
  ASSERT_TRUE(TapIngredient(1));
  ASSERT_TRUE(TapIngredient(4));
  patience->counterTime = 1;
  Animator* mood = FindInScenes("CharacterHolder/AnimationHolder")->GetComponent<Animator>();
  // Stepping one frame at a time stops the loop on the frame the departure starts, so the waits
  // below are measured from there. The bound of 90 frames keeps a departure that never comes from
  // hanging the test.
  for (int i = 0; i < 90 && std::string(mood->currentState()) != "CharacterMadDeparting"; ++i) h().Frames(1);
  ASSERT_EQ(std::string(mood->currentState()), "CharacterMadDeparting");
  std::string why;
  // Ingredient 2 is the last item missing, so an accepted click would complete the order. The
  // score of 3 below is the first burger's alone.
  EXPECT_FALSE(h().Click(PathOf("Ingredient2/ButtonImage"), &why)) << "the departed customer's order was served";
  EXPECT_EQ(LevelGenerator::score, 3);
  h().Advance(0.35);
  EXPECT_TRUE(TapIngredient(1)) << "the next order opens the table";
}

TEST_F(MealAndClocks, PatienceMoodsBySecondAngryDepartureAndTheRestart) {
  Start(1, 12);
  Animator* mood = FindInScenes("CharacterHolder/AnimationHolder")->GetComponent<Animator>();
  // The waits add up across calls, so each one lands just after a count. From 12 the patience
  // reads 11, 7, 4, 3 and then 0, which covers both ends of the nervous range and the first angry
  // second.
  const auto stateAfter = [&](double s) {
    h().Advance(s);
    return std::string(mood->currentState());
  };
  EXPECT_EQ(patience->counterTime, 12);
  // The count began 0.1 s before (the level start ran 1.5 of the 1.6 s); first second at 0.9.
  EXPECT_EQ(stateAfter(0.95), "CharacterIdle");  // 11 left
  EXPECT_EQ(stateAfter(4), "CharacterNervous");  // 7
  EXPECT_EQ(stateAfter(3), "CharacterNervous");  // 4
  EXPECT_EQ(stateAfter(1), "CharacterMad");      // 3
  EXPECT_TRUE(LevelGenerator::isMadCustomer);
  const auto before = lg->ingredientsList;
  lg->ingredientsList = {99};                         // marks the order: a new one replaces it
  EXPECT_EQ(stateAfter(3), "CharacterMadDeparting");  // 0: gone, 12 s after the count began
  EXPECT_FALSE(LevelGenerator::isMadCustomer);
  EXPECT_EQ(patience->counterTime, 12);
  EXPECT_EQ(FindInScenes("CustomerTimerBar")->GetComponent<Image>()->fillAmount(), 1);
  h().Advance(0.2);
  EXPECT_EQ(lg->ingredientsList, std::vector<int>{99});
  h().Advance(0.15);
  EXPECT_NE(lg->ingredientsList, std::vector<int>{99}) << "the next order 0.3 s after the departure";
  EXPECT_FALSE(LevelGenerator::customerActive);
  h().Advance(0.4);
  EXPECT_TRUE(LevelGenerator::customerActive) << "the next patience counts 0.7 s after the reset";
  // The new count began 0.7 s after the reset, so its first second is over at 1.7 s and this
  // point, 1.75 s, sees exactly one step.
  h().Advance(1.0);
  EXPECT_EQ(patience->counterTime, 11);
}

TEST_F(MealAndClocks, HappyTimeGivesLaterCustomersThirteenSecondsAndAddTimeStopsAtTheStart) {
  Start(1, 12);
  LevelGenerator::happyTimePowerActive = true;
  EXPECT_EQ(patience->counterTime, 12) << "the first customer keeps the patience of the scene start";
  patience->ResetCustomerTimer();
  EXPECT_EQ(patience->counterTime, 13);
  patience->counterTime = 8;
  // The reset above used the longer patience, so the start value is put back by hand to make the
  // cap a known number.
  patience->counterTimeStart = 12;
  patience->AddTime();
  EXPECT_EQ(patience->counterTime, 12);
}

TEST_F(MealAndClocks, ClockTextCountdownAndTheEndOfATimeAttackByPenalty) {
  Start(2, 1, false);
  EXPECT_EQ(TextOf("TimerText"), "01:30");
  // Minutes and seconds are both padded to two digits: 65 s is one minute and five seconds, and 9
  // s still shows the zero minutes.
  for (auto [secs, text] : {std::pair{65.f, "01:05"}, {600.f, "10:00"}, {9.f, "00:09"}}) {
    timer->counterTime = secs;
    timer->SetTimerText();
    EXPECT_EQ(TextOf("TimerText"), text);
  }
  // The text checks above left the clock at 9 s, so the full length has to be restored before the
  // level starts.
  timer->counterTime = 90;
  ASSERT_TRUE(h().Call("LevelGenerator", "LevelGenerator.StartGame"));
  h().Advance(1.6);
  h().Advance(1.0);
  EXPECT_EQ(TextOf("TimerText"), "01:29");

  timer->counterTime = 11;
  h().Advance(1.0);
  EXPECT_EQ(TextOf("TimerText"), "00:10");
  EXPECT_EQ(StateOf("ClockHolder"), "ClockLastTenSecondsAndEnd");

  timer->counterTime = 1;
  // The tip has to exist before the level ends, so that the click on it further down can be shown
  // to be refused.
  ASSERT_TRUE(h().Call("LevelGenerator", "LevelGenerator.CreateTip"));
  GameObject* tips = h().Get("Canvas/MainMenu/AnimationHolder/RestorantHolder/Tips");
  ASSERT_EQ(tips->children().size(), 1u);
  SetOrder({1, 2}, {});
  // Taking two seconds from one would give -1; the clock shows 00:00 instead and the level ends
  // within the tap, without waiting for the next count.
  ASSERT_TRUE(TapIngredient(2));  // wrong: -2 s with 1 s left
  EXPECT_FALSE(LevelGenerator::gameActive);
  EXPECT_EQ(TextOf("TimerText"), "00:00");
  EXPECT_TRUE(FindInScenes("TimeAttackEndMenu")->activeSelf());
  EXPECT_TRUE(h().Logged("TimeAttack MODE"));
  EXPECT_FALSE(h().Click(PathOf("Ingredient1/ButtonImage")));
  // A tip left on the table is not paid once the level has been judged.
  EXPECT_FALSE(h().Click(tips->GetChild(0)->Path()));
  h().Advance(2);
  EXPECT_EQ(TextOf("TimerText"), "00:00");
}

TEST_F(MealAndClocks, CareerEndWinsAtTheGoalWithStarsByHowFarItWasPassed) {
  struct Case {
    int goal, score;
    bool won;
    int stars;
  };
  // The second star needs more than 10 percent above the goal and the third more than 30, so
  // exactly 110 of 100 still earns one. For a goal of 45 the limits are 49.5 and 58.5, which puts
  // the steps at 50 and 59.
  const Case cases[] = {{100, 99, false, 0}, {100, 100, true, 1}, {100, 110, true, 1}, {100, 111, true, 2},
                        {100, 130, true, 2}, {100, 131, true, 3}, {45, 49, true, 1},   {45, 50, true, 2},
                        {45, 58, true, 2},   {45, 59, true, 3}};
  Start(1, 12, false);
  for (const Case& c : cases) {
    SCOPED_TRACE("goal " + std::to_string(c.goal) + ", score " + std::to_string(c.score));
    // The list counts from 0, so index 11 is level 12, the one this scene was opened with.
    LevelsParser::ListOfLevels.at(11).levelGoal = c.goal;
    LevelGenerator::score = c.score;
    LevelGenerator::tipsEarningsFinal = 7;
    // An earlier case may have hidden these stars or opened a menu. Both are put back so that each
    // case is judged on its own result.
    for (const char* n : {"Star2Holder", "Star3Holder"}) FindInScenes(n)->SetActive(true);
    for (const char* n : {"WinMenu", "LoseMenu"}) FindInScenes(n)->SetActive(false);
    timer->ShowWinLosePopUpWithDelay();
    EXPECT_EQ(FindInScenes("WinMenu")->activeSelf(), c.won);
    EXPECT_EQ(FindInScenes("LoseMenu")->activeSelf(), !c.won);
    // The score includes the tips, so the meals' share is what remains: 92 of a score of 99 with
    // tips of 7.
    EXPECT_EQ(LevelGenerator::mealEarningFinal, c.score - 7);
    if (!c.won) {
      EXPECT_EQ(TextOf("GoalFinalLoseText"), "<color=#ff0000ff>99</color>/100");
      continue;
    }
    EXPECT_EQ(TextOf("GoalFinalWinText"),
              "<color=#00ff00ff>" + std::to_string(c.score) + "</color>/" + std::to_string(c.goal));
    EXPECT_EQ(FindInScenes("Star2Holder")->activeSelf(), c.stars >= 2);
    EXPECT_EQ(FindInScenes("Star3Holder")->activeSelf(), c.stars >= 3);
    EXPECT_EQ(LevelTimer::StarsFor(c.score, c.goal), c.stars);
  }
}

TEST_F(MealAndClocks, TimeUpOfTheTutorialLevelWonStoresTutorialPassed) {
  Start(1, 1, false);
  LevelGenerator::tutorial = true;
  GlobalVariables::tutorialPassed = false;
  // Exactly the goal is the smallest score that wins, and the tutorial is stored as passed on a
  // win.
  LevelGenerator::score = LevelsParser::ListOfLevels.at(0).levelGoal;
  ASSERT_TRUE(h().Call("LevelGenerator", "LevelGenerator.StartGame"));
  h().Advance(1.6);
  timer->counterTime = 1;
  h().Advance(1.0);
  EXPECT_EQ(TextOf("TimerText"), "00:00");
  EXPECT_FALSE(FindInScenes("WinMenu")->activeSelf()) << "the end shows half a second later";
  h().Advance(0.55);
  EXPECT_TRUE(FindInScenes("WinMenu")->activeSelf());
  EXPECT_TRUE(GlobalVariables::tutorialPassed);
  // The flag is checked in memory and in the store, because the stored value is the one that
  // outlasts the session.
  EXPECT_EQ(h().store().GetInt("tutorialPassed"), 1);
}

TEST_F(MealAndClocks, PauseHoldsBothClocksAndTheSteamComesBackHalfASecondAfterResume) {
  Start(1, 12);
  h().Advance(9.05);  // 3 s of patience left: angry, steaming
  ASSERT_TRUE(LevelGenerator::isMadCustomer);
  GameObject* steam = FindInScenes("HeadBG")->Find("ParticlesHolder")->GetChild(0);
  ASSERT_TRUE(steam->activeSelf()) << "the angry clip lights the steam";
  Animator* figure = FindInScenes("CharacterHolder/AnimationHolder")->GetComponent<Animator>();
  const float clockLeft = timer->counterTime;
  timer->PauseGame();
  EXPECT_TRUE(timer->isPause);
  EXPECT_FALSE(steam->activeSelf());
  // Three seconds would use up the patience that is left, so a clock that kept running could not
  // go unnoticed.
  h().Advance(3);
  EXPECT_EQ(timer->counterTime, clockLeft);
  EXPECT_EQ(patience->counterTime, 3) << "held at the seconds left at the pause";
  EXPECT_FALSE(steam->activeSelf()) << "no steam through the pause";
  EXPECT_EQ(figure->speed, 0) << "the figure stands still";

  timer->SetGameActive();
  EXPECT_FALSE(timer->isPause);
  h().Advance(0.4);
  EXPECT_FALSE(steam->activeSelf());
  h().Advance(0.15);
  EXPECT_TRUE(steam->activeSelf());
  EXPECT_EQ(figure->speed, 1);
  // 1.05 s after the resume each clock has counted once, so the time spent paused was neither
  // charged nor made up afterwards.
  h().Advance(0.5);
  EXPECT_EQ(timer->counterTime, clockLeft - 1);
  EXPECT_EQ(patience->counterTime, 2);
}

}  // namespace
}  // namespace velmo::burgertest
