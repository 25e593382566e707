// The table's taps of LevelGenerator: each tap is checked against the current order (career and Time
// Attack) or put on the free championship plate, and the order is served on its last right item
// (scoring and tips live beside this file, in LevelGeneratorScoring.cpp).
#include <algorithm>

#include "burger/menus/SoundManager.h"
#include "burger/play/CustomerTimer.h"
#include "burger/play/GlobalVariables.h"
#include "burger/play/LevelGenerator.h"
#include "burger/play/LevelTimer.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneQuery.h"
#include "engine/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "host/AdShow.h"
#include "hub/Assists.h"

namespace velmo {
namespace {

constexpr const char* kWho = "LevelGenerator";
constexpr int kFirstSideCode = 20;  // championship code of side-food button 0

constexpr SceneQuery kScene{kWho};

}  // namespace

void LevelGenerator::LogInteraction() {
  Log::Info("maxNumberOfSideFoodOrders " + std::to_string(maxNumberOfSideFoodOrders));
  Log::Info("GlobalVariables.numberOfUnlockedIngredients " +
            std::to_string(GlobalVariables::numberOfUnlockedIngredients));
}

void LevelGenerator::EnableInteraction() {
  LogInteraction();
  if (timeIsUp) return;  // after 00:00 the table stays shut until the scene is left
  SetOpenButtonsTappable(true);
}

void LevelGenerator::DisableInteraction() {
  LogInteraction();
  SetOpenButtonsTappable(false);
}

void LevelGenerator::ActivateHints() {
  StartCoroutine(
      [](LevelGenerator* self) -> Task {
        co_await WaitForSeconds{0.35};  // game time
        if (GameObject* g = self->IngredientsHolder.get()) g->SetActive(true);
      }(this),
      "ActivateHints");
}

void LevelGenerator::HideHints() {
  StartCoroutine(
      [](LevelGenerator* self) -> Task {
        co_await WaitForSeconds{0.35};  // game time
        if (GameObject* g = self->IngredientsHolder.get()) g->SetActive(false);
      }(this),
      "HideHints");
}

void LevelGenerator::ClickedIngredient(int n) {
  AdShow::AdInGame();
  if (n < 1 || n > kIngredientButtons) {
    Log::Warn(std::string(kWho) + ": ingredient " + std::to_string(n) + " is not on the table (1..14); tap ignored");
    return;
  }
  if (GlobalVariables::GameplayMode == BurgerMode::kChampionship) {
    ChampionshipIngredient(n);
    return;
  }
  const bool expected = !mainFoodFoodChecked && currentIndexOfIngredient >= 0 &&
                        static_cast<size_t>(currentIndexOfIngredient) < ingredientsList.size() &&
                        ingredientsList[static_cast<size_t>(currentIndexOfIngredient)] == n;
  if (!expected) {
    if (!LetGo("ingredient " + std::to_string(n))) WrongTap(true);
    return;
  }
  if (SoundManager* s = SoundManager::Instance()) s->Play_Ingredient();
  if (currentIndexOfIngredient == 0) kScene.PlayState(kScene.Find("Plate"), "IgredientArrival");
  GameObject* slot = Child(DeliveryHolder, currentIndexOfIngredient);
  kScene.SetImage(slot, Pic(IngredientsSprites, n - 1, "IngredientsSprites"));
  kScene.PlayState(slot, "IgredientArrival");
  ++currentIndexOfIngredient;
  ++mealPrice;
  if (static_cast<size_t>(currentIndexOfIngredient) >= ingredientsList.size()) {
    mainFoodFoodChecked = true;
    ShowHint(IngredientButton(n - 1), false);
    if (sideFoodChecked) ServeOrder();
  } else if (HintsShown()) {
    ShowHint(IngredientButton(n - 1), false);
    ShowHint(IngredientButton(ingredientsList[static_cast<size_t>(currentIndexOfIngredient)] - 1), true);
  }
}

void LevelGenerator::ClickedSideFood(int i) {
  AdShow::AdInGame();
  if (i < 0 || i >= kSideFoodButtons) {
    Log::Warn(std::string(kWho) + ": side-food button " + std::to_string(i) +
              " is not on the table (0..3); tap ignored");
    return;
  }
  if (GlobalVariables::GameplayMode == BurgerMode::kChampionship) {
    ChampionshipSideFood(i);
    return;
  }
  const auto it = std::find(sideFoodOrders.begin(), sideFoodOrders.end(), i + 1);
  if (it == sideFoodOrders.end()) {
    if (!LetGo("side food " + std::to_string(i + 1))) WrongTap(false);
    return;
  }
  sideFoodOrders.erase(it);
  GameObject* slot = Child(DeliverySideFoodHolder, i);
  kScene.SetImage(slot, Pic(SideFoodSprites, i, "SideFoodSprites"));
  kScene.PlayState(slot, "IgredientArrival");
  if (SoundManager* s = SoundManager::Instance()) s->Play_Ingredient();
  ShowHint(SideFoodButton(i), false);
  ++currentSideOrder;
  ++mealPrice;
  if (currentSideOrder == numberOfSideFoodOrders) {
    sideFoodChecked = true;
    if (mainFoodFoodChecked) ServeOrder();
  } else if (HintsShown() && !sideFoodOrders.empty()) {
    ShowHint(SideFoodButton(sideFoodOrders.front() - 1), true);
  }
}

bool LevelGenerator::LetGo(const std::string& what) {
  if (!customerAway || GlobalVariables::GameplayMode != BurgerMode::kCareer) return false;
  Log::Info(std::string(kWho) + ": " + what + " tapped while no customer is at the counter; not a mistake");
  return true;
}

void LevelGenerator::CustomerLeftAngry() {
  customerAway = true;
  DisableInteraction();  // the next order opens the table again (GenerateNewOrder)
}

// A wrong tap: the clock's penalty in the Time Attack, the wrong mark, and the order back to its start
// (the customer keeps waiting with the same order).
void LevelGenerator::WrongTap(bool onIngredient) {
  if (Assists::NoWrongTaps()) {
    Log::Info(std::string(kWho) + ": a wrong tap is ignored (the \"no wrong taps\" assist is on)");
    return;
  }
  if (GlobalVariables::GameplayMode == BurgerMode::kTimeAttack)
    if (auto* timer = kScene.Component<LevelTimer>("LevelTimer")) timer->AddOrRemoveTime(-2);
  mealPrice = 0;
  kScene.SetImage(Child(CorrectHolder, 1), incorrectSprite);
  if (SoundManager* s = SoundManager::Instance()) s->Play_WrongIngredient();
  kScene.PlayState(CorrectHolder.get(), "CorrectArrival");
  currentSideOrder = 0;
  if (numberofMainMealOrders == 1) {
    // A wrong ingredient takes the expected one's marker down; after a wrong side food it stays lit.
    if (onIngredient && !mainFoodFoodChecked && static_cast<size_t>(currentIndexOfIngredient) < ingredientsList.size())
      ShowHint(IngredientButton(ingredientsList[static_cast<size_t>(currentIndexOfIngredient)] - 1), false);
    ResetMainFood();  // lights ingredient 1's marker again when hints are shown
  }
  if (numberOfSideFoodOrders > 0) ResetSideFood();
}

void LevelGenerator::ServeOrder() {
  kScene.SetImage(Child(CorrectHolder, 1), correctSprite);
  kScene.PlayState(CorrectHolder.get(), "CorrectArrival");
  AddPointsToScore(mealPrice);

  const int mode = GlobalVariables::GameplayMode;
  if (mode == BurgerMode::kCareer) {
    customerAway = true;
    ShowTutorialCaption(false);  // the first order served: the player has it
    CustomerTimer* patience = kScene.Component<CustomerTimer>("CustomerTimerBar");
    if (patience) patience->StopCustomerTimer();
    if (SoundManager* s = SoundManager::Instance()) {
      s->Play_CustomerHappyDeparting();
      s->Stop_CustomerMad();
    }
    if (Animator* a = characterAnimation.get()) a->Play("CharacterHappyDeparting");
    if (patience) patience->ResetCustomerTimer();
    CreateTip();
  } else if (mode == BurgerMode::kTimeAttack) {
    if (auto* timer = kScene.Component<LevelTimer>("LevelTimer")) timer->AddOrRemoveTime(2);
  }
  DisableInteraction();
  Invoke(
      1.0, [this] { GenerateNewOrder(); }, "GenerateNewOrder");
  kScene.PlayState(FoodDeliveryHolder.get(), "TrayDeparting");
}

void LevelGenerator::ChampionshipIngredient(int n) {
  if (championshipEndOrder) {
    kScene.PlayState(kScene.Find("SubmitHolder"), "SubmitPulsing");
    return;
  }
  // The only layer an empty plate takes is the bottom bun (1); the tenth layer can only close it (2).
  const int required = championshipMainOrderIndex == 0 ? 1 : championshipMainOrderIndex >= kBurgerSlots - 1 ? 2 : 0;
  if (required != 0 && n != required) {
    if (SoundManager* s = SoundManager::Instance()) s->Play_WrongIngredient();
    kScene.PlayState(IngredientButton(required - 1), "IngredientChampionshipWrongIdle");
    return;
  }
  championshipallMealsOrder.push_back(n);
  if (championshipMainOrderIndex == 0) kScene.PlayState(kScene.Find("TrayHolder/Plate"), "IgredientArrival");
  GameObject* slot = Child(DeliveryHolder, championshipMainOrderIndex);
  ++championshipMainOrderIndex;
  if (SoundManager* s = SoundManager::Instance()) s->Play_Ingredient();
  kScene.SetImage(slot, Pic(IngredientsSprites, n - 1, "IngredientsSprites"));
  kScene.PlayState(slot, "IgredientArrival");
  if (n == 2 && championshipMainOrderIndex > 1) championshipEndOrder = true;
}

void LevelGenerator::ChampionshipSideFood(int i) {
  const int code = kFirstSideCode + i;
  if (std::find(championshipallMealsOrder.begin(), championshipallMealsOrder.end(), code) !=
      championshipallMealsOrder.end())
    return;  // each side food at most once
  championshipallMealsOrder.push_back(code);
  ++championshipSideOrderIndex;
  GameObject* slot = Child(DeliverySideFoodHolder, i);
  kScene.SetImage(slot, Pic(SideFoodSprites, i, "SideFoodSprites"));
  kScene.PlayState(slot, "IgredientArrival");
  if (SoundManager* s = SoundManager::Instance()) s->Play_SideFood();
}

void LevelGenerator::UndoMeal() {
  if (championshipallMealsOrder.empty()) return;
  // One take-back at a time: a second tap within the 0.15 s would blank the wrong slot and drop an
  // item whose picture stays on the plate.
  if (IsCoroutineRunning("UndoMeal")) return;
  StartCoroutine(UndoLast(), "UndoMeal");
}

Task LevelGenerator::UndoLast() {
  const int code = championshipallMealsOrder.back();
  GameObject* slot = nullptr;
  if (code < 15) {
    championshipEndOrder = false;
    slot = Child(DeliveryHolder, championshipMainOrderIndex - 1);
  } else if (code >= kFirstSideCode && code < kFirstSideCode + kSideFoodButtons) {
    slot = Child(DeliverySideFoodHolder, code - kFirstSideCode);
  } else {
    co_return;
  }
  Handle<GameObject> held = slot;
  kScene.PlayState(slot, "IgredientDeparting");
  co_await WaitForSeconds{0.15};  // game time
  kScene.SetImage(held.get(), empty);
  if (!championshipallMealsOrder.empty()) championshipallMealsOrder.pop_back();
  if (code < 15) championshipMainOrderIndex = std::max(0, championshipMainOrderIndex - 1);
  else championshipSideOrderIndex = std::max(0, championshipSideOrderIndex - 1);
}

}  // namespace velmo
