// The shipped play scene "GamePlay" through the in-process harness, shared by the tests that play it:
// one fresh boot per test, a level of world 1 loaded (tutorial passed) and, when asked, started past
// the level-start step; known orders set by hand; table buttons tapped through their bindings.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "burger/BurgerClasses.h"
#include "burger/play/GlobalVariables.h"
#include "burger/play/LevelGenerator.h"
#include "engine/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/burger/BurgerTestSupport.h"
#include "tests/support/Harness.h"

namespace velmo::burgertest {

class PlaySceneTest : public ::testing::Test {
 protected:
  void TearDown() override {
    harness_.reset();
    ResetBurgerState();
  }

  // Boots and loads "GamePlay" for `mode` and career `level`; the stored coins when `coins` >= 0.
  void Open(int mode, int level, int coins = -1) {
    ResetBurgerState();
    harness_ = std::make_unique<test::Harness>();
    GlobalVariables::GameplayMode = mode;
    GlobalVariables::numberOfWorldSelected = 1;
    GlobalVariables::tutorialPassed = true;
    h().store().SetInt("currentLevel", level);
    if (coins >= 0) h().store().SetInt("coins", coins);
    for (const auto& [key, value] : storedBeforeLoad) h().store().SetInt(key, value);
    ASSERT_TRUE(h().Load("GamePlay"));
    h().Frames(2);
    lg = FindInScenes("LevelGenerator")->GetComponent<LevelGenerator>();
    ASSERT_NE(lg, nullptr);
  }
  // The player starts the level; the level-start step (1.5 s) runs to its end.
  void Begin() {
    ASSERT_TRUE(h().Call("LevelGenerator", "LevelGenerator.StartGameChange"));
    ASSERT_TRUE(h().Call("LevelGenerator", "LevelGenerator.StartGame"));
    h().Advance(1.6);
  }

  // Replaces the current order with a known one, as GenerateNewOrder leaves an order.
  void SetOrder(std::vector<int> burger, std::vector<int> sides) {
    lg->ResetSideFood();
    lg->ingredientsList = burger;
    lg->numberofMainMealOrders = burger.empty() ? 0 : 1;
    lg->sideFoodOrders = lg->sideFoodOrdersBackUp = sides;
    lg->numberOfSideFoodOrders = static_cast<int>(sides.size());
    lg->ResetMainFood();
    lg->ResetSideFood();
    lg->mainFoodFoodChecked = burger.empty();
    lg->sideFoodChecked = sides.empty();
    lg->currentSideOrder = lg->mealPrice = 0;
  }

  static std::string PathOf(const std::string& name) {
    GameObject* g = FindInScenes(name);
    return g ? g->Path() : name;
  }
  bool TapIngredient(int n) { return h().Click(PathOf("Ingredient" + std::to_string(n) + "/ButtonImage")); }
  bool TapSide(int button) { return h().Click(PathOf("SideFood" + std::to_string(button + 1) + "/ButtonImage")); }
  static std::string Mark() { return FindInScenes("CorrectHolder/Mark")->GetComponent<Image>()->sprite().name; }
  static std::string TextOf(const std::string& name) { return FindInScenes(name)->GetComponent<Text>()->text(); }
  static std::string StateOf(const std::string& name) {
    return std::string(FindInScenes(name)->GetComponent<Animator>()->currentState());
  }

  test::Harness& h() { return *harness_; }
  std::unique_ptr<test::Harness> harness_;
  std::vector<std::pair<std::string, int>> storedBeforeLoad;  // written by Open before the scene loads
  LevelGenerator* lg = nullptr;
};

}  // namespace velmo::burgertest
