// Scoring, tips, the goal pop-up, the start and time power-up unlocks, the not-enough-coins panel and
// the animation hooks, on a small play scene built in code with the shipped tip template.
#include <climits>

#include "burger/play/AnimEvents.h"
#include "burger/play/LevelTimer.h"
#include "burger/play/TipsCollect.h"
#include "engine/Animator.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "host/AdHooks.h"
#include "host/ClientIdeMessage.h"
#include "tests/burger/BurgerTestSupport.h"
#include "tests/burger/PlaySceneSupport.h"
#include "tests/support/Harness.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/ScratchAssets.h"

namespace velmo::burgertest {
namespace {

// The parent owns the new child; the raw pointer is returned so that calls can be nested. In a
// nested call the innermost Add makes the object nearest the root, and the outermost one is what
// the caller gets.
GameObject* Add(GameObject* parent, const std::string& name) {
  return parent->AddChild(std::make_unique<GameObject>(name));
}
// The states are bare names, enough for code that plays them and tests that read them back. "New
// State" comes first and is what the tests expect from an animator on which nothing has been
// played yet.
Animator* Anim(GameObject* g, std::initializer_list<const char*> states) {
  auto* a = g->AddComponent<Animator>();
  a->AddState("New State");
  for (const char* s : states) a->AddState(s);
  return a;
}

// Fixture for rules that need only a few named objects. A test calls Build first, then drives the
// generator or the timer directly and reads the outcome from the store, the static fields, the
// texts and the animator states. The pointers are null until Build has run and belong to the
// scene, not to the fixture.
class ScoringTest : public BurgerTest {
 protected:
  LevelGenerator* lg = nullptr;
  GameObject* tips = nullptr;
  GameObject* panel = nullptr;
  LevelTimer* timer = nullptr;

  // Sets the mode, the store and the level and character lists before the tree joins the scene,
  // because the components act on them when they start in the single frame at the end. The
  // power-up unlocks, for example, are already decided when Build returns.
  void Build(int mode, int level, int coins, int goal = 10) {
    RegisterEngineModule();  // the tip template's animator
    Resources::SetRoot(VELMO_SOURCE_ASSETS);
    GlobalVariables::GameplayMode = mode;
    Store::Get().SetInt("currentLevel", level);
    Store::Get().SetInt("coins", coins);
    // Sixty levels with the same goal, so a test can choose its level for the unlocks alone. The
    // entries are appended: a second Build without a reset in between would put its levels behind
    // the old ones.
    for (int i = 1; i <= 60; ++i) LevelsParser::ListOfLevels.push_back({i, goal, 0, "", "", "", "", "", ""});
    // The second value is maxTip, so currentCharacter 0, 1 and 2 stand for tips of 5, 15 and 30.
    CharacterParser::ListOfCharacters = {{"small", 5, 12}, {"mid", 15, 12}, {"big", 30, 12}};
    auto root = std::make_unique<GameObject>("Root");
    GameObject* r = root.get();
    Anim(Add(Add(r, "HeaderHolder"), "GoalHolder"), {"GoalReach"});
    Add(r, "MainGoalText")->AddComponent<Text>();
    Add(r, "CoinsText")->AddComponent<Text>()->setText(std::to_string(coins));
    Anim(Add(r, "ClockHolder"), {"ClockIdle"});
    Anim(Add(r, "TipsTutorialHolder"), {"TipsTutorialArriving", "TipsTutorialDeparting"});
    Anim(Add(r, "CustomerTimer"), {"CustomerTimerIdle"});
    GameObject* canvas = Add(r, "Canvas");
    tips = Add(Add(Add(Add(canvas, "MainMenu"), "AnimationHolder"), "RestorantHolder"), "Tips");
    GameObject* content =
        Add(Add(Add(Add(Add(canvas, "PopUps"), "PopUpGoal"), "AnimationHolder"), "Body"), "ContentHolder");
    GameObject* coinsHolder = Add(content, "CoinsHolder");
    Anim(coinsHolder, {"NotEnoughCoins"});
    Add(coinsHolder, "NumberOfCoinsGoal")->AddComponent<Text>()->setText(std::to_string(coins));
    GameObject* powers = Add(content, "PowerslHolder");
    // The order of the children matters, because the tests reach them by index: 0 is ButtonImage,
    // 3 is Lock and 4 is Bought. Each power starts grey, untappable and locked, so an open one can
    // only come from the unlock code.
    for (int i = 0; i < 3; ++i) {
      GameObject* b = Add(powers, "Power" + std::to_string(i));
      GameObject* pic = Add(b, "ButtonImage");
      pic->AddComponent<Image>()->setColor({0.45f, 0.45f, 0.45f, 1});
      pic->AddComponent<Button>()->setInteractable(false);
      Add(b, "Price");
      Add(b, "Caption")->AddComponent<Text>();
      Add(b, "Lock");
      Add(b, "Bought")->SetActive(false);
    }
    panel = Add(canvas, "NotEnoughCoinsPanel");
    panel->SetActive(false);
    for (const char* n : {"StopTimeImage", "AddTimeImage"}) {
      GameObject* g = Add(r, n);
      g->AddComponent<Image>()->setColor({0.45f, 0.45f, 0.45f, 1});
      g->AddComponent<Button>()->setInteractable(false);
    }
    // The tree has not joined a scene yet, so the lookup goes through its root and not through
    // FindInScenes.
    Add(FindInScenesIn(r, "AddTimeImage"), "LockedAddTime");
    for (const char* n : {"IceHolderBg", "IceHolderMainTimer", "IceHolderCustomerTimer"})
      Anim(Add(r, n), {"IceArriving", "IceDeparting"});
    Anim(Add(FindInScenesIn(r, "HeaderHolder"), "CoinHolderlHolder"), {"NotEnoughCoins"});
    GameObject* addSec = Add(r, "AddTimeSecHolder");
    Anim(addSec, {"AddTime"});
    GameObject* plus = Add(addSec, "+10");
    plus->AddComponent<Text>();
    plus->AddComponent<Outline>();
    GameObject* clock = Add(r, "LevelTimer");
    clock->AddComponent<Image>()->setFillAmount(1);
    Add(clock, "TimerText")->AddComponent<Text>();
    timer = clock->AddComponent<LevelTimer>();
    timer->counterTime = 90;
    timer->NotEnoughCoinsPanel = panel;
    GameObject* holder = Add(r, "LevelGenerator");
    lg = holder->AddComponent<LevelGenerator>();
    lg->tipsTemplate = {"Burger/Tip", Resources::LoadTemplate("Burger/Tip")};
    lg->NotEnoughCoinsPanel = panel;
    AddRoot(std::move(root));
    // This frame lets the components start. The log is emptied afterwards, so later checks of
    // logged lines do not meet those from the setup.
    Frames(1);
    Log::TakeLines();
    // Stops here if the shipped tip did not load; without it CreateTip would have nothing to
    // instantiate and each tip test would fail less clearly.
    ASSERT_FALSE(lg->tipsTemplate.empty());
  }
  static GameObject* FindInScenesIn(GameObject* r, const std::string& name) { return r->Find(name); }
  static int Coins() { return Store::Get().GetInt("coins"); }
  static std::string TextAt(const std::string& path) { return FindInScenes(path)->GetComponent<Text>()->text(); }
  static std::string StateAt(const std::string& path) {
    return FindInScenes(path)->GetComponent<Animator>()->currentState();
  }
  // Children are in order of creation, so index 0 is the oldest tip still on the table.
  GameObject* Tip(size_t i) const { return tips->GetChild(i); }
  // Counts 60 frames to a second. The added half rounds to the nearest frame, so a product that
  // lands just under a whole number does not lose one: 0.2 s gives 12 frames and 1.1 s gives 66.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
};

TEST_F(ScoringTest, OrderPointsCreditScoreAndCoinsAndTheGoalTurnsGreenOnceOnTheCrossingCredit) {
  Build(1, 5, 100, 10);
  lg->AddPointsToScore(5);
  EXPECT_EQ(LevelGenerator::score, 5);
  EXPECT_EQ(Coins(), 105);
  EXPECT_EQ(TextAt("CoinsText"), "105");
  EXPECT_EQ(TextAt("MainGoalText"), "5/10");
  EXPECT_EQ(StateAt("HeaderHolder/GoalHolder"), "New State");
  // Brings the score from 5 to exactly 10: reaching the goal is enough, it need not be exceeded.
  lg->AddPointsToScore(5);
  EXPECT_EQ(TextAt("MainGoalText"), "<color=green>10</color>/10");
  EXPECT_EQ(StateAt("HeaderHolder/GoalHolder"), "GoalReach");
  // Put back by hand, so that a second start of GoalReach on the next credit would show.
  FindInScenes("HeaderHolder/GoalHolder")->GetComponent<Animator>()->Play("New State");
  lg->AddPointsToScore(3);
  EXPECT_EQ(StateAt("HeaderHolder/GoalHolder"), "New State") << "GoalReach starts only on the credit that crosses";
  EXPECT_EQ(TextAt("MainGoalText"), "<color=green>13</color>/10");
}

TEST_F(ScoringTest, TheTimeAttackGoalTextIsTheBareScore) {
  Build(2, 5, 0);
  lg->AddPointsToScore(7);
  // Mode 2 shows neither the level's goal nor the colour, although Build gave the level a goal of
  // 10.
  EXPECT_EQ(TextAt("MainGoalText"), "7");
  EXPECT_EQ(StateAt("HeaderHolder/GoalHolder"), "New State");
}

TEST_F(ScoringTest, ATappedTipOfFifteenShowsTwoPilesAndCreditsItsCoinsOnceAndItsPoints) {
  Build(1, 5, 100);
  LevelGenerator::currentCharacter = 1;  // maxTip 15
  lg->CreateTip();
  ASSERT_EQ(tips->children().size(), 1u);
  // The tip's first child carries the animator, and that child's first four children are the coin
  // piles. A tip of 15 shows two of them.
  GameObject* animated = Tip(0)->GetChild(0);
  const bool expected[] = {true, true, false, false};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(animated->GetChild(i)->activeSelf(), expected[i]) << "pile " << i;
  EXPECT_EQ(LevelGenerator::numberOfTips, 1);
  EXPECT_TRUE(Logged("tipAmount 15"));
  ASSERT_TRUE(Tip(0)->GetComponent<Button>()->Click());
  // The count falls at the tap itself, while the object stays until its collect animation has
  // ended.
  EXPECT_EQ(LevelGenerator::numberOfTips, 0);
  EXPECT_EQ(animated->GetComponent<Animator>()->currentState(), "TipsCollectedShort");
  Seconds(0.2);  // past the credit: a second tap would restart the animation and pay again
  EXPECT_FALSE(Tip(0)->GetComponent<Button>()->Click()) << "a tip is collected once";
  Seconds(2);
  EXPECT_EQ(LevelGenerator::score, 15);
  EXPECT_EQ(LevelGenerator::tipsEarningsFinal, 15);
  // From 100 coins a single credit gives 115; paying once for each of several animation events
  // would give more.
  EXPECT_EQ(Coins(), 115) << "one credit of 15, not three";
  EXPECT_EQ(TextAt("CoinsText"), "115");
  EXPECT_TRUE(tips->children().empty()) << "the collect animation removes the tip";
  EXPECT_EQ(LevelGenerator::numberOfTips, 0);
}

TEST_F(ScoringTest, ATipBeyondTheLargestBalanceHoldsItThereInsteadOfTurningItNegative) {
  // Leaves room for only 10 more coins, so adding the tip unchecked would overflow a signed int,
  // which is undefined behaviour in C++. The score gets there by another way: it starts at 0 and
  // reaches the limit exactly.
  Build(1, 5, INT_MAX - 10);
  // The reader bounds a tip from the file; the sums must hold even for a value that got past it.
  CharacterParser::ListOfCharacters[0].maxTip = INT_MAX;
  LevelGenerator::currentCharacter = 0;
  lg->CreateTip();
  ASSERT_EQ(tips->children().size(), 1u);
  ASSERT_TRUE(Tip(0)->GetComponent<Button>()->Click());
  Seconds(3);
  EXPECT_EQ(Coins(), INT_MAX);
  EXPECT_EQ(LevelGenerator::score, INT_MAX);
  EXPECT_EQ(LevelGenerator::tipsEarningsFinal, INT_MAX);
  EXPECT_EQ(TextAt("CoinsText"), std::to_string(INT_MAX));
  // With both sums already at the limit, even a small credit through the order path must leave
  // them there.
  lg->AddPointsToScore(5);
  EXPECT_EQ(Coins(), INT_MAX);
  EXPECT_EQ(LevelGenerator::score, INT_MAX);
}

TEST_F(ScoringTest, PilesFollowTheTipSizeAndAnUntappedTipLeavesWithoutPaying) {
  Build(1, 5, 0);
  struct Case {
    int maxTip;
    int piles;
  };
  // The values sit on both sides of each step: up to 10 one pile, up to 20 two, up to 25 three,
  // and four from 26. The third step is only 5 wide, unlike the two before it.
  for (const Case c : {Case{10, 1}, Case{11, 2}, Case{20, 2}, Case{21, 3}, Case{25, 3}, Case{26, 4}}) {
    CharacterParser::ListOfCharacters[0].maxTip = c.maxTip;
    LevelGenerator::currentCharacter = 0;
    lg->CreateTip();
    // Tips of earlier cases are still on the table, because no frame runs inside the loop; the
    // newest one is the last child.
    GameObject* animated = tips->children().back()->GetChild(0);
    int shown = 0;
    for (size_t i = 0; i < 4; ++i) shown += animated->GetChild(i)->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, c.piles) << "tip " << c.maxTip;
  }
  Seconds(6);  // arriving, then departing, untouched
  EXPECT_TRUE(tips->children().empty());
  EXPECT_EQ(LevelGenerator::score, 0);
  EXPECT_EQ(Coins(), 0);
}

TEST_F(ScoringTest, AFifthTipTakesTheOldestPlaceInTurn) {
  Build(1, 5, 0);
  LevelGenerator::currentCharacter = 0;
  // No frame runs between the creations, so none of the tips can leave and all six are there to
  // compare.
  for (int i = 0; i < 6; ++i) lg->CreateTip();
  ASSERT_EQ(tips->children().size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    // There are four places, used in turn: tips 0 to 3 take places 0 to 3, tip 4 takes place 0
    // again and tip 5 takes place 1.
    const Vec3 want = lg->tipsPositions[i % 4];
    const Vec3 got = Tip(i)->localPosition();
    EXPECT_EQ(got.x, want.x) << "tip " << i;
    EXPECT_EQ(got.y, want.y) << "tip " << i;
  }
}

TEST_F(ScoringTest, WithTheTipMasterATipIsUntappableAndCollectsItselfAfterOneSecond) {
  Build(1, 5, 0);
  LevelGenerator::tipsMasterPowerActive = true;
  LevelGenerator::currentCharacter = 2;  // 30: all four piles, the long collect
  lg->CreateTip();
  EXPECT_FALSE(Tip(0)->GetComponent<Button>()->Click());
  // The checks at 0.9 s and 1.1 s bracket the one-second wait, so both a collect that starts too
  // early and one that never starts would fail.
  Seconds(0.9);
  EXPECT_NE(Tip(0)->GetChild(0)->GetComponent<Animator>()->currentState(), "TipsCollected");
  Seconds(0.2);
  EXPECT_EQ(Tip(0)->GetChild(0)->GetComponent<Animator>()->currentState(), "TipsCollected");
  // As with a tapped tip, the count is back at 0 when the collect starts, before the coins are
  // credited and the object is removed.
  EXPECT_EQ(LevelGenerator::numberOfTips, 0);
  Seconds(1);
  EXPECT_EQ(LevelGenerator::score, 30);
  EXPECT_EQ(Coins(), 30);
  EXPECT_TRUE(tips->children().empty());
}

TEST_F(ScoringTest, TheTipsTutorialHaltsTheLevelUntilContinueAndTheTipStaysUntilTapped) {
  Build(1, 1, 0);
  // False means the tips tutorial has not been shown yet, so the first tip created brings it up.
  LevelGenerator::tipsTutorial = false;
  LevelGenerator::gameActive = true;
  LevelGenerator::currentCharacter = 0;
  lg->CreateTip();
  EXPECT_FALSE(LevelGenerator::gameActive);
  // The clock's animation is halted by setting its speed to 0, not by changing its state, so that
  // it can go on from the same point when the speed returns to 1.
  EXPECT_EQ(FindInScenes("ClockHolder")->GetComponent<Animator>()->speed, 0);
  EXPECT_EQ(StateAt("TipsTutorialHolder"), "TipsTutorialArriving");
  ASSERT_NE(Tip(0)->Find("ArrowTips"), nullptr);
  // The same six seconds are enough for an untouched tip to arrive and depart outside the
  // tutorial.
  Seconds(6);
  ASSERT_EQ(tips->children().size(), 1u) << "in the tutorial the tip does not leave by itself";
  TipsCollect* tc = Tip(0)->GetComponent<TipsCollect>();
  tc->ContinueTutorial();
  Frames(1);
  EXPECT_TRUE(LevelGenerator::gameActive);
  EXPECT_TRUE(LevelGenerator::tipsTutorial);
  EXPECT_EQ(FindInScenes("ClockHolder")->GetComponent<Animator>()->speed, 1);
  EXPECT_EQ(StateAt("TipsTutorialHolder"), "TipsTutorialDeparting");
  EXPECT_EQ(FindInScenes("ArrowTips"), nullptr);
  // Cleared by hand, so that a second call that resumed the level again would show. The tip has
  // not been collected, so its component is still there to call.
  LevelGenerator::gameActive = false;
  tc->ContinueTutorial();  // once shown, a second tap does nothing
  EXPECT_FALSE(LevelGenerator::gameActive);
}

TEST_F(ScoringTest, StartPowerUpsUnlockAtTheirLevelsAndStoreTheirKeys) {
  struct Case {
    int level;
    bool hints, magnet, happy, freeze, addTime;
  };
  // Levels 7 and 8 stand on either side of the hints' unlock, 31 and 32 on either side of the
  // magnet's. At 11 the freeze is open as well, at 21 the added time, and at 48 all five.
  for (const Case c : {Case{7, false, false, false, false, false}, Case{8, true, false, false, false, false},
                       Case{11, true, false, false, true, false}, Case{21, true, false, false, true, true},
                       Case{31, true, false, false, true, true}, Case{32, true, true, false, true, true},
                       Case{48, true, true, true, true, true}}) {
    // Each case needs a clean start: the unlocks are stored as keys, and an older tree left in the
    // scenes could be found by name instead of the new one. Build comes last because it writes the
    // level into the emptied store.
    Runtime::Get().Reset();
    Store::Get().DeleteAll();
    ResetBurgerState();
    Build(1, c.level, 0);
    const bool want[] = {c.hints, c.magnet, c.happy};
    const char* keys[] = {"BoostHints", "BoostMagnet", "BoostHappines"};
    for (int i = 0; i < 3; ++i) {
      GameObject* b = FindInScenes("PowerslHolder")->GetChild(static_cast<size_t>(i));
      // The entries of want and keys follow the order of the powers under the holder, so one index
      // serves the button, the lock and the stored key.
      EXPECT_EQ(b->GetChild(0)->GetComponent<Button>()->interactable(), want[i])
          << "level " << c.level << " power " << i;
      EXPECT_EQ(b->GetChild(3)->activeSelf(), !want[i]) << "level " << c.level << " lock " << i;
      EXPECT_EQ(Store::Get().GetInt(keys[i]), want[i] ? 1 : 0) << "level " << c.level;
    }
    EXPECT_EQ(FindInScenes("StopTimeImage")->GetComponent<Button>()->interactable(), c.freeze) << "level " << c.level;
    EXPECT_EQ(Store::Get().GetInt("PowerUpFreezeTime"), c.freeze ? 1 : 0);
    EXPECT_EQ(FindInScenes("AddTimeImage")->GetComponent<Button>()->interactable(), c.addTime) << "level " << c.level;
    EXPECT_EQ(FindInScenes("LockedAddTime")->activeSelf(), !c.addTime);
    EXPECT_EQ(Store::Get().GetInt("PowerUpAddTime"), c.addTime ? 1 : 0);
  }
}

TEST_F(ScoringTest, TheChampionshipOpensNoTimePowerUp) {
  // Level 60 is past the unlock levels of the career, so only the mode can be what keeps the time
  // power-ups shut.
  Build(0, 60, 0);
  EXPECT_FALSE(FindInScenes("StopTimeImage")->GetComponent<Button>()->interactable());
  EXPECT_EQ(Store::Get().GetInt("PowerUpAddTime"), 0);
}

TEST_F(ScoringTest, AStartPowerUpIsRefusedBelowItsPriceAndBoughtOnceAtIt) {
  // Level 48 has all three start powers open, and 999 coins are one short of the hints' price, so
  // the refusal can only be about money.
  Build(1, 48, 999);
  lg->ActivateHintPowerUp();
  EXPECT_FALSE(LevelGenerator::hintsPowerActive);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(StateAt("Canvas/PopUps/PopUpGoal/AnimationHolder/Body/ContentHolder/CoinsHolder"), "NotEnoughCoins");
  EXPECT_EQ(Coins(), 999);
  lg->No();
  EXPECT_FALSE(panel->activeSelf());

  // Exactly the price, which must be enough and must leave 0.
  Store::Get().SetInt("coins", 1000);
  lg->ActivateHintPowerUp();
  lg->ActivateHintPowerUp();  // already bought: no second charge
  EXPECT_TRUE(LevelGenerator::hintsPowerActive);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(TextAt("CoinsText"), "0");
  EXPECT_TRUE(FindInScenes("PowerslHolder")->GetChild(0)->GetChild(4)->activeSelf());
  // CoinsText is checked right after the purchase, but the goal pop-up's own figure is given 1.5 s
  // to arrive at the new balance.
  Seconds(1.5);
  EXPECT_EQ(TextAt("Canvas/PopUps/PopUpGoal/AnimationHolder/Body/ContentHolder/CoinsHolder/NumberOfCoinsGoal"), "0");

  // Pays for both remaining powers together with nothing left over, so a wrong price for either
  // would show in the balance or in a refusal.
  Store::Get().SetInt("coins", 2300);
  lg->ActivateTipMasterPowerUp();
  lg->ActivateHappyTimePowerUp();
  EXPECT_TRUE(LevelGenerator::tipsMasterPowerActive);
  EXPECT_TRUE(LevelGenerator::happyTimePowerActive);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(StateAt("CustomerTimer"), "CustomerTimerIdle");
}

TEST_F(ScoringTest, TheGoalPopUpTextsFollowTheLevelAndLanguage) {
  Build(1, 7, 420, 55);
  AnimEvents* ev = FindInScenes("LevelGenerator")->AddComponent<AnimEvents>();
  // GamePlayUIchange fills these two texts, and Build does not make them.
  Add(FindInScenes("Root"), "TextHeaderGoalLevel")->AddComponent<Text>();
  Add(FindInScenes("Root"), "StartGoalText")->AddComponent<Text>();
  ev->GamePlayUIchange();
  EXPECT_EQ(TextAt("TextHeaderGoalLevel"), "LEVEL 7");
  EXPECT_EQ(TextAt("StartGoalText"), "55");
  EXPECT_EQ(TextAt("MainGoalText"), "0/55");
  EXPECT_EQ(TextAt("Canvas/PopUps/PopUpGoal/AnimationHolder/Body/ContentHolder/CoinsHolder/NumberOfCoinsGoal"), "420");
  LanguageManager::mLanguage = Language::Chinese;
  // The texts are composed at the time of the call, so a change of language shows only after they
  // are filled again.
  ev->GamePlayUIchange();
  EXPECT_EQ(TextAt("TextHeaderGoalLevel"), "关卡 7");
  GlobalVariables::GameplayMode = 2;
  lg->SetGoalPopUp();
  // In mode 2 the title replaces the level number, and the goal text falls back to the bare score.
  EXPECT_EQ(TextAt("TextHeaderGoalLevel"), "限时挑战 ");
  EXPECT_EQ(TextAt("MainGoalText"), "0");
}

TEST_F(ScoringTest, OutsideThePlaySceneNoOpeningPopUpAndTheLoadingCoverLoadsTheMenuAtSceneToLoadZero) {
  Build(1, 5, 0);
  AnimEvents* ev = FindInScenes("LevelGenerator")->AddComponent<AnimEvents>();
  // Not in "GamePlay": the opening pop-up is skipped.
  Seconds(1.5);
  // 1.5 s is longer than the one second after which the opening pop-up is due, so the flag would
  // be set by now if it had been shown.
  EXPECT_FALSE(AnimEvents::startShowned);
  Store::Get().SetInt("SceneToLoad", 0);
  ev->LoadAdequateScene();
  Frames(1);
  // The load is recognised by a log line that names the scene; the frame before gives the request
  // time to be carried out.
  const auto lines = Log::TakeLines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("MainScene") != std::string::npos;
  })) << ::testing::PrintToString(lines);
}

TEST_F(ScoringTest, TimeFreezeIsRefusedWithoutCoinsIdleAtTheLastSecondAndHeldByAPause) {
  // One coin below the price of 500; mode 2 also lets the test see that the customer's ice is left
  // alone outside the career.
  Build(2, 30, 499);
  LevelGenerator::gameActive = true;
  timer->TimeFreeze();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(StateAt("HeaderHolder/CoinHolderlHolder"), "NotEnoughCoins");
  EXPECT_FALSE(LevelGenerator::timeFreezeActive);
  EXPECT_EQ(Coins(), 499);

  Store::Get().SetInt("coins", 1000);
  timer->counterTime = 1;
  // The counter is written directly here, so the shown text has to be brought into line by hand.
  timer->SetTimerText();
  timer->TimeFreeze();
  EXPECT_FALSE(LevelGenerator::timeFreezeActive) << "one second left: nothing";
  EXPECT_EQ(Coins(), 1000);

  timer->counterTime = 40;
  timer->SetTimerText();
  timer->TimeFreeze();
  EXPECT_TRUE(LevelGenerator::timeFreezeActive);
  EXPECT_TRUE(timer->timeFrezzeActive);
  // A freeze stops the level through gameActive, the same flag that the tips tutorial clears, and
  // sets it again when it ends.
  EXPECT_FALSE(LevelGenerator::gameActive);
  EXPECT_EQ(Coins(), 500);
  EXPECT_EQ(StateAt("IceHolderBg"), "IceArriving");
  EXPECT_EQ(StateAt("IceHolderCustomerTimer"), "New State") << "no customer ice outside the career";
  timer->TimeFreeze();  // while one runs: nothing more
  EXPECT_EQ(Coins(), 500);
  Seconds(4);
  // Four seconds run before the pause and three under it. The freeze's time is over by then, but
  // its end waits for the pause to go, and two frames afterwards are enough for it.
  timer->isPause = true;
  Seconds(3);
  EXPECT_TRUE(LevelGenerator::timeFreezeActive) << "the pause holds the freeze's end";
  EXPECT_EQ(timer->counterTime, 40);
  timer->isPause = false;
  Frames(2);
  EXPECT_FALSE(LevelGenerator::timeFreezeActive);
  EXPECT_FALSE(timer->timeFrezzeActive);
  EXPECT_TRUE(LevelGenerator::gameActive);
  EXPECT_EQ(StateAt("IceHolderBg"), "IceDeparting");
  // Gives 63 frames, just over one tick, so a single count takes the clock from 40 to 39.
  Seconds(1.05);
  EXPECT_EQ(timer->counterTime, 39) << "the clock counts again";
}

TEST_F(ScoringTest, AddTimeGivesTenSecondsBelowSixtyUpToTheLevelLength) {
  Build(1, 30, 2000);
  struct Case {
    float left;
    bool video;
    float want;
    int coinsAfter;
  };
  // Without a video the offer ends at 60 seconds left: 60 is refused without charge, while 55
  // becomes 65 for 500 coins. After a watched video 75 is refused but 70 is still accepted and
  // becomes 85, a gain of 15. The balance carries over from case to case, so their order matters.
  const Case cases[] = {
      {65, false, 65, 2000}, {60, false, 60, 2000}, {55, false, 65, 1500}, {75, true, 75, 1500}, {70, true, 85, 1000}};
  for (const Case& c : cases) {
    LevelGenerator::timeVideoWatched = c.video;
    timer->counterTime = c.left;
    timer->AddTime();
    EXPECT_EQ(timer->counterTime, c.want) << c.left << " left, video " << c.video;
    EXPECT_EQ(Coins(), c.coinsAfter) << c.left << " left, video " << c.video;
    // Writes the expected balance, so one wrong charge does not make the cases after it fail too.
    Store::Get().SetInt("coins", c.coinsAfter);
  }
  EXPECT_TRUE(FindInScenes("AddTimeImage")->GetComponent<Button>()->interactable()) << "tappable again after use";
  EXPECT_EQ(TextAt("AddTimeSecHolder/+10"), "+10");
  // counterTimeStart is the cap: 55 plus 10 would be 65, but a level of 60 seconds stops it at 60.
  timer->counterTimeStart = 60;
  timer->counterTime = 55;
  LevelGenerator::timeVideoWatched = false;
  timer->AddTime();
  EXPECT_EQ(timer->counterTime, 60) << "never past the level's length";
  // One coin below the price: the time stays as it is and the panel opens.
  Store::Get().SetInt("coins", 499);
  timer->counterTime = 30;
  timer->AddTime();
  EXPECT_EQ(timer->counterTime, 30);
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(ScoringTest, TheAdsKitVideoInACareerLevelSetsTheClockToSeventyFiveSeconds) {
  Build(1, 30, 0);
  // The hook has to be in place once the scene's components have started; calling an empty one
  // would throw if it is a std::function, so the test stops first.
  ASSERT_TRUE(AdHooks::rewardInGamePlay);
  AdHooks::rewardInGamePlay();
  EXPECT_TRUE(LevelGenerator::timeVideoWatched);
  // The clock is set, not added to: Build left it at 90, and the reward brings it to 75, shown as
  // 01:15.
  EXPECT_EQ(timer->counterTime, 75);
  EXPECT_EQ(TextAt("LevelTimer/TimerText"), "01:15");
  // The hook is global and would otherwise stay set after this scene has gone.
  AdHooks::Clear();
}

// The not-enough-coins panel's video through the desktop host: 800 coins on a granted video, none on a
// failed one, on both the goal pop-up's and the play clock's panel.
TEST(NotEnoughCoinsVideo, AGrantedVideoAddsExactlyEightHundredCoinsAndAFailedOneNone) {
  test::Harness h;
  ResetBurgerState();
  auto root = std::make_unique<GameObject>("Root");
  GameObject* r = root.get();
  Add(r, "ClientIdeMessage")->AddComponent<ClientIdeMessage>();  // the host's answers come here
  Add(r, "CoinsText")->AddComponent<Text>();
  GameObject* panel = Add(r, "NotEnoughCoinsPanel");
  auto* lg = Add(r, "LevelGenerator")->AddComponent<LevelGenerator>();
  lg->NotEnoughCoinsPanel = panel;
  auto* timer = Add(r, "LevelTimer")->AddComponent<LevelTimer>();
  timer->NotEnoughCoinsPanel = panel;
  SceneManager::Get().persistentScene().AddRoot(std::move(root));
  h.Frames(1);
  h.store().SetInt("coins", 120);

  h.SetVideoPolicy(VideoPolicy::Fail);
  lg->ShowVideoReward();
  // Gives the host's answer a few frames to come back through the receiver object.
  h.Frames(3);
  EXPECT_EQ(h.store().GetInt("coins"), 120);
  // The panel was never hidden in this tree, so a failed video has to leave it open for another
  // try.
  EXPECT_TRUE(panel->activeSelf());

  h.SetVideoPolicy(VideoPolicy::Grant);
  lg->ShowVideoReward();
  h.Frames(3);
  // 120 plus 800, credited once; only a granted video also closes the panel.
  EXPECT_EQ(h.store().GetInt("coins"), 920);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(FindInScenes("CoinsText")->GetComponent<Text>()->text(), "920");

  // Opened again by hand to test the clock's own path, which adds another 800: 920 becomes 1720.
  panel->SetActive(true);
  timer->ShowVideoReward();
  h.Frames(3);
  EXPECT_EQ(h.store().GetInt("coins"), 1720);
  EXPECT_FALSE(panel->activeSelf());
  // This test has no fixture to tidy up after it, so it resets the shared game state itself.
  ResetBurgerState();
}

// The opening pop-up on a small "GamePlay" scene whose two AnimEvents objects start with it, opened
// through the scene's menu manager. The scratch pop-ups carry no Menu, so the manager says so once
// for every pop-up it is asked to open: those lines count the asks.
class OpeningPopUp : public BurgerTest {
 protected:
  test::ScratchAssets assets_{"opening"};
  void SetUp() override {
    BurgerTest::SetUp();
    assets_.WriteScene("GamePlay", R"({ "objects": [
      { "name": "Cover", "components": [ { "type": "AnimEvents" } ] },
      { "name": "Customer", "components": [ { "type": "AnimEvents" } ] },
      { "name": "Canvas", "components": [ { "type": "MenuManager" } ], "children": [ { "name": "PopUps", "children": [
        { "name": "PopUpGoal", "active": false },
        { "name": "PopUpMessage", "active": false, "children": [ { "name": "AnimationHolder", "children": [
          { "name": "Body", "children": [
            { "name": "HeaderHolder", "children": [ { "name": "TextHeader", "components": [ { "type": "Text" } ] } ] },
            { "name": "ContentHolder", "children": [ { "name": "TextBG", "children": [
              { "name": "TextMessage", "components": [ { "type": "Text" } ] } ] } ] } ] } ] } ] } ] } ] } ] })");
  }
  static GameObject* Goal() { return FindInScenes("Canvas/PopUps/PopUpGoal"); }
  static std::string Title() {
    return FindInScenes("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader")
        ->GetComponent<Text>()
        ->text();
  }
  // The asks to open `popUp` ("PopUpGoal") logged since the last call.
  static size_t Asks(const std::string& popUp) {
    return test::LinesWith(Log::TakeLines(), "ShowPopUpMenu: \"Canvas/PopUps/" + popUp + "\" has no Menu").size();
  }
};

TEST_F(OpeningPopUp, ShowsOncePerVisitAfterOneSecondAndAgainOnTheNextVisit) {
  size_t opened = 0;
  GlobalVariables::GameplayMode = 1;
  for (int visit = 0; visit < 2; ++visit) {
    ASSERT_NE(SceneManager::Get().LoadSceneNow("GamePlay"), nullptr);
    // 50 frames are about 0.83 s and the 20 after them make 1.17 s, which brackets the one-second
    // delay.
    Frames(50);
    EXPECT_FALSE(Goal()->activeSelf()) << "not before one second";
    Frames(20);
    EXPECT_TRUE(Goal()->activeSelf());
    EXPECT_TRUE(AnimEvents::startShowned);
    // Hidden by hand, so that a second opening by the late AnimEvents would be visible.
    Goal()->SetActive(false);
    // A tip's AnimEvents that starts later finds the flag set.
    AddRoot(std::make_unique<GameObject>("Tip"))->AddComponent<AnimEvents>();
    Frames(90);
    EXPECT_FALSE(Goal()->activeSelf());
    opened += Asks("PopUpGoal");
    AnimEvents::startShowned = false;  // as leaving the play scene does
  }
  // Two AnimEvents in the scene times two visits make 4; the tips added later ask for nothing. The
  // flag therefore stops late starters, not the pair that waits side by side.
  EXPECT_EQ(opened, 4u) << "each AnimEvents that starts with the scene asks for it";
}

TEST_F(OpeningPopUp, TheTimeAttackAndChampionshipShowTheirMessagesAndARunningGameShowsNone) {
  struct Case {
    int mode;
    Language lang;
    const char* title;
  };
  for (const Case c : {Case{2, Language::English, "Time Attack"}, Case{2, Language::Chinese, "限时挑战"},
                       Case{0, Language::English, "Chef Championship"}, Case{0, Language::Chinese, "厨师锦标赛"}}) {
    AnimEvents::startShowned = false;
    GlobalVariables::GameplayMode = c.mode;
    LanguageManager::mLanguage = c.lang;
    ASSERT_NE(SceneManager::Get().LoadSceneNow("GamePlay"), nullptr);
    // Drops the lines of the load and of the case before, so that Asks counts only this case.
    Log::TakeLines();
    Frames(70);
    // One ask each from Cover and Customer.
    EXPECT_EQ(Asks("PopUpMessage"), 2u) << c.title;
    EXPECT_EQ(Title(), c.title);
  }
  AnimEvents::startShowned = false;
  // With a game already running, the AnimEvents ask for no message and leave startShowned false.
  LevelGenerator::gameActive = true;
  ASSERT_NE(SceneManager::Get().LoadSceneNow("GamePlay"), nullptr);
  Log::TakeLines();
  Frames(70);
  EXPECT_EQ(Asks("PopUpMessage"), 0u);
  EXPECT_EQ(Title(), "");
  EXPECT_FALSE(AnimEvents::startShowned);
}

// The shipped play scene: the goal pop-up's buttons, the opening pop-up, the time power-up buttons and
// a tip's tap through its template's animation events.
class PlayScene : public PlaySceneTest {
 protected:
  void Start(int mode, int level, int coins) { Open(mode, level, coins); }
  static constexpr const char* kPowers = "Canvas/PopUps/PopUpGoal/AnimationHolder/Body/ContentHolder/PowerslHolder/";
};

TEST_F(PlayScene, TheGoalPopUpOpensFilledAndItsPowerUpButtonsBuyOrOfferTheVideo) {
  // Level 40 lies between the unlocks of the magnet at 32 and of the happy time, so two powers are
  // open and one is locked. The 1200 coins pay for the hints and leave 200, too few for the tip
  // master.
  Start(1, 40, 1200);
  h().Advance(1.2);
  EXPECT_TRUE(h().Get("Canvas/PopUps/PopUpGoal")->activeSelf());
  EXPECT_EQ(
      h().ComponentAt<Text>("Canvas/PopUps/PopUpGoal/AnimationHolder/Body/HeaderHolder/TextHeaderGoalLevel")->text(),
      "LEVEL 40");
  EXPECT_EQ(h().Static("AnimEvents.startShowned"), nlohmann::json(true));
  std::string why;
  EXPECT_FALSE(h().Click(std::string(kPowers) + "PowerUpHappyTime/ButtonImage", &why)) << "locked below level 48";
  ASSERT_TRUE(h().Click(std::string(kPowers) + "PowerUpHints/ButtonImage", &why)) << why;
  EXPECT_TRUE(LevelGenerator::hintsPowerActive);
  EXPECT_EQ(h().store().GetInt("coins"), 200);
  ASSERT_TRUE(h().Click(std::string(kPowers) + "PowerUpTipMaster/ButtonImage", &why)) << why;
  EXPECT_FALSE(LevelGenerator::tipsMasterPowerActive);
  EXPECT_TRUE(h().Get("Canvas/PopUps/NotEnoughCoinsPanel")->activeSelf());
  // The host's receiver survives from the game's first scene; the play scene alone has none.
  SceneManager::Get()
      .persistentScene()
      .AddRoot(std::make_unique<GameObject>("ClientIdeMessage"))
      ->AddComponent<ClientIdeMessage>();
  h().SetVideoPolicy(VideoPolicy::Grant);
  ASSERT_TRUE(h().Click("Canvas/PopUps/NotEnoughCoinsPanel/AnimationHolder/Body/ContentHolder/ButtonYes", &why)) << why;
  h().Frames(3);
  // The 200 left over plus the video's 800.
  EXPECT_EQ(h().store().GetInt("coins"), 1000);
  EXPECT_EQ(h().store().GetInt("BoostHints"), 1);
  EXPECT_EQ(h().store().GetInt("BoostMagnet"), 1);
  EXPECT_EQ(h().store().GetInt("BoostHappines"), 0);
}

TEST_F(PlayScene, ATappedTipPaysOnceThroughItsAnimationAndTheTimeButtonsReachTheClock) {
  Start(1, 40, 1000);
  ASSERT_TRUE(h().Call("LevelGenerator", "LevelGenerator.StartGameChange"));
  ASSERT_TRUE(h().Call("LevelGenerator", "LevelGenerator.StartGame"));
  h().Advance(1.6);
  ASSERT_TRUE(LevelGenerator::gameActive);
  ASSERT_GE(LevelGenerator::currentCharacter, 0);
  // The scene chooses the customer, so the expected tip is read from the character list instead of
  // being a fixed number.
  const int tip = CharacterParser::ListOfCharacters.at(static_cast<size_t>(LevelGenerator::currentCharacter)).maxTip;
  const int before = h().store().GetInt("coins");
  ASSERT_TRUE(h().Call("LevelGenerator", "LevelGenerator.CreateTip"));
  GameObject* tips = h().Get("Canvas/MainMenu/AnimationHolder/RestorantHolder/Tips");
  ASSERT_EQ(tips->children().size(), 1u);
  std::string why;
  ASSERT_TRUE(h().Click(tips->GetChild(0)->Path(), &why)) << why;
  // The coins are credited and the tip is removed by events in its animation, so the clip needs
  // time to run before either can be checked.
  h().Advance(1.5);
  EXPECT_TRUE(tips->children().empty());
  EXPECT_EQ(LevelGenerator::score, tip);
  EXPECT_EQ(h().store().GetInt("coins"), before + tip);

  ASSERT_TRUE(h().Click("Canvas/MainMenu/AnimationHolder/PowerUpsHolder/StopTimeImage", &why)) << why;
  EXPECT_TRUE(LevelGenerator::timeFreezeActive);
  EXPECT_EQ(h().store().GetInt("coins"), before + tip - 500);
  // Long enough for the freeze to run out by itself when no pause holds it.
  h().Advance(5.5);
  EXPECT_FALSE(LevelGenerator::timeFreezeActive);
}

}  // namespace
}  // namespace velmo::burgertest
