// Level setup and orders on a small play scene built in code: the career tables, seeded order draws,
// the customer kinds and looks, world dressing and leaving the play scene.
#include <map>
#include <set>

#include "burger/play/CharacterChanger.h"
#include "engine/Animator.h"
#include "engine/Random.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/burger/BurgerTestSupport.h"

namespace velmo::burgertest {
namespace {

// The parent takes ownership of the new object; the pointer returned is only for wiring it up.
// Returning it lets calls nest, so Add(Add(r, "Canvas"), "PopUps") builds a path from the outside
// in.
GameObject* Add(GameObject* parent, const std::string& name) {
  return parent->AddChild(std::make_unique<GameObject>(name));
}

// Names run from prefix0 to prefix(n-1), so a sprite's name tells a test both the list it came
// from and its index. Ingredients count from 1 and lists from 0: ingredient 4 in world 1 is
// "ing1_3".
std::vector<SpriteRef> Pictures(const std::string& prefix, int n) {
  std::vector<SpriteRef> v;
  for (int i = 0; i < n; ++i) v.push_back({prefix + std::to_string(i)});
  return v;
}

// Each test that needs a scene calls BuildPlayScene itself, with the mode and level it wants. The
// pointers below stay null until then and are set anew by each build, so a test that builds again
// after Runtime::Reset must not keep old ones.
class LevelGeneratorTest : public BurgerTest {
 protected:
  LevelGenerator* lg = nullptr;
  GameObject* loading = nullptr;
  AudioSource* music = nullptr;

  // The objects the level code touches; `mode` and `level` as the menus leave them.
  void BuildPlayScene(int mode, int level, int world = 1) {
    // Mode, world, level and coins go in before the root is added, because the dressing and the
    // setup run inside this function and work from them. Setting them after the call would be too
    // late for that scene.
    GlobalVariables::GameplayMode = mode;
    GlobalVariables::numberOfWorldSelected = world;
    Store::Get().SetInt("currentLevel", level);
    Store::Get().SetInt("coins", 321);
    auto root = std::make_unique<GameObject>("Root");
    GameObject* r = root.get();
    for (auto [holder, count] : {std::pair{"IngredientsHolder", 14}, std::pair{"SideFoodsHolder", 4}}) {
      GameObject* h = Add(r, holder);
      for (int i = 0; i < count; ++i) {
        GameObject* b = Add(h, std::string(holder) + std::to_string(i));
        // Child order matters here: the picture is child 0 and the lock is child 1, and the tests
        // reach them by index. The picture starts grey and not interactable, and the hint starts
        // off, so opening a button or showing a hint is visible as a change.
        b->AddComponent<Image>();
        GameObject* pic = Add(b, "Picture");
        pic->AddComponent<Image>()->setColor({0.5f, 0.5f, 0.5f, 1});
        pic->AddComponent<Button>()->setInteractable(false);
        Add(pic, "Hint")->SetActive(false);
        Add(b, "Lock");
      }
    }
    // The slot counts are the largest order the rules allow: ten burger layers and four side
    // foods. The delivery holders mirror the order boards slot for slot.
    for (auto [holder, count] : {std::pair{"MainMealOrder", 10}, std::pair{"SideFoodOrder", 4},
                                 std::pair{"DeliveryHolder", 10}, std::pair{"DeliverySideFoodHolder", 4}}) {
      GameObject* h = Add(r, holder);
      for (int i = 0; i < count; ++i) {
        GameObject* s = Add(h, "Slot" + std::to_string(i));
        s->AddComponent<Image>();
        s->AddComponent<Animator>()->AddState("New State");
      }
    }
    GameObject* mm = Add(Add(r, "MainMenu"), "AnimationHolder");
    Add(Add(mm, "BG"), "BGBlur")->AddComponent<Image>();
    mm->Find("BG")->AddComponent<Image>();
    for (const char* n :
         {"RestorantHolder", "Tray", "LeftLegImage", "RightLegImage", "TableHolderImage", "BurgerPosterImage"})
      Add(r, n)->AddComponent<Image>();
    GameObject* plate = Add(r, "Plate");
    plate->AddComponent<Image>();
    plate->AddComponent<Animator>()->AddState("IgredientDeparting");
    GameObject* table = Add(r, "TableHolder");
    // The ten parts start without a sprite, so a test can tell how many the dressing reached: nine
    // for world code 0, leaving T9 blank, and eight for world 1, leaving T8 and T9 blank.
    for (int i = 0; i < 10; ++i) Add(table, "T" + std::to_string(i))->AddComponent<Image>();
    GameObject* character = Add(r, "CharacterHolder");
    auto* changer = character->AddComponent<CharacterChanger>();
    // Seven customer kinds with three looks each make 21. Kind k owns looks 3k to 3k + 2, so kind
    // 2 is drawn from head6, head7 and head8, and the head's sprite name gives the look away.
    for (int look = 0; look < 21; ++look) {
      CharacterChanger::CharacterStruct s;
      s.head = {"head" + std::to_string(look)};
      changer->ListOfCharacters.push_back(s);
    }
    GameObject* headSlot = Add(character, "Head");
    changer->CharacterReferences.head = headSlot->AddComponent<Image>();
    Add(character, "AnimationHolder")->AddComponent<Animator>()->AddState("CharacterIArriving");
    GameObject* tray = Add(r, "FoodDeliveryHolder");
    auto* trayAnim = tray->AddComponent<Animator>();
    trayAnim->AddState("Idle");  // the first state is the default one
    trayAnim->AddState("TrayArriving");
    // Half scale is a deliberate wrong start: the championship test expects 1, which only the
    // setup can have written.
    tray->setLocalScale({0.5f, 0.5f, 1});
    Add(r, "ClockHolder")->AddComponent<Animator>()->AddState("ClockIdle");
    Add(r, "CoinsText")->AddComponent<Text>();
    Add(r, "ButtonPause")->AddComponent<Button>()->setInteractable(false);
    for (const char* n : {"ChampionshipHolder", "PowerUpsHolder", "LevelTimerHolder", "CustomerTimer"}) Add(r, n);
    // Two nested objects share the name LoadingHolder, and `loading` is the outer one. It starts
    // inactive so that leaving the play scene can be seen to switch it on.
    loading = Add(Add(Add(r, "Canvas"), "PopUps"), "LoadingHolder");
    loading->SetActive(false);
    auto* anim = Add(Add(loading, "LoadingHolder"), "AnimationHolder")->AddComponent<Animator>();
    anim->AddState("LoadingGameplayDeparting");
    anim->AddState("LoadingGameplayArriving");
    GameObject* sound = Add(r, "Sound");
    auto* sm = sound->AddComponent<SoundManager>();
    music = sound->AddComponent<AudioSource>();
    // Playing on awake would start the music with the scene; the leaving test starts it by hand,
    // so that it knows what is playing before the call.
    music->setPlayOnAwake(false);
    music->setClip({"gameplay", 60});
    sm->gameplayMusic = music;

    GameObject* holder = Add(r, "LevelGenerator");
    lg = holder->AddComponent<LevelGenerator>();
    // The lists must be filled before AddRoot, since the dressing reads them there. Only worlds 1
    // and 3 get pictures, with different prefixes, so a sprite taken from the wrong world's list
    // shows up by name.
    lg->WorldOneSprites = Pictures("w1_", 10);
    lg->WorldThreeSprites = Pictures("w3_", 10);
    lg->IngredientWorld1ReferenceSprites = Pictures("ing1_", 14);
    lg->IngredientWorld3ReferenceSprites = Pictures("ing3_", 14);
    lg->SideFoodSpritesWorld1 = Pictures("side1_", 4);
    lg->SideFoodSpritesWorld3 = Pictures("side3_", 4);
    lg->IngredientOnTableWorld1ReferenceSprites = Pictures("table1_", 14);
    lg->IngredientOnTableWorld3ReferenceSprites = Pictures("table3_", 14);
    lg->empty = {"blank"};
    AddRoot(std::move(root));  // Awake: the dressing
    Frames(1);                 // Start: the setup
  }
  static GameObject* At(const std::string& path) { return FindInScenes(path); }
  static Image* ImageAt(const std::string& path) { return At(path)->GetComponent<Image>(); }
};

TEST_F(LevelGeneratorTest, CareerTablesChangeAtTheirBoundaries) {
  struct Case {
    int level, ingredientsPerOrder, kinds, unlocked, sideFoods;
  };
  // Rows sit on and next to the levels where a value steps. The order length grows by one at 10,
  // 20, 30, 40 and 50, the customer kinds at 5, 15, 25, 35 and 45. Side foods open at 6, 46, 50
  // and 54, which is why 45 and 46 are both listed.
  const Case cases[] = {
      {1, 5, 2, 5, 0},    {4, 5, 2, 5, 0},    {5, 5, 3, 5, 0},    {6, 5, 3, 5, 1},   {9, 5, 3, 5, 1},
      {10, 6, 3, 6, 1},   {13, 6, 3, 6, 1},   {14, 6, 3, 7, 1},   {15, 6, 4, 7, 1},  {19, 6, 4, 8, 1},
      {20, 7, 4, 8, 1},   {22, 7, 4, 9, 1},   {25, 7, 5, 9, 1},   {26, 7, 5, 10, 1}, {30, 8, 5, 11, 1},
      {34, 8, 5, 12, 1},  {35, 8, 6, 12, 1},  {38, 8, 6, 13, 1},  {40, 9, 6, 13, 1}, {41, 9, 6, 13, 1},
      {42, 9, 6, 14, 1},  {45, 9, 7, 14, 1},  {46, 9, 7, 14, 2},  {49, 9, 7, 14, 2}, {50, 10, 7, 14, 3},
      {53, 10, 7, 14, 3}, {54, 10, 7, 14, 4}, {60, 10, 7, 14, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const auto p = LevelGenerator::CareerParametersFor(c.level);
    EXPECT_EQ(p.maxNumberOfIngredientsPerOrder, c.ingredientsPerOrder);
    EXPECT_EQ(p.maxNumberOfCharachters, c.kinds);
    EXPECT_EQ(p.numberOfUnlockedIngredients, c.unlocked);
    EXPECT_EQ(p.numberOfUnlockedSideFoods, c.sideFoods);
  }
}

TEST_F(LevelGeneratorTest, CareerSetupOpensTheLevelsButtonsAndShowsTheCoins) {
  BuildPlayScene(1, 14);
  EXPECT_EQ(GlobalVariables::numberOfUnlockedIngredients, 7);
  EXPECT_EQ(lg->maxNumberOfSideFoodOrders, 1);
  // Level 14 opens seven ingredients, which are indexes 0 to 6. For those the lock is hidden and
  // the picture's red goes from the grey 0.5 to 1; from index 7 on both stay as built.
  for (int i = 0; i < 14; ++i) {
    GameObject* b = At("IngredientsHolder")->GetChild(i);
    EXPECT_EQ(b->GetChild(1)->activeSelf(), i >= 7) << "lock of ingredient " << i + 1;
    EXPECT_EQ(b->GetChild(0)->GetComponent<Image>()->color().r, i < 7 ? 1.f : 0.5f);
  }
  EXPECT_FALSE(At("SideFoodsHolder")->GetChild(0)->GetChild(1)->activeSelf());
  EXPECT_TRUE(At("SideFoodsHolder")->GetChild(1)->GetChild(1)->activeSelf());
  EXPECT_FALSE(At("ChampionshipHolder")->activeSelf());
  EXPECT_EQ(At("CoinsText")->GetComponent<Text>()->text(), "321");
  EXPECT_EQ(At("Canvas/PopUps/LoadingHolder/LoadingHolder/AnimationHolder")->GetComponent<Animator>()->currentState(),
            "LoadingGameplayDeparting");
  EXPECT_TRUE(LevelGenerator::tipsTutorial);
  EXPECT_FALSE(LevelGenerator::tutorial);
}

TEST_F(LevelGeneratorTest, WorldCodeZeroDressesTheSceneWithTheThirdWorld) {
  BuildPlayScene(1, 3, 0);
  EXPECT_EQ(ImageAt("MainMenu/AnimationHolder/BG")->sprite().name, "w3_0");
  EXPECT_EQ(ImageAt("MainMenu/AnimationHolder/BG/BGBlur")->sprite().name, "w3_1");
  EXPECT_EQ(ImageAt("Plate")->sprite().name, "w3_4");
  EXPECT_EQ(ImageAt("RightLegImage")->sprite().name, "w3_5");
  EXPECT_EQ(ImageAt("IngredientsHolder/IngredientsHolder3")->sprite().name, "w3_8");
  EXPECT_EQ(ImageAt("IngredientsHolder/IngredientsHolder3/Picture")->sprite().name, "table3_3");
  EXPECT_EQ(ImageAt("SideFoodsHolder/SideFoodsHolder2/Picture")->sprite().name, "side3_2");
  // T8 is the ninth part, so a sprite here and none on T9 pins the count at exactly nine.
  EXPECT_EQ(ImageAt("TableHolder/T8")->sprite().name, "w3_9") << "worlds 2 and 3 dress nine table parts";
  EXPECT_TRUE(ImageAt("TableHolder/T9")->sprite().empty());
  EXPECT_EQ(lg->IngredientsSprites, Pictures("ing3_", 14));
}

TEST_F(LevelGeneratorTest, TheTutorialRunsOnlyOnWorldOneLevelOneUntilPassed) {
  BuildPlayScene(1, 1, 1);
  EXPECT_TRUE(LevelGenerator::tutorial);
  EXPECT_FALSE(LevelGenerator::tipsTutorial);
  EXPECT_TRUE(ImageAt("TableHolder/T9")->sprite().empty()) << "world 1 dresses eight table parts";
  EXPECT_TRUE(ImageAt("TableHolder/T8")->sprite().empty());
  Runtime::Get().Reset();
  // The flag goes in between the reset and the second build, because the setup decides during the
  // build whether the tutorial runs. Mode, level and world are the same as before, so the flag is
  // the only reason for the different result.
  GlobalVariables::tutorialPassed = true;
  BuildPlayScene(1, 1, 1);
  EXPECT_FALSE(LevelGenerator::tutorial);
}

// Every order the generator draws, checked against the ordering rules, over many seeds.
TEST_F(LevelGeneratorTest, SeededOrdersKeepEveryOrderingRule) {
  struct Case {
    int mode, level;
  };
  // The cases span the limits: level 1 has no side foods, level 6 has one, level 30 has part of
  // the ingredients open, level 54 has everything, and Time Attack has everything but no
  // customers.
  const Case cases[] = {{1, 1}, {1, 6}, {1, 30}, {1, 54}, {2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.level));
    Runtime::Get().Reset();
    // Seeding after the reset and before the build makes each case draw the same orders on every
    // run, so a failure can be repeated. Level 30, for example, uses seed 1030.
    Random::Seed(1000u + static_cast<unsigned>(c.level));
    BuildPlayScene(c.mode, c.level);
    const int N = GlobalVariables::numberOfUnlockedIngredients;
    const int maxSides = GlobalVariables::numberOfUnlockedSideFoods;
    const int maxIngredients = lg->maxNumberOfIngredientsPerOrder;
    int lastKind = -1;
    // -1 stands for no order yet. Starting at 0 would make the check below count a burgerless
    // order before the first one.
    int lastBurger = -1;
    std::map<int, int> lastLook;
    std::set<int> lengths, sideCounts;
    for (int order = 0; order < 600; ++order) {
      lg->GenerateNewOrder();
      const auto& burger = lg->ingredientsList;
      if (order == 0) {
        EXPECT_EQ(lg->numberofMainMealOrders, 1) << "the first order is a burger";
        EXPECT_TRUE(lg->sideFoodOrders.empty());
      }
      EXPECT_FALSE(lg->numberofMainMealOrders == 0 && lastBurger == 0) << "two burgerless orders in a row";
      lastBurger = lg->numberofMainMealOrders;
      if (lg->numberofMainMealOrders == 1) {
        ASSERT_GE(burger.size(), 3u);
        ASSERT_LE(static_cast<int>(burger.size()), maxIngredients);
        lengths.insert(static_cast<int>(burger.size()));
        EXPECT_EQ(burger.front(), 1);
        EXPECT_EQ(burger.back(), 2);
        // The layer under the top bun must be a real filling. A 1 may come back further down, so
        // {1, 4, 1, 3, 2} keeps the rules while {1, 3, 1, 2} breaks them. With the minimum of
        // three layers, the shortest burger is 1, one filling, 2.
        EXPECT_GE(burger[burger.size() - 2], 3);
        for (size_t i = 0; i < burger.size(); ++i) {
          EXPECT_GE(burger[i], 1);
          EXPECT_LE(burger[i], N);
          if (i + 1 < burger.size()) {
            EXPECT_NE(burger[i], 2) << "2 only closes the burger";
          }
          if (i > 0) {
            EXPECT_NE(burger[i], burger[i - 1]) << "an ingredient follows itself";
          }
          EXPECT_EQ(ImageAt("MainMealOrder/Slot" + std::to_string(i))->sprite().name,
                    "ing1_" + std::to_string(burger[i] - 1));
        }
        EXPECT_FALSE(lg->mainFoodFoodChecked);
      } else {
        // An order without a burger has that half marked done from the start, so its side foods
        // alone can complete it. The side food flag below works the same way for an order without
        // side foods.
        EXPECT_TRUE(burger.empty());
        EXPECT_TRUE(lg->mainFoodFoodChecked);
      }
      // A set drops duplicates, so a smaller size than the list's means that a side food was drawn
      // twice.
      std::set<int> sides(lg->sideFoodOrders.begin(), lg->sideFoodOrders.end());
      EXPECT_EQ(sides.size(), lg->sideFoodOrders.size()) << "a side food ordered twice";
      EXPECT_LE(static_cast<int>(sides.size()), maxSides);
      sideCounts.insert(static_cast<int>(sides.size()));
      for (int s : sides) {
        EXPECT_GE(s, 1);
        EXPECT_LE(s, maxSides);
        // A side food is shown in the slot of its own number, not in the order it was drawn: side
        // food 3 appears in slot 2 even when it is the only one.
        EXPECT_EQ(ImageAt("SideFoodOrder/Slot" + std::to_string(s - 1))->sprite().name,
                  "side1_" + std::to_string(s - 1));
      }
      EXPECT_EQ(lg->sideFoodOrdersBackUp, lg->sideFoodOrders);
      EXPECT_EQ(lg->sideFoodChecked, sides.empty());
      if (c.mode == 1) {
        const int kind = LevelGenerator::currentCharacter;
        EXPECT_GE(kind, 0);
        EXPECT_LT(kind, lg->maxNumberOfCharachters);
        EXPECT_NE(kind, lastKind) << "the same customer kind twice in a row";
        lastKind = kind;
        // The order picks the customer's kind and NewCharacter then draws a look of that kind, so
        // it has to come after GenerateNewOrder. The look drawn is read back from the kind's own
        // last-look field.
        lg->NewCharacter();
        const int* lasts[] = {&lg->character1RandomLast, &lg->character2RandomLast, &lg->character3RandomLast,
                              &lg->character4RandomLast, &lg->character5RandomLast, &lg->character6RandomLast,
                              &lg->character7RandomLast};
        const int drawn = *lasts[kind];
        EXPECT_GE(drawn, 3 * kind);
        EXPECT_LE(drawn, 3 * kind + 2);
        // Looks are compared per kind, since other kinds come in between. The first customer of a
        // kind has no earlier look to differ from.
        if (lastLook.count(kind)) {
          EXPECT_NE(drawn, lastLook[kind]) << "a kind's look repeated";
        }
        lastLook[kind] = drawn;
        EXPECT_EQ(ImageAt("CharacterHolder/Head")->sprite().name, "head" + std::to_string(drawn));
      } else {
        EXPECT_EQ(LevelGenerator::currentCharacter, -1) << "no customer in the Time Attack";
      }
    }
    // The draws reach the whole range, not just a corner of it.
    EXPECT_EQ(*lengths.begin(), 3);
    EXPECT_EQ(*lengths.rbegin(), maxIngredients);
    // No side food at all is one of the counts, hence the extra one: with four open, the sizes 0,
    // 1, 2, 3 and 4 must each have come up.
    EXPECT_EQ(static_cast<int>(sideCounts.size()), maxSides + 1);
  }
}

TEST_F(LevelGeneratorTest, TimeAttackSetupHidesThePatienceBarAndOpensEverything) {
  BuildPlayScene(2, 3);
  EXPECT_TRUE(LevelGenerator::gameStarted);
  EXPECT_FALSE(At("CustomerTimer")->activeSelf());
  EXPECT_FALSE(At("ChampionshipHolder")->activeSelf());
  // The stored level plays no part here: these are the full ingredient, side food and order
  // limits, although the scene was built with level 3, and the career gives only five ingredients
  // and no side foods at levels 1 and 4.
  EXPECT_EQ(GlobalVariables::numberOfUnlockedIngredients, 14);
  EXPECT_EQ(lg->maxNumberOfSideFoodOrders, 4);
  EXPECT_EQ(lg->maxNumberOfIngredientsPerOrder, 10);
}

TEST_F(LevelGeneratorTest, ChampionshipSetupHidesTheClockAndParksTheTray) {
  BuildPlayScene(0, 3);
  EXPECT_TRUE(Logged("Chef Championship MODE"));
  EXPECT_FALSE(At("PowerUpsHolder")->activeSelf());
  EXPECT_FALSE(At("LevelTimerHolder")->activeSelf());
  GameObject* tray = At("FoodDeliveryHolder");
  EXPECT_FALSE(tray->GetComponent<Animator>()->enabled());
  EXPECT_EQ(tray->localScale().x, 1);
  EXPECT_EQ(tray->anchoredPosition().x, -190);
  EXPECT_EQ(tray->anchoredPosition().y, 236);
  EXPECT_TRUE(At("ChampionshipHolder")->activeSelf());
  EXPECT_FALSE(lg->MainMealOrder) << "no order boards in the championship";
}

TEST_F(LevelGeneratorTest, HintsMarkTheFirstItemOfEachOrder) {
  BuildPlayScene(1, 1, 1);  // the tutorial level shows hints
  ASSERT_TRUE(lg->HintsShown());
  lg->GenerateNewOrder();
  // The first order is a burger and a burger starts with ingredient 1, so whatever is drawn, the
  // first hint belongs on button 0.
  EXPECT_TRUE(At("IngredientsHolder/IngredientsHolder0/Picture/Hint")->activeSelf());
}

TEST_F(LevelGeneratorTest, LeavingPlayStoresWhereToGoNext) {
  struct Case {
    std::string msg;
    int level, sceneToLoad, mode, world;
    bool musicStops;
  };
  // Starting from level 7, "next" moves on to level 8. "Home" goes back to scene 0 and puts mode
  // and world back to 1, though the scene was built with 2 for both. "restart" and an unknown
  // message both keep everything.
  const Case cases[] = {
      {"next", 8, 1, 1, 2, false},
      {"Home", 7, 0, 1, 1, true},
      {"restart", 7, 1, 2, 2, false},
      {"anything", 7, 1, 2, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg);
    Runtime::Get().Reset();
    BuildPlayScene(c.msg == "next" ? 1 : 2, 7, 2);
    Store::Get().SetInt("SceneToLoad", 1);
    music->Play();
    LevelGenerator::score = 55;
    // Everything is switched on first, so the checks after the call can see each value being
    // cleared.
    LevelGenerator::gameActive = LevelGenerator::hintsPowerActive = LevelGenerator::isMadCustomer = true;
    LevelGenerator::videoChampWatched = true;
    lg->StartLoadingSceneFromGameplay(c.msg);
    EXPECT_EQ(Store::Get().GetInt("currentLevel"), c.level);
    EXPECT_EQ(Store::Get().GetInt("SceneToLoad"), c.sceneToLoad);
    EXPECT_EQ(GlobalVariables::GameplayMode, c.mode);
    EXPECT_EQ(GlobalVariables::numberOfWorldSelected, c.world);
    EXPECT_EQ(music->isPlaying(), !c.musicStops);
    // The watched-video mark shares the music's fate, so one column of the table serves both:
    // going Home clears it and the other messages keep it.
    EXPECT_EQ(LevelGenerator::videoChampWatched, !c.musicStops);
    EXPECT_EQ(LevelGenerator::score, 0);
    EXPECT_FALSE(LevelGenerator::gameActive);
    EXPECT_FALSE(LevelGenerator::hintsPowerActive);
    EXPECT_FALSE(LevelGenerator::isMadCustomer);
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_EQ(loading->Find("LoadingHolder/AnimationHolder")->GetComponent<Animator>()->currentState(),
              "LoadingGameplayArriving");
  }
}

}  // namespace
}  // namespace velmo::burgertest
