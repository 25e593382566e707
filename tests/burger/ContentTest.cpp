// The shipped burger content as the play code meets it: the scene "GamePlay" loaded through the real
// loader with every class registered, the templates it names, and the level and customer data files.
// The tables below are the objects, picture places and animation states the play code and the scene's
// buttons look up by name; a renamed or missing one fails here rather than as a warning in play.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "burger/BurgerClasses.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "tests/burger/BurgerTestSupport.h"
#include "tests/support/Files.h"
#include "tests/support/Harness.h"

namespace velmo::burgertest {
namespace {

namespace fs = std::filesystem;

// Compares what the play code expects with what is shipped, in three ways. Tables of names, child
// positions and animation states are checked against the loaded scene; short runs of the modes
// must leave no complaint in the log; and the names written in the play sources, found from the
// fixtures folder two levels up, are searched for in the scene. The scene tests share a fixture
// that boots a harness and loads the scene, while the level and customer files are parsed directly
// from the resources without it.
const fs::path kSource = fs::path(VELMO_FIXTURES).parent_path().parent_path();

// Boots the game as the driver does and loads the play scene; burger class-wide state is put back
// around it so the other burger tests start from the program's initial values.
class GamePlayContent : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before the boot, so the scene loads with the start values and not with a world or mode
    // left by an earlier test.
    ResetBurgerState();
    harness_ = std::make_unique<test::Harness>();
    ASSERT_TRUE(harness_->Load("GamePlay"));
  }
  void TearDown() override {
    // The harness goes first, so the scene's objects are gone before the class-wide fields are put
    // back.
    harness_.reset();
    ResetBurgerState();
  }
  test::Harness& h() { return *harness_; }

  // Warnings and errors of the log file since boot (the look-ups of the play code warn on a miss).
  std::vector<std::string> Complaints() const {
    // The whole file is read on each call and nothing is removed, so lines written while SetUp
    // loaded the scene count too.
    std::vector<std::string> out;
    std::istringstream file(test::ReadFile(Paths::LogFile()));
    for (std::string line; std::getline(file, line);)
      if (line.find(" [warn] ") != std::string::npos || line.find(" [error] ") != std::string::npos)
        out.push_back(line);
    return out;
  }

  std::unique_ptr<test::Harness> harness_;
};

template <class T>
bool Has(const GameObject* g) {
  // Accepts null, so an object that was not found fails the expectation instead of crashing the
  // test.
  return g && g->GetComponent<T>() != nullptr;
}

// A missing field or one that is not an array gives an empty list, which then fails the caller's
// count. An entry that is not a string keeps its place, so a list of one name and one null still
// counts two.
std::vector<std::string> Strings(const std::optional<nlohmann::json>& j) {
  std::vector<std::string> out;
  if (j && j->is_array())
    for (const auto& e : *j) out.push_back(e.is_string() ? e.get<std::string>() : std::string());
  return out;
}

// Object asks only that the thing exists; the other values also ask for that component on the
// object itself, not on a child.
enum class Needs { Object, Image, Text, Button, Animator };

struct NamedObject {
  const char* path;  // as the play code names it: the first step is found anywhere, the rest below it
  Needs needs;
};

// Every object the play code and its pop-ups reach by name in "GamePlay".
const NamedObject kNamedObjects[] = {
    {"LevelGenerator", Needs::Object},
    {"LevelsParser", Needs::Object},
    {"CharacterParser", Needs::Object},
    {"Canvas", Needs::Object},
    // scene dressing per world
    {"MainMenu/AnimationHolder/BG", Needs::Image},
    {"MainMenu/AnimationHolder/BG/BGBlur", Needs::Image},
    {"RestorantHolder", Needs::Image},
    {"Tray", Needs::Image},
    {"Plate", Needs::Image},
    {"TrayHolder/Plate", Needs::Animator},
    {"LeftLegImage", Needs::Image},
    {"RightLegImage", Needs::Image},
    {"TableHolderImage", Needs::Image},
    {"BurgerPosterImage", Needs::Image},
    {"TableHolder", Needs::Object},
    {"IngredientsHolder", Needs::Object},
    {"SideFoodsHolder", Needs::Object},
    // mode setup
    {"ChampionshipHolder", Needs::Object},
    {"PowerUpsHolder", Needs::Object},
    {"LevelTimerHolder", Needs::Object},
    {"HeaderHolder/GoalHolder", Needs::Animator},
    {"MainMenu/AnimationHolder/HeaderHolder/CoinHolderlHolder", Needs::Animator},
    {"HeaderHolder/CoinHolderlHolder", Needs::Animator},
    {"CustomerTimer", Needs::Animator},
    {"CustomerTimerBar", Needs::Image},
    {"CoinsText", Needs::Text},
    {"ButtonPause", Needs::Button},
    // orders, plates, marks
    {"MainMealOrder", Needs::Object},
    {"SideFoodOrder", Needs::Object},
    {"DeliveryHolder", Needs::Object},
    {"DeliverySideFoodHolder", Needs::Object},
    {"FoodDeliveryHolder", Needs::Animator},
    {"CorrectHolder", Needs::Animator},
    {"ReferenceImage/CorrectImage", Needs::Image},
    {"ReferenceImage/IncorrectImage", Needs::Image},
    {"CharacterHolder", Needs::Object},
    {"CharacterHolder/AnimationHolder", Needs::Animator},
    {"HeadBG/ParticlesHolder/SmokeParticleRight", Needs::Object},
    {"HeadBG/ParticlesHolder/SmokeParticleLeft", Needs::Object},
    {"SubmitHolder", Needs::Button},
    // level clock and time power-ups
    {"LevelTimer", Needs::Image},
    {"TimerText", Needs::Text},
    {"ClockHolder", Needs::Animator},
    {"ClockHolder/AnimationHolder/SmokeHolder/SmokeParticleMidle", Needs::Object},
    {"AddTimeSecHolder", Needs::Animator},
    {"AddTimeSecHolder/+10", Needs::Text},
    {"StopTimeImage", Needs::Button},
    {"AddTimeImage", Needs::Button},
    {"LockedAddTime", Needs::Object},
    {"IceHolderBg", Needs::Animator},
    {"IceHolderMainTimer", Needs::Animator},
    {"IceHolderCustomerTimer", Needs::Animator},
    // goal, tips
    {"GoalHolder", Needs::Animator},
    {"MainGoalText", Needs::Text},
    {"Canvas/MainMenu/AnimationHolder/RestorantHolder/Tips", Needs::Object},
    {"TipsTutorialHolder", Needs::Animator},
    {"TextHeaderGoalLevel", Needs::Text},
    {"StartGoalText", Needs::Text},
    {"NumberOfCoinsGoal", Needs::Text},
    {"CoinsHolder", Needs::Animator},
    {"PopUps/PopUpGoal/AnimationHolder/Body/ContentHolder/CoinsHolder/NumberOfCoinsGoal", Needs::Text},
    {"PopUps/PopUpGoal/AnimationHolder/Body/ContentHolder/PowerslHolder", Needs::Object},
    // pop-ups
    {"Canvas/PopUps/LoadingHolder", Needs::Animator},
    {"Canvas/PopUps/LoadingHolder/LoadingHolder/AnimationHolder", Needs::Animator},
    {"Canvas/PopUps/PopUpGoal", Needs::Animator},
    {"Canvas/PopUps/PopUpUnlocked", Needs::Animator},
    {"Canvas/PopUps/PopUpUnlocked/AnimationHolder/Body/HeaderHolder/TextHeader", Needs::Text},
    {"Canvas/PopUps/PopUpUnlocked/AnimationHolder/Body/ContentHolder/TextBG/TextMessage", Needs::Text},
    {"Canvas/PopUps/PopUpUnlocked/AnimationHolder/Body/ContentHolder/ItemBG/Item", Needs::Image},
    {"Canvas/PopUps/PopUpMessage", Needs::Animator},
    {"Canvas/PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader", Needs::Text},
    {"Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage", Needs::Text},
    {"Canvas/PopUps/PopUpPause", Needs::Animator},
    {"Canvas/PopUps/ShopHolder", Needs::Animator},
    {"Canvas/PopUps/NotEnoughCoinsPanel", Needs::Object},
    {"Canvas/PopUps/TimeAttackEndMenu", Needs::Animator},
    {"TimeAttackFinalText", Needs::Text},
    {"Canvas/PopUps/WinMenu", Needs::Animator},
    {"WinMenu/AnimationHolder/WinHolder/AnimationHolder/ButtonsHolder/ButtonNext", Needs::Button},
    {"WinMenu/AnimationHolder/WinHolder/AnimationHolder/ButtonsHolder/ButtonRestartBG", Needs::Object},
    {"WinMenu/AnimationHolder/WinHolder/AnimationHolder/ButtonsHolder/ButtonRestart", Needs::Button},
    {"WinHolder/AnimationHolder/SparklesMain", Needs::Object},
    {"IngredientsScoreWinText", Needs::Text},
    {"TipsScoreWinText", Needs::Text},
    {"GoalFinalWinText", Needs::Text},
    {"Star2Holder", Needs::Object},
    {"Star3Holder", Needs::Object},
    {"Canvas/PopUps/LoseMenu", Needs::Animator},
    {"IngredientsScoreLoseText", Needs::Text},
    {"TipsScoreLoseText", Needs::Text},
    {"GoalFinalLoseText", Needs::Text},
    // championship
    {"Canvas/PopUps/ChefChampionshipMenu", Needs::Animator},
    {"ChefChampionshipMenu/AnimationHolder/WaitingForJudgesHolder", Needs::Animator},
    {"ChefChampionshipMenu/AnimationHolder/ChampionshipLeaderBoard", Needs::Animator},
    {"FirstPlaceHolder/FoodHolder/DeliveryHolderPlace", Needs::Object},
    {"FirstPlaceHolder/FoodHolder/DeliverySideFoodHolderPlace", Needs::Object},
    {"SecondPlaceHolder/FoodHolder/DeliveryHolderPlace", Needs::Object},
    {"SecondPlaceHolder/FoodHolder/DeliverySideFoodHolderPlace", Needs::Object},
    {"ThirdPlaceHolder/FoodHolder/DeliveryHolderPlace", Needs::Object},
    {"ThirdPlaceHolder/FoodHolder/DeliverySideFoodHolderPlace", Needs::Object},
    {"Name1", Needs::Text},
    {"Name2", Needs::Text},
    {"Name3", Needs::Text},
};

TEST_F(GamePlayContent, EveryObjectThePlayCodeNamesIsThereWithWhatItIsUsedFor) {
  for (const NamedObject& n : kNamedObjects) {
    SCOPED_TRACE(n.path);
    GameObject* g = FindInScenes(n.path);
    // A missing object ends the test at once, while a missing component is only noted, so one run
    // can report several of those.
    ASSERT_NE(g, nullptr) << "missing";
    switch (n.needs) {
      case Needs::Object: break;
      case Needs::Image: EXPECT_TRUE(Has<Image>(g)) << "needs an Image"; break;
      case Needs::Text: EXPECT_TRUE(Has<Text>(g)) << "needs a Text"; break;
      case Needs::Button: EXPECT_TRUE(Has<Button>(g)) << "needs a Button"; break;
      case Needs::Animator: EXPECT_TRUE(Has<Animator>(g)) << "needs an Animator"; break;
    }
  }
  // The time text has an outline for the added / removed seconds' colours.
  EXPECT_TRUE(Has<Outline>(FindInScenes("AddTimeSecHolder/+10")));
  // The clock's text is its child 0; the right / wrong picture is the mark's child 1.
  GameObject* clock = FindInScenes("LevelTimer");
  ASSERT_NE(clock, nullptr);
  // The play code reaches these parts by position, so reordering children in the scene breaks them
  // even when the names stay the same.
  EXPECT_TRUE(Has<Text>(clock->GetChild(0)));
  EXPECT_TRUE(Has<Image>(FindInScenes("CorrectHolder")->GetChild(1)));
  // The angry customer's steam is children 0 and 1 of the particles holder.
  GameObject* steam = FindInScenes("HeadBG/ParticlesHolder");
  ASSERT_NE(steam, nullptr);
  // Names are compared here to prove the order: swapping the two would steam the wrong side
  // without any look-up failing.
  EXPECT_EQ(steam->GetChild(0)->name, "SmokeParticleRight");
  EXPECT_EQ(steam->GetChild(1)->name, "SmokeParticleLeft");
}

TEST_F(GamePlayContent, TheTableHasFourteenIngredientAndFourSideFoodButtonsOfTheSameShape) {
  // The counts match the picture lists per world checked further down, 14 ingredients and 4 side
  // foods, so button i has a picture i in each world.
  const std::pair<const char*, size_t> holders[] = {{"IngredientsHolder", 14}, {"SideFoodsHolder", 4}};
  for (auto [holder, count] : holders) {
    GameObject* g = FindInScenes(holder);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->children().size(), count) << holder;
    for (size_t i = 0; i < count; ++i) {
      SCOPED_TRACE(std::string(holder) + " child " + std::to_string(i));
      GameObject* button = g->GetChild(i);
      EXPECT_TRUE(Has<Image>(button)) << "the world's button background";
      // The wrong shake is asked of side food buttons as well, since both holders are held to the
      // same shape.
      EXPECT_TRUE(Has<Animator>(button) &&
                  button->GetComponent<Animator>()->HasState("IngredientChampionshipWrongIdle"));
      // The nesting counts: the button's child 0 is the picture, that picture's child 0 is the
      // hint, and the lock is child 1 of the button, not of the picture.
      GameObject* picture = button->GetChild(0);
      ASSERT_NE(picture, nullptr);
      EXPECT_TRUE(Has<Image>(picture) && Has<Button>(picture)) << "child 0 is the tappable picture";
      ASSERT_NE(picture->GetChild(0), nullptr) << "the hint marker";
      EXPECT_FALSE(picture->GetChild(0)->activeSelf()) << "hints start hidden";
      ASSERT_NE(button->GetChild(1), nullptr) << "the lock cover";
    }
  }
  // Nine table pieces (world 1 dresses 0-7, the others 0-8), each a picture.
  GameObject* table = FindInScenes("TableHolder");
  // At least nine, not exactly nine: further pieces do no harm, but a missing one would leave a
  // world's picture without a place.
  ASSERT_GE(table->children().size(), 9u);
  for (size_t i = 0; i < 9; ++i) EXPECT_TRUE(Has<Image>(table->GetChild(i)));
  // Start power-ups: picture (tappable), caption, lock and bought mark at children 0, 2, 3, 4.
  GameObject* powers = FindInScenes("PopUps/PopUpGoal/AnimationHolder/Body/ContentHolder/PowerslHolder");
  ASSERT_GE(powers->children().size(), 3u);
  // The three power-ups are used by position, both in the row and inside each entry. Five children
  // are required before child 4 is read.
  for (size_t i = 0; i < 3; ++i) {
    GameObject* p = powers->GetChild(i);
    ASSERT_GE(p->children().size(), 5u);
    EXPECT_TRUE(Has<Image>(p->GetChild(0)) && Has<Button>(p->GetChild(0)));
    EXPECT_TRUE(Has<Text>(p->GetChild(2)));
    EXPECT_FALSE(p->GetChild(4)->activeSelf()) << "not bought yet";
  }
}

TEST_F(GamePlayContent, EveryBurgerAndSideFoodPlaceIsAPictureThatCanArriveLeaveAndRest) {
  // A burger has ten places and the side foods four, on the order, on the plate and on the three
  // leaderboard cards alike. Equal rows let a plate be copied place by place: what lies in slot 3
  // of the delivery goes to slot 3 of the card.
  const std::pair<const char*, size_t> rows[] = {
      {"MainMealOrder", 10},
      {"SideFoodOrder", 4},
      {"DeliveryHolder", 10},
      {"DeliverySideFoodHolder", 4},
      {"FirstPlaceHolder/FoodHolder/DeliveryHolderPlace", 10},
      {"FirstPlaceHolder/FoodHolder/DeliverySideFoodHolderPlace", 4},
      {"SecondPlaceHolder/FoodHolder/DeliveryHolderPlace", 10},
      {"SecondPlaceHolder/FoodHolder/DeliverySideFoodHolderPlace", 4},
      {"ThirdPlaceHolder/FoodHolder/DeliveryHolderPlace", 10},
      {"ThirdPlaceHolder/FoodHolder/DeliverySideFoodHolderPlace", 4},
  };
  for (auto [path, count] : rows) {
    GameObject* row = FindInScenes(path);
    ASSERT_NE(row, nullptr) << path;
    // Exact on purpose: a missing slot would cut off tall burgers, and an extra one would not be
    // covered by code that counts to ten or four.
    ASSERT_EQ(row->children().size(), count) << path;
    for (const auto& slot : row->children()) {
      SCOPED_TRACE(std::string(path) + "/" + slot->name);
      EXPECT_TRUE(Has<Image>(slot.get()));
      const Animator* a = slot->GetComponent<Animator>();
      ASSERT_NE(a, nullptr);
      // "New State" is the resting state, which a slot needs as much as the two moves so that it
      // can be cleared for the next order.
      for (const char* state : {"IgredientArrival", "IgredientDeparting", "New State"})
        EXPECT_TRUE(a->HasState(state)) << state;
    }
  }
}

TEST_F(GamePlayContent, EveryAnimationStateThePlayCodeStartsExists) {
  // States are started by name, so the spelling has to match letter for letter, odd forms such as
  // "IgredientArrival" and "CharacterIArriving" included. Correcting one on only one side would
  // stop that animation.
  const std::pair<const char*, std::vector<const char*>> states[] = {
      {"Plate", {"IgredientArrival", "IgredientDeparting"}},
      {"CorrectHolder", {"CorrectArrival"}},
      {"FoodDeliveryHolder", {"TrayArriving", "TrayDeparting"}},
      {"SubmitHolder", {"SubmitPulsing"}},
      {"ClockHolder", {"ClockIdle", "ClockLastTenSecondsAndEnd"}},
      {"AddTimeSecHolder", {"AddTime"}},
      {"CharacterHolder/AnimationHolder",
       {"CharacterIArriving", "CharacterIdle", "CharacterNervous", "CharacterMad", "CharacterHappyDeparting",
        "CharacterMadDeparting"}},
      {"Canvas/PopUps/LoadingHolder/LoadingHolder/AnimationHolder",
       {"LoadingGameplayDeparting", "LoadingGameplayArriving"}},
      {"GoalHolder", {"GoalReach"}},
      {"TipsTutorialHolder", {"TipsTutorialArriving", "TipsTutorialDeparting"}},
      {"CoinsHolder", {"NotEnoughCoins"}},
      {"HeaderHolder/CoinHolderlHolder", {"NotEnoughCoins"}},
      {"CustomerTimer", {"CustomerTimerIdle"}},
      {"IceHolderBg", {"IceArriving", "IceDeparting"}},
      {"IceHolderMainTimer", {"IceArriving", "IceDeparting"}},
      {"IceHolderCustomerTimer", {"IceArriving", "IceDeparting"}},
      {"ChefChampionshipMenu/AnimationHolder/WaitingForJudgesHolder",
       {"WaitingForJudgesArriving", "WaitingForJudgesDeparting"}},
      {"ChefChampionshipMenu/AnimationHolder/ChampionshipLeaderBoard", {"ChampionshipLeaderBoardArriving"}},
  };
  for (const auto& [path, names] : states) {
    GameObject* g = FindInScenes(path);
    ASSERT_NE(g, nullptr) << path;
    const Animator* a = g->GetComponent<Animator>();
    // Stops here when there is no animator, because the state checks below read through this
    // pointer.
    ASSERT_NE(a, nullptr) << path;
    for (const char* s : names) EXPECT_TRUE(a->HasState(s)) << path << ": " << s;
  }
}

TEST_F(GamePlayContent, EveryPopUpOpensAndClosesThroughItsIsOpenParameter) {
  for (const char* name :
       {"PopUpGoal", "PopUpUnlocked", "PopUpMessage", "PopUpPause", "ShopHolder", "NotEnoughCoinsPanel", "WinMenu",
        "LoseMenu", "TimeAttackEndMenu", "ChefChampionshipMenu", "LoadingHolder"}) {
    SCOPED_TRACE(name);
    GameObject* g = FindInScenes(std::string("Canvas/PopUps/") + name);
    ASSERT_NE(g, nullptr);
    const Animator* a = g->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    // A pop-up is driven by one true or false parameter, and the animator ties each value to a
    // state.
    const auto b = std::find_if(a->bools.begin(), a->bools.end(), [](const AnimBool& x) { return x.name == "IsOpen"; });
    // Has to hold before b is read below; the end of the list is not an entry.
    ASSERT_NE(b, a->bools.end());
    // Both directions are needed: without the state for false a pop-up could open but not close
    // again.
    EXPECT_TRUE(a->HasState(b->onTrue) && a->HasState(b->onFalse));
    // Only the loading cover is up when the scene starts; every other pop-up waits to be opened.
    EXPECT_EQ(g->activeSelf(), std::string(name) == "LoadingHolder");
  }
}

TEST_F(GamePlayContent, TheTipTemplateAndTheTutorialArrowLoad) {
  // The template's name is taken from the scene's own field, so the test follows the scene if it
  // is pointed at another tip.
  const auto field = h().Field("LevelGenerator", "LevelGenerator.tipsTemplate");
  ASSERT_TRUE(field && field->is_string());
  const std::string tip = field->get<std::string>();
  const GameObject* proto = Resources::LoadTemplate(tip);
  // The template is only inspected, not placed in the scene, so its parts are reached from the
  // returned object and not through a scene search.
  ASSERT_NE(proto, nullptr);
  EXPECT_TRUE(Has<Button>(proto)) << "a tip is tapped to collect it";
  // The button sits on the tip itself, but the movement belongs to its child 0, which also holds
  // the coin piles.
  const GameObject* anim = proto->GetChild(0);
  ASSERT_NE(anim, nullptr);
  const Animator* a = anim->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  // There are two ways to collect a tip, a full and a short one, beside arriving and leaving
  // unclaimed.
  for (const char* s : {"TipsArriving", "TipsCollected", "TipsCollectedShort", "TipsDeparting"})
    EXPECT_TRUE(a->HasState(s)) << s;
  // Exactly four, because a pile is chosen by its position and an added child would shift the
  // meaning of the others.
  ASSERT_EQ(anim->children().size(), 4u) << "coin piles 0..3";
  EXPECT_TRUE(anim->GetChild(0)->activeSelf()) << "the smallest pile always shows";
  EXPECT_NE(Resources::LoadTemplate("ArrowTips"), nullptr);
}

TEST_F(GamePlayContent, EachWorldBringsItsOwnPicturesInTheCountsTheLevelGeneratorTakes) {
  struct PerWorld {
    const char* fields[3];  // worlds 1, 2, 3
    size_t count;
  };
  // One row per kind of picture, with its field in the three worlds and the length each list must
  // have. Order inside the lists matters to the play code but is not visible here; only the counts
  // and the names are checked.
  const PerWorld perWorld[] = {
      {{"WorldOneSprites", "WorldTwoSprites", "WorldThreeSprites"}, 10},
      {{"IngredientWorld1ReferenceSprites", "IngredientWorld2ReferenceSprites", "IngredientWorld3ReferenceSprites"},
       14},
      {{"IngredientOnTableWorld1ReferenceSprites", "IngredientOnTableWorld2ReferenceSprites",
        "IngredientOnTableWorld3ReferenceSprites"},
       14},
      {{"SideFoodSpritesWorld1", "SideFoodSpritesWorld2", "SideFoodSpritesWorld3"}, 4},
      {{"UnlockedSpritesWorld1", "UnlockedSpritesWorld2", "UnlockedSpritesWorld3"}, 18},
  };
  for (const PerWorld& kind : perWorld) {
    // Started anew for each kind, so repeats are caught inside a world and between the three
    // worlds, but not between kinds. For table ingredients that means 3 times 14, or 42 different
    // names.
    std::set<std::string> seen;
    for (const char* field : kind.fields) {
      SCOPED_TRACE(field);
      const auto pics = Strings(h().Field("LevelGenerator", std::string("LevelGenerator.") + field));
      // The count comes first: an empty list would otherwise pass the loop below without checking
      // a single picture.
      ASSERT_EQ(pics.size(), kind.count);
      for (const std::string& p : pics) {
        EXPECT_TRUE(Resources::PictureExists(p)) << p;
        // Unlock pictures of the power-ups are the same in every world; everything else is the world's.
        if (!p.starts_with("burger_power_")) {
          // insert reports false when the name is already there, which happens if a list of world
          // 2 still carries a picture of world 1.
          EXPECT_TRUE(seen.insert(p).second) << p << " is used twice";
        }
      }
    }
  }
}

constexpr const char* kFigure = "Canvas/MainMenu/AnimationHolder/CharacterHolder";

TEST_F(GamePlayContent, TheFigureHasTwentyOneLooksOfTwentyFivePicturesAndAllFortyThreeSlots) {
  const auto looks = h().Field(kFigure, "CharacterChanger.ListOfCharacters");
  // The value is an optional, so it is tested before it is used as an array.
  ASSERT_TRUE(looks && looks->is_array());
  ASSERT_EQ(looks->size(), 21u);
  // Filled across the looks, unlike a set per look, so that a picture can be traced back to the
  // look that used it first.
  std::map<std::string, size_t> owner;  // picture -> the look that uses it
  for (size_t n = 0; n < looks->size(); ++n) {
    const auto& look = (*looks)[n];
    // The same 25 parts the registry writes for a look; a part left out of the scene file would
    // show up as a smaller count.
    ASSERT_EQ(look.size(), 25u) << "look " << n;
    for (const auto& [part, pic] : look.items()) {
      ASSERT_TRUE(pic.is_string()) << "look " << n << " " << part << " is empty";
      const std::string name = pic.get<std::string>();
      EXPECT_TRUE(Resources::PictureExists(name)) << name;
      // A new look rewrites every slot: no picture of one look may remain under the next.
      const auto [it, fresh] = owner.emplace(name, n);
      // emplace keeps the first owner. A picture used twice inside look 3 passes, because the
      // owner is still 3; the same picture met again in look 8 fails, as 3 is not 8.
      EXPECT_TRUE(fresh || it->second == n) << name << " is shared by looks " << it->second << " and " << n;
    }
  }
  const auto slots = h().Field(kFigure, "CharacterChanger.CharacterReferences");
  ASSERT_TRUE(slots && slots->is_object());
  // One entry for each slot field of the changer, including those that repeat a picture.
  ASSERT_EQ(slots->size(), 43u);
  std::set<std::string> paths;
  for (const auto& [slot, path] : slots->items()) {
    ASSERT_TRUE(path.is_string()) << slot << " has no image";
    // Two slots on one image would overwrite each other, and the last one written would hide the
    // first, so the 43 paths have to differ.
    EXPECT_TRUE(paths.insert(path.get<std::string>()).second) << slot << " shares its image";
  }
}

TEST_F(GamePlayContent, EveryModeAndWorldStartsAndPlaysItsFirstSecondsFindingEverythingItLooksFor) {
  struct Case {
    int mode, world, level;
  };
  // Career in each world (level 54: every side food and ingredient in play), Time Attack, championship.
  const Case cases[] = {{1, 1, 54}, {1, 2, 1}, {1, 0, 30}, {2, 1, 1}, {0, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", world code " + std::to_string(c.world));
    // Mode, world and level are set before the load, because the scene dresses itself for them as
    // it starts.
    GlobalVariables::GameplayMode = c.mode;
    GlobalVariables::numberOfWorldSelected = c.world;
    h().store().SetInt("currentLevel", c.level);
    // Loads over the previous run in the same harness, so the log gathers the complaints of the
    // five runs and is read once at the end.
    ASSERT_TRUE(h().Load("GamePlay"));
    // A second's worth of frames lets the scene finish its own start before the game is started by
    // hand.
    h().Frames(60);
    ASSERT_TRUE(h().Call("LevelGenerator", "LevelGenerator.StartGame"));
    h().Advance(4);
    // The championship serves no customers, so only the other modes are asked for new orders.
    if (c.mode != 0)
      for (int i = 0; i < 5; ++i) {
        // Five orders half a second apart bring in several customers and plates, and with them
        // look-ups that the first order alone may not reach.
        ASSERT_TRUE(h().Call("LevelGenerator", "LevelGenerator.GenerateNewOrder"));
        h().Advance(0.5);
      }
    // Leaving through the restart also runs the closing look-ups, such as the loading cover's
    // animation.
    ASSERT_TRUE(h().Call("LevelGenerator", "LevelGenerator.StartLoadingSceneFromGameplay", "restart"));
    h().Advance(1);
  }
  // A missing object or state is a warning naming it; the menu scene's services are absent here.
  std::vector<std::string> complaints;
  // A line is dropped when it mentions either name anywhere, so a new warning that contains one of
  // them is not seen by this test.
  for (const std::string& line : Complaints())
    if (line.find("SoundManager") == std::string::npos && line.find("GlobalVariables") == std::string::npos)
      complaints.push_back(line);
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(complaints.empty()) << complaints.front();
}

// The paths and states written in the play code itself, so that a new look-up cannot miss the scene.
TEST_F(GamePlayContent, EveryPathAndStateWrittenInThePlayCodeIsInTheScene) {
  // Catches a quoted text that directly follows the bracket of a look-up helper. Paths put
  // together at run time, or passed through a variable, are not found this way. A new helper has
  // to be added to this list to be covered.
  const std::regex lookup(
      R"re((?:Find|FindOrWarn|FindInScenes|FindInScenesOrWarn|Component<\w+>|SetImage|SetText|Hide|Show)\("([^"]+)")re");
  // Takes the name from a PlayState call with something before it, or from a Play call on an
  // object: PlayState(clock, "ClockIdle") gives ClockIdle. The first part may not cross a
  // semicolon, so a match cannot run on into the next statement, and names may hold only letters
  // and spaces.
  const std::regex play(R"re((?:PlayState\([^;]*?,\s*|(?:->|\.)Play\()"([A-Za-z][A-Za-z ]*)"\))re");
  // Sets, so a name written in many places is checked and reported once.
  std::set<std::string> paths, states;
  for (const auto& entry : fs::directory_iterator(kSource / "burger" / "play")) {
    // Only source files directly in the play folder are read; headers and subfolders are passed
    // over.
    if (entry.path().extension() != ".cpp") continue;
    const std::string code = test::ReadFile(entry.path());
    // A text that ends in a slash is just the start of a path, completed by code such as "Holder/"
    // plus a number, and could not be found as it stands.
    for (std::sregex_iterator m(code.begin(), code.end(), lookup), end; m != end; ++m)
      if (std::string p = (*m)[1]; !p.ends_with("/")) paths.insert(p);
    for (std::sregex_iterator m(code.begin(), code.end(), play), end; m != end; ++m) states.insert((*m)[1]);
  }
  // Without this the test would pass on an empty set, for instance after a renamed helper, and
  // check nothing.
  ASSERT_FALSE(paths.empty()) << "no look-ups found: has the play code's look-up helper changed its name?";
  for (const std::string& p : paths) EXPECT_NE(FindInScenes(p), nullptr) << p;
  // Every state some animator of the scene (or of the tip template) has.
  std::set<std::string> known;
  // A plain stack walks the whole tree, inactive objects included, since pop-ups and other hidden
  // parts own many of the states.
  std::vector<const GameObject*> stack;
  for (Scene* s : SceneManager::Get().loadedScenes())
    for (GameObject* root : s->Roots()) stack.push_back(root);
  // Tips are not part of the scene when it loads, so their states would be missing from the set
  // without the template.
  if (const GameObject* tip = Resources::LoadTemplate("Burger/Tip")) stack.push_back(tip);
  while (!stack.empty()) {
    const GameObject* g = stack.back();
    stack.pop_back();
    if (const Animator* a = g->GetComponent<Animator>())
      for (const AnimState& st : a->states) known.insert(st.name);
    // Borrowed pointers only: scene and template keep their objects while the walk runs.
    for (const auto& c : g->children()) stack.push_back(c.get());
  }
  // Shows that the name exists on some animator, not that it is on the right one; the table of
  // states above ties names to objects.
  for (const std::string& s : states) EXPECT_TRUE(known.count(s)) << "no animator has the state \"" << s << "\"";
}

// --- data files

struct LevelRecord {
  // item is the number of the unlock picture; 0 means the level unlocks nothing. A missing number
  // or element in the file also reads as 0.
  int number = 0, goal = 0, item = 0;
  // Title and message alternate, so index 4 is the title of world 3 and index 5 its message.
  std::string texts[6];  // title and message of worlds 1, 2, 3
};

std::vector<LevelRecord> ReadLevels(const std::string& resource) {
  std::vector<LevelRecord> out;
  pugi::xml_document doc;
  const auto text = Resources::LoadText(resource);
  // Text that is missing or cannot be parsed gives an empty list, which the caller's count of 60
  // turns into a failure.
  if (!text || !doc.load_string(text->c_str())) return out;
  // The order here fixes the order in LevelRecord::texts.
  static const char* kTexts[] = {"unlockedTitleWorld1",   "unlockedMessageWorld1", "unlockedTitleWorld2",
                                 "unlockedMessageWorld2", "unlockedTitleWorld3",   "unlockedMessageWorld3"};
  // Nodes come in file order, which lets the caller compare a level's number with its position.
  for (const auto& node : doc.select_nodes("/xml/level")) {
    const pugi::xml_node n = node.node();
    LevelRecord r;
    r.number = n.attribute("number").as_int();
    r.goal = n.child("goal").text().as_int();
    r.item = n.child("unlockedItem").text().as_int();
    for (int i = 0; i < 6; ++i) r.texts[i] = n.child(kTexts[i]).text().as_string();
    out.push_back(r);
  }
  return out;
}

bool HasCjk(const std::string& s) {
  // Any UTF-8 lead byte of the CJK blocks (U+3000..U+9FFF are E3..E9).
  return std::any_of(s.begin(), s.end(), [](char c) {
    // A plain char may be signed, and then 0xE4 would be -28 and miss the range.
    const auto u = static_cast<unsigned char>(c);
    // One such byte is enough: U+4E00 is E4 B8 80. Following bytes of a character lie between 80
    // and BF, so accented Latin letters (C3 and on) or curly quotes (E2) are not mistaken for it.
    return u >= 0xE3 && u <= 0xE9;
  });
}

TEST(BurgerData, SixtyLevelsWithRisingGoalsAndOneUnlockTextPerWorldInBothLanguages) {
  const auto en = ReadLevels("Levels/Levels");
  const auto zh = ReadLevels("Levels/LevelsCH");
  // Both sizes are settled before the loop, which reads the two lists by the same index.
  ASSERT_EQ(en.size(), 60u);
  ASSERT_EQ(zh.size(), 60u);
  // Starting from 0 makes the first unlock found number 1.
  int lastItem = 0, lastGoal = 0;
  for (size_t i = 0; i < 60; ++i) {
    SCOPED_TRACE("level " + std::to_string(i + 1));
    const LevelRecord& e = en[i];
    const LevelRecord& z = zh[i];
    EXPECT_EQ(e.number, static_cast<int>(i) + 1);
    EXPECT_EQ(z.number, e.number);
    EXPECT_EQ(z.goal, e.goal) << "the languages share the goals";
    EXPECT_EQ(z.item, e.item) << "the languages share the unlocks";
    EXPECT_GT(e.goal, 0);
    // Equal goals pass; only a drop fails. With 300 before it, 300 is fine and 290 is not.
    EXPECT_GE(e.goal, lastGoal) << "a later level never asks for less";
    lastGoal = e.goal;
    // Levels without an unlock are left out of the number and text checks below, and lastItem
    // keeps its value over the gap.
    if (e.item == 0) continue;
    // Unlock numbers count up by one through the unlock pictures (18 per world).
    EXPECT_EQ(e.item, lastItem + 1);
    EXPECT_LE(e.item, 18);
    lastItem = e.item;
    for (int t = 0; t < 6; ++t) {
      EXPECT_FALSE(e.texts[t].empty());
      // Checked in both directions, so a text left untranslated and a translated text in the
      // English file are both found.
      EXPECT_TRUE(HasCjk(z.texts[t])) << z.texts[t];
      EXPECT_FALSE(HasCjk(e.texts[t])) << e.texts[t];
    }
  }
  // Steps of one that end at 18 mean that 18 of the 60 levels unlock something and the other 42 do
  // not.
  EXPECT_EQ(lastItem, 18) << "every unlock picture is announced once";
}

TEST(BurgerData, SevenCustomerKindsWithTheSameTipsInBothLanguages) {
  // One list per language, kept after the loop so that the two can be compared as a whole.
  std::vector<std::vector<int>> tips;
  for (const char* file : {"Characters/Characters", "Characters/CharactersCH"}) {
    SCOPED_TRACE(file);
    pugi::xml_document doc;
    const auto text = Resources::LoadText(file);
    // The order inside the condition matters: the text is tested before it is read.
    ASSERT_TRUE(text && doc.load_string(text->c_str()));
    std::vector<int> t;
    for (const auto& node : doc.select_nodes("/xml/character")) {
      EXPECT_FALSE(std::string(node.node().attribute("name").as_string()).empty());
      EXPECT_EQ(node.node().child("patience").text().as_int(), 12) << "the patience bar gives every customer 12 s";
      // A missing tip reads as 0 and would then be caught by the order or by the lower limit
      // below.
      t.push_back(node.node().child("maxtip").text().as_int());
    }
    // Must hold before front and back are read, which an empty list does not allow.
    ASSERT_EQ(t.size(), 7u);
    // Equal neighbours pass. As the list is sorted, its first entry is the smallest tip and its
    // last the biggest, so the two checks below speak for the whole list.
    EXPECT_TRUE(std::is_sorted(t.begin(), t.end())) << "later kinds tip more";
    EXPECT_GT(t.front(), 0);
    EXPECT_GT(t.back(), 20) << "the biggest tip shows the third coin pile";
    tips.push_back(t);
  }
  // Compares the seven values in order. A fatal failure in the loop leaves the test earlier, so
  // both lists are there by now.
  EXPECT_EQ(tips[0], tips[1]);
}

}  // namespace
}  // namespace velmo::burgertest
