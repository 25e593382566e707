/*
 * Dresses the play scene for the chosen world, sets the limits of the level and mode, and draws
 * the orders to be rebuilt. Dress runs on waking and finds the button holders and picture lists
 * that Setup and the order code then index. LevelStart makes the first order, waits, and then
 * opens play; GenerateNewOrder clears the last order before MainMealOrded and SideMealOrder fill
 * the new one. World, mode and unlocked counts are shared through GlobalVariables, while the level
 * number and coins come from the store. StartLoadingSceneFromGameplay resets the class-wide state
 * on the way out, because it outlives the scene.
 */
#include "burger/play/LevelGenerator.h"

#include <algorithm>
#include <cctype>

#include "burger/BurgerKeys.h"
#include "burger/menus/MenuManager.h"
#include "burger/menus/SoundManager.h"
#include "burger/play/AnimEvents.h"
#include "burger/play/CharacterChanger.h"
#include "burger/play/CustomerTimer.h"
#include "burger/play/GlobalVariables.h"
#include "burger/play/LevelTimer.h"
#include "engine/Animator.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneQuery.h"
#include "engine/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/AdShow.h"

namespace velmo {

// Hands the class builder the members in four kinds: fields, members, statics and operations. The
// macros take the identifiers themselves, so odd spellings such as allPosiblleSideFoodOrders have
// to match the declarations.
void LevelGenerator::Describe(ClassBuilder<LevelGenerator>& c) {
  c.VELMO_FIELD(WorldOneSprites)
      .VELMO_FIELD(WorldTwoSprites)
      .VELMO_FIELD(WorldThreeSprites)
      .VELMO_FIELD(IngredientsSprites)
      .VELMO_FIELD(SideFoodSprites)
      .VELMO_FIELD(IngredientWorld1ReferenceSprites)
      .VELMO_FIELD(IngredientWorld2ReferenceSprites)
      .VELMO_FIELD(IngredientWorld3ReferenceSprites)
      .VELMO_FIELD(SideFoodSpritesWorld1)
      .VELMO_FIELD(SideFoodSpritesWorld2)
      .VELMO_FIELD(SideFoodSpritesWorld3)
      .VELMO_FIELD(IngredientOnTableWorld1ReferenceSprites)
      .VELMO_FIELD(IngredientOnTableWorld2ReferenceSprites)
      .VELMO_FIELD(IngredientOnTableWorld3ReferenceSprites)
      .VELMO_FIELD(UnlockedSpritesWorld1)
      .VELMO_FIELD(UnlockedSpritesWorld2)
      .VELMO_FIELD(UnlockedSpritesWorld3)
      .VELMO_FIELD(empty)
      .VELMO_FIELD(tipsTemplate)
      .VELMO_FIELD(NotEnoughCoinsPanel)
      .VELMO_FIELD(hintPowerPrice)
      .VELMO_FIELD(tipsMasterPowerPrice)
      .VELMO_FIELD(happyTimePowerPrice)
      .VELMO_FIELD(tipsPositions)
      .VELMO_FIELD(firstOrder)
      .VELMO_FIELD(lastNumberofMainMealOrders)
      .VELMO_FIELD(lastIngredient)
      .VELMO_FIELD(character1RandomLast)
      .VELMO_FIELD(character2RandomLast)
      .VELMO_FIELD(character3RandomLast)
      .VELMO_FIELD(character4RandomLast)
      .VELMO_FIELD(character5RandomLast)
      .VELMO_FIELD(character6RandomLast)
      .VELMO_FIELD(character7RandomLast)
      .VELMO_FIELD(girlNames)
      .VELMO_FIELD(boyNames)
      .VELMO_MEMBER(ingredientsList)
      .VELMO_MEMBER(sideFoodOrders)
      .VELMO_MEMBER(sideFoodOrdersBackUp)
      .VELMO_MEMBER(allPosiblleSideFoodOrders)
      .VELMO_MEMBER(numberofMainMealOrders)
      .VELMO_MEMBER(numberOfSideFoodOrders)
      .VELMO_MEMBER(maxNumberOfIngredientsPerOrder)
      .VELMO_MEMBER(maxNumberOfCharachters)
      .VELMO_MEMBER(maxNumberOfSideFoodOrders)
      .VELMO_MEMBER(numberOfIngredientsForMainMeal)
      .VELMO_MEMBER(currentIndexOfIngredient)
      .VELMO_MEMBER(currentSideOrder)
      .VELMO_MEMBER(mealPrice)
      .VELMO_MEMBER(mainFoodFoodChecked)
      .VELMO_MEMBER(sideFoodChecked)
      .VELMO_MEMBER(timeIsUp)
      .VELMO_MEMBER(characterAnimation)
      .VELMO_MEMBER(CharacterHolder)
      .VELMO_MEMBER(MainMealOrder)
      .VELMO_MEMBER(SideFoodOrder)
      .VELMO_MEMBER(DeliveryHolder)
      .VELMO_MEMBER(DeliverySideFoodHolder)
      .VELMO_MEMBER(FoodDeliveryHolder)
      .VELMO_MEMBER(CorrectHolder)
      .VELMO_MEMBER(IngredientsHolder)
      .VELMO_MEMBER(SideFoodsHolder)
      .VELMO_MEMBER(correctSprite)
      .VELMO_MEMBER(incorrectSprite)
      .VELMO_MEMBER(unlockTitleText)
      .VELMO_MEMBER(unlockMessageText)
      .VELMO_MEMBER(unlockItemImage)
      .VELMO_STATIC(score)
      .VELMO_STATIC(tipsEarningsFinal)
      .VELMO_STATIC(mealEarningFinal)
      .VELMO_STATIC(currentCharacter)
      .VELMO_STATIC(lastCharacter)
      .VELMO_STATIC(gameActive)
      .VELMO_STATIC(gameStarted)
      .VELMO_STATIC(customerActive)
      .VELMO_STATIC(winGame)
      .VELMO_STATIC(hintsPowerActive)
      .VELMO_STATIC(tipsMasterPowerActive)
      .VELMO_STATIC(happyTimePowerActive)
      .VELMO_STATIC(timeFreezeActive)
      .VELMO_STATIC(timeVideoWatched)
      .VELMO_STATIC(videoChampAvailable)
      .VELMO_STATIC(videoChampWatched)
      .VELMO_STATIC(numberOfTips)
      .VELMO_STATIC(isMadCustomer)
      .VELMO_STATIC(tutorial)
      .VELMO_STATIC(tipsTutorial)
      .VELMO_STATIC(tipsTutorialShowing)
      .VELMO_OP(StartGame)
      .VELMO_OP(StartGameChange)
      .VELMO_OP(adshow110)
      .VELMO_OP(GenerateNewOrder)
      .VELMO_OP(MainMealOrded)
      .VELMO_OP(SideMealOrder)
      .VELMO_OP(NewCharacter)
      .VELMO_OP(ResetMainFood)
      .VELMO_OP(ResetSideFood)
      .VELMO_OP(FoodDeliveryStart)
      .VELMO_OP(StartLoadingSceneFromGameplay)
      .VELMO_MEMBER(championshipallMealsOrder)
      .VELMO_MEMBER(championshipMainOrderIndex)
      .VELMO_MEMBER(championshipSideOrderIndex)
      .VELMO_MEMBER(championshipEndOrder)
      .VELMO_OP(ClickedIngredient)
      .VELMO_OP(ClickedSideFood)
      .VELMO_OP(UndoMeal)
      .VELMO_OP(EnableInteraction)
      .VELMO_OP(DisableInteraction)
      .VELMO_OP(ActivateHints)
      .VELMO_OP(HideHints)
      .VELMO_MEMBER(championshipSubmitted)
      .VELMO_MEMBER(championshipPlace)
      .VELMO_OP(SubmitMeal)
      .VELMO_OP(CloseWatchVideoReview)
      .VELMO_OP(GenerateLeaderBoardFood)
      .VELMO_OP(GetRandomName)
      .VELMO_OP(AddPointsToScore)
      .VELMO_OP(CreateTip)
      .VELMO_OP(SetGoalPopUp)
      .VELMO_OP(ActivateHintPowerUp)
      .VELMO_OP(ActivateTipMasterPowerUp)
      .VELMO_OP(ActivateHappyTimePowerUp)
      .VELMO_OP(BuyStartPowerUp)
      .VELMO_OP(ShowVideoReward)
      .VELMO_OP(No);
}

namespace {

constexpr const char* kWho = "LevelGenerator";
constexpr SceneQuery kScene{kWho};

void Hide(std::string_view path) {
  if (GameObject* g = kScene.Find(path)) g->SetActive(false);
}

// Uniform draw from lo..hi leaving out `avoid`: the same as drawing again until accepted, but it
// always ends (a range holding only avoided values falls back to a plain draw, with a log line).
int DrawAvoiding(int lo, int hi, std::initializer_list<int> avoid, const char* what) {
  // Collects the allowed values first and then draws once, so each has the same chance. For 3..5
  // avoiding {2, 4} the list is 3, 5; a value to avoid that lies outside the range has no effect.
  std::vector<int> allowed;
  for (int v = lo; v <= hi; ++v)
    if (std::find(avoid.begin(), avoid.end(), v) == avoid.end()) allowed.push_back(v);
  if (allowed.empty()) {
    Log::Warn(std::string(kWho) + ": no " + what + " left to draw in " + std::to_string(lo) + ".." +
              std::to_string(hi) + "; repeating one");
    // Reached for example with 3..3 avoiding 3: the result is 3 again, so callers must accept a
    // repeat in this case.
    return Random::Int(lo, hi);
  }
  return allowed[static_cast<size_t>(Random::Int(0, static_cast<int>(allowed.size()) - 1))];
}

}  // namespace

// Depends on the level number alone, so a level has the same limits on each visit. Level 27, for
// example, gives up to 7 ingredients per burger, 5 customer kinds, 6 + 17 / 4 = 10 unlocked
// ingredients and 1 side food.
LevelGenerator::CareerParameters LevelGenerator::CareerParametersFor(int L) {
  CareerParameters p;
  p.maxNumberOfIngredientsPerOrder = L <= 9 ? 5 : L <= 19 ? 6 : L <= 29 ? 7 : L <= 39 ? 8 : L <= 49 ? 9 : 10;
  // At least 2 kinds at every level, so GenerateNewOrder can leave out the last customer's kind
  // and still have one to draw.
  p.maxNumberOfCharachters = L <= 4 ? 2 : L <= 14 ? 3 : L <= 24 ? 4 : L <= 34 ? 5 : L <= 44 ? 6 : 7;
  // One more ingredient every four levels from level 10, all 14 from level 42.
  p.numberOfUnlockedIngredients = L <= 9 ? 5 : std::min(14, 6 + (L - 10) / 4);
  // Zero up to level 5 means orders of a burger only: this number becomes
  // maxNumberOfSideFoodOrders in Setup.
  p.numberOfUnlockedSideFoods = L <= 5 ? 0 : L <= 45 ? 1 : L <= 49 ? 2 : L <= 53 ? 3 : 4;
  return p;
}

// A holder that was not found, or is gone, gives null, as does a negative index. The order code
// relies on this for pieces that a mode does not look up.
GameObject* LevelGenerator::Child(const Handle<GameObject>& holder, int i) {
  GameObject* h = holder.get();
  return h && i >= 0 ? h->GetChild(static_cast<size_t>(i)) : nullptr;
}

// Layout of a food button, relied on throughout: child 0 is the picture, which also carries the
// Button component, child 1 is the lock, and the picture's own child 0 is the hint.
GameObject* LevelGenerator::Picture(GameObject* button) { return button ? button->GetChild(0) : nullptr; }

void LevelGenerator::ShowHint(GameObject* button, bool on) {
  if (GameObject* pic = Picture(button))
    if (GameObject* hint = pic->GetChild(0)) hint->SetActive(on);
}

// An index outside the list logs a warning and gives an empty SpriteRef instead of reading past
// the end, so a short list costs a picture and not a crash here.
SpriteRef LevelGenerator::Pic(const std::vector<SpriteRef>& list, int i, const char* listName) {
  if (i >= 0 && static_cast<size_t>(i) < list.size()) return list[static_cast<size_t>(i)];
  Log::Warn(std::string(kWho) + ": " + listName + " has no picture " + std::to_string(i));
  return {};
}

GameObject* LevelGenerator::IngredientButton(int i) const { return Child(IngredientsHolder, i); }
GameObject* LevelGenerator::SideFoodButton(int i) const { return Child(SideFoodsHolder, i); }

// Returns a pointer to the field itself, so NewCharacter can both read the last look and store the
// new one through it. Kinds run 0..6; others, such as the -1 that stands for no customer, give
// null.
int* LevelGenerator::LastLookOf(int kind) {
  int* last[] = {&character1RandomLast, &character2RandomLast, &character3RandomLast, &character4RandomLast,
                 &character5RandomLast, &character6RandomLast, &character7RandomLast};
  return kind >= 0 && kind < 7 ? last[kind] : nullptr;
}

void LevelGenerator::Awake() {
  // Dress comes before Setup, which opens buttons through the holders Dress finds and leaves the
  // tutorial flags as Dress set them.
  OfferAdHooks();
  Dress();
}
void LevelGenerator::Start() { Setup(); }

void LevelGenerator::Dress() {
  // These are class-wide and would carry over from the previous level, so they are cleared on
  // every visit to the scene.
  timeVideoWatched = false;
  tipsEarningsFinal = 0;
  mealEarningFinal = 0;
  gameStarted = false;

  const std::vector<SpriteRef>* world = nullptr;
  const std::vector<SpriteRef>* ingredients = nullptr;
  const std::vector<SpriteRef>* sideFoods = nullptr;
  const std::vector<SpriteRef>* onTable = nullptr;
  // Worlds 2 and 3 give the table picture to nine children of "TableHolder"; world 1 lowers this
  // to eight.
  int tableChildren = 9;
  // The tutorial (free hints, the tips tutorial) is world 1's first career level until it is won;
  // set for every level, so it never stays on from that level into another world or mode.
  tutorial = GlobalVariables::numberOfWorldSelected == WorldCode::kWorld1 &&
             GlobalVariables::GameplayMode == BurgerMode::kCareer &&
             Store::Get().GetInt(BurgerKey::kCurrentLevel) == 1 && !GlobalVariables::tutorialPassed;
  // The two tutorials exclude each other at the start: the tips tutorial is armed only in a level
  // that is not the first-level tutorial.
  tipsTutorial = !tutorial;
  tipsTutorialShowing = false;
  switch (GlobalVariables::numberOfWorldSelected) {
    case WorldCode::kWorld1:
      world = &WorldOneSprites, ingredients = &IngredientWorld1ReferenceSprites;
      sideFoods = &SideFoodSpritesWorld1, onTable = &IngredientOnTableWorld1ReferenceSprites;
      tableChildren = 8;
      break;
    case WorldCode::kWorld2:
      world = &WorldTwoSprites, ingredients = &IngredientWorld2ReferenceSprites;
      sideFoods = &SideFoodSpritesWorld2, onTable = &IngredientOnTableWorld2ReferenceSprites;
      break;
    case WorldCode::kWorld3:
      world = &WorldThreeSprites, ingredients = &IngredientWorld3ReferenceSprites;
      sideFoods = &SideFoodSpritesWorld3, onTable = &IngredientOnTableWorld3ReferenceSprites;
      break;
    default:
      Log::Warn(std::string(kWho) + ": world code " + std::to_string(GlobalVariables::numberOfWorldSelected) +
                " is none of 1, 2, 0; the scene keeps its pictures");
      return;
  }
  // Not null here, because the default case has returned. The world list is read by fixed
  // position, 0 to 9, so the order of its pictures must be the same for all three worlds.
  const auto& W = *world;
  kScene.SetImage("MainMenu/AnimationHolder/BG", Pic(W, 0, "the world pictures"));
  kScene.SetImage("MainMenu/AnimationHolder/BG/BGBlur", Pic(W, 1, "the world pictures"));
  kScene.SetImage("RestorantHolder", Pic(W, 2, "the world pictures"));
  kScene.SetImage("Tray", Pic(W, 3, "the world pictures"));
  kScene.SetImage("Plate", Pic(W, 4, "the world pictures"));
  kScene.SetImage("LeftLegImage", Pic(W, 5, "the world pictures"));
  kScene.SetImage("RightLegImage", Pic(W, 5, "the world pictures"));
  kScene.SetImage("TableHolderImage", Pic(W, 6, "the world pictures"));
  kScene.SetImage("BurgerPosterImage", Pic(W, 7, "the world pictures"));

  IngredientsHolder = kScene.Find("IngredientsHolder");
  SideFoodsHolder = kScene.Find("SideFoodsHolder");
  // Copies the chosen world's lists, so the order code can index by food number minus 1 without
  // asking for the world again.
  IngredientsSprites = *ingredients;
  SideFoodSprites = *sideFoods;
  const SpriteRef buttonBg = Pic(W, 8, "the world pictures");
  for (int i = 0; i < kIngredientButtons; ++i) {
    GameObject* b = IngredientButton(i);
    if (!b) continue;
    kScene.SetImage(b, buttonBg);
    // The buttons take the table pictures, while orders draw from IngredientsSprites. Both lists
    // must keep the same ingredient order, or a button would show another food than the one it
    // stands for.
    kScene.SetImage(Picture(b), Pic(*onTable, i, "the table pictures of the ingredients"));
  }
  for (int i = 0; i < kSideFoodButtons; ++i) {
    GameObject* b = SideFoodButton(i);
    if (!b) continue;
    kScene.SetImage(b, buttonBg);
    kScene.SetImage(Picture(b), Pic(SideFoodSprites, i, "the side-food pictures"));
  }
  if (GameObject* table = kScene.Find("TableHolder")) {
    const SpriteRef tablePic = Pic(W, 9, "the world pictures");
    for (int i = 0; i < tableChildren; ++i) kScene.SetImage(table->GetChild(static_cast<size_t>(i)), tablePic);
  }
}

// Works out the limits for the mode first, since opening the buttons and power-ups at the end
// depends on them.
void LevelGenerator::Setup() {
  const int L = Store::Get().GetInt(BurgerKey::kCurrentLevel);
  const int mode = GlobalVariables::GameplayMode;
  if (mode == BurgerMode::kCareer) {
    Hide("ChampionshipHolder");
    const CareerParameters p = CareerParametersFor(L);
    maxNumberOfIngredientsPerOrder = p.maxNumberOfIngredientsPerOrder;
    maxNumberOfCharachters = p.maxNumberOfCharachters;
    GlobalVariables::numberOfUnlockedIngredients = p.numberOfUnlockedIngredients;
    GlobalVariables::numberOfUnlockedSideFoods = p.numberOfUnlockedSideFoods;
  } else if (mode == BurgerMode::kChampionship) {
    Log::Info("Chef Championship MODE");
    Hide("PowerUpsHolder");
    Hide("LevelTimerHolder");
    Hide("HeaderHolder/GoalHolder");
    Hide("MainMenu/AnimationHolder/HeaderHolder/CoinHolderlHolder");
    Hide("CharacterHolder");  // no customer comes in this mode, nor in the Time Attack
    Hide("CustomerTimer");
    if (GameObject* tray = kScene.Find("FoodDeliveryHolder")) {
      // The animator is switched off before the tray is placed by hand, so no animation moves it
      // from this position or scale.
      if (Animator* a = tray->GetComponent<Animator>()) a->setEnabled(false);
      tray->setLocalScale({1, 1, 1});
      tray->setAnchoredPosition({-190, 236});
    }
    // Championship and Time Attack open every button whatever the stored level is; only career
    // takes its counts from CareerParametersFor.
    GlobalVariables::numberOfUnlockedIngredients = kIngredientButtons;
    GlobalVariables::numberOfUnlockedSideFoods = kSideFoodButtons;
  } else if (mode == BurgerMode::kTimeAttack) {
    // Time Attack counts as started from here on; Dress has just cleared the flag, and otherwise
    // StartGameChange sets it.
    gameStarted = true;
    Hide("ChampionshipHolder");
    Hide("CustomerTimer");
    Hide("CharacterHolder");
    GlobalVariables::numberOfUnlockedIngredients = kIngredientButtons;
    GlobalVariables::numberOfUnlockedSideFoods = kSideFoodButtons;
    maxNumberOfIngredientsPerOrder = 10;
  }

  // Only career draws a customer, so in the other modes this stays -1 and NewCharacter stops
  // early.
  currentCharacter = -1;
  kScene.PlayState(kScene.Find("Canvas/PopUps/LoadingHolder/LoadingHolder/AnimationHolder"),
                   "LoadingGameplayDeparting");
  // The stored balance is shown, not GlobalVariables::coins, which keeps the value loaded at
  // start. Championship has its coin holder hidden above and skips this.
  if (mode != BurgerMode::kChampionship)
    if (GameObject* g = kScene.Find("CoinsText"))
      if (Text* t = g->GetComponent<Text>()) t->setText(std::to_string(Store::Get().GetInt(BurgerKey::kCoins)));

  const std::string body = "Canvas/PopUps/PopUpUnlocked/AnimationHolder/Body/";
  if (GameObject* g = kScene.Find(body + "HeaderHolder/TextHeader")) unlockTitleText = g->GetComponent<Text>();
  if (GameObject* g = kScene.Find(body + "ContentHolder/TextBG/TextMessage"))
    unlockMessageText = g->GetComponent<Text>();
  if (GameObject* g = kScene.Find(body + "ContentHolder/ItemBG/Item")) unlockItemImage = g->GetComponent<Image>();
  SetGoalPopUp();

  CharacterHolder = kScene.Find("CharacterHolder");
  if (GameObject* g = kScene.Find("CharacterHolder/AnimationHolder")) characterAnimation = g->GetComponent<Animator>();
  if (mode != BurgerMode::kChampionship) {
    MainMealOrder = kScene.Find("MainMealOrder");
    SideFoodOrder = kScene.Find("SideFoodOrder");
  }
  DeliveryHolder = kScene.Find("DeliveryHolder");
  DeliverySideFoodHolder = kScene.Find("DeliverySideFoodHolder");
  FoodDeliveryHolder = kScene.Find("FoodDeliveryHolder");
  CorrectHolder = kScene.Find("CorrectHolder");
  // The marks for right and wrong are taken from two reference images in the scene, so changing
  // them there changes them here too.
  if (GameObject* g = kScene.Find("ReferenceImage/CorrectImage"))
    if (Image* img = g->GetComponent<Image>()) correctSprite = img->sprite();
  if (GameObject* g = kScene.Find("ReferenceImage/IncorrectImage"))
    if (Image* img = g->GetComponent<Image>()) incorrectSprite = img->sprite();

  // One limit does two jobs: how many side foods an order may hold and which ones, as
  // GenerateNewOrder offers foods 1 up to this number.
  maxNumberOfSideFoodOrders = GlobalVariables::numberOfUnlockedSideFoods;
  // Opening a button means full colour for its picture and hiding its lock. In career level 14,
  // for example, this opens ingredient buttons 0..6 and side-food button 0; the rest stay as the
  // scene has them.
  const auto open = [](GameObject* button) {
    if (!button) return;
    if (GameObject* pic = Picture(button))
      if (Image* img = pic->GetComponent<Image>()) img->setColor({1, 1, 1, 1});
    if (GameObject* lock = button->GetChild(1)) lock->SetActive(false);
  };
  for (int i = 0; i < std::min(maxNumberOfSideFoodOrders, kSideFoodButtons); ++i) open(SideFoodButton(i));
  for (int i = 0; i < std::min(GlobalVariables::numberOfUnlockedIngredients, kIngredientButtons); ++i)
    open(IngredientButton(i));

  OpenStartPowerUps(L);
  if (mode != BurgerMode::kChampionship) OpenTimePowerUps(L);
}

// Touches only the unlocked buttons, by the same two counts Setup used to open them, so a locked
// button keeps its state. Call it after Setup has set those counts.
void LevelGenerator::SetOpenButtonsTappable(bool on) {
  const auto set = [on](GameObject* button) {
    if (GameObject* pic = Picture(button))
      if (Button* b = pic->GetComponent<Button>()) b->setInteractable(on);
  };
  for (int i = 0; i < std::min(maxNumberOfSideFoodOrders, kSideFoodButtons); ++i) set(SideFoodButton(i));
  for (int i = 0; i < std::min(GlobalVariables::numberOfUnlockedIngredients, kIngredientButtons); ++i)
    set(IngredientButton(i));
}

// Goes over all buttons, locked ones too, so it needs no knowledge of the current order.
void LevelGenerator::HideAllHints() {
  for (int i = 0; i < kIngredientButtons; ++i) ShowHint(IngredientButton(i), false);
  for (int i = 0; i < kSideFoodButtons; ++i) ShowHint(SideFoodButton(i), false);
}

void LevelGenerator::StartGame() { StartCoroutine(LevelStart(), "StartGame"); }
void LevelGenerator::StartGameChange() { gameStarted = true; }
void LevelGenerator::adshow110() { AdShow::AdStartToGame(); }

// The tutorial's one line under the counter, over its first order: which buttons to tap, in what order.
void LevelGenerator::ShowTutorialCaption(bool on) {
  if (GameObject* caption = kScene.Find("TutorialCaption")) caption->SetActive(on);
}

// Runs as a coroutine: the order is already on show during the opening wait, while gameActive and
// the clocks come only after it.
Task LevelGenerator::LevelStart() {
  const int mode = GlobalVariables::GameplayMode;
  if (mode == BurgerMode::kCareer && tutorial) ShowTutorialCaption(true);
  if (mode != BurgerMode::kChampionship) GenerateNewOrder();
  co_await WaitForSeconds{1.5};  // game time
  if (mode != BurgerMode::kChampionship) {
    // Paused in these 1.5 s, the level starts only once it is resumed (the resume leaves it to this).
    Handle<LevelTimer> clock = kScene.Component<LevelTimer>("LevelTimer");
    while (clock && clock->isPause) co_await NextFrame{};
    // Reached once the clock is not paused or no longer exists: the loop checks the handle again
    // each frame, so a destroyed clock cannot hold the level up for ever.
    kScene.PlayState(kScene.Find("ClockHolder"), "ClockIdle");
  }
  gameActive = true;
  // The tray arrives half a second after play opens, without holding up the steps below.
  Invoke(
      0.5, [this] { FoodDeliveryStart(); }, "FoodDeliveryStart");
  if (mode == BurgerMode::kCareer) {
    if (Animator* a = characterAnimation.get()) a->Play("CharacterIArriving");
    // Only career has a customer, so only there does the patience timer start; Time Attack runs on
    // the level clock alone.
    customerActive = true;
    if (auto* patience = kScene.Component<CustomerTimer>("CustomerTimerBar")) patience->StartCustomerTimer();
  }
  SetOpenButtonsTappable(true);
  if (mode != BurgerMode::kChampionship)
    if (auto* clock = kScene.Component<LevelTimer>("LevelTimer")) clock->StartLevelTimer();
  if (GameObject* g = kScene.Find("ButtonPause"))
    if (Button* b = g->GetComponent<Button>()) b->setInteractable(true);
}

void LevelGenerator::FoodDeliveryStart() { kScene.PlayState(FoodDeliveryHolder.get(), "TrayArriving"); }

// Replaces the whole order in a strict sequence: clear the old lists, reset the plates, then draw
// the new parts. Once the time is up it returns before changing anything.
void LevelGenerator::GenerateNewOrder() {
  if (timeIsUp) {
    // The next order of one served (or of a customer who left) in the last second.
    Log::Info(std::string(kWho) + ": the time is up; no next order");
    return;
  }
  EnableInteraction();
  kScene.PlayState(kScene.Find("Plate"), "IgredientDeparting");

  if (GlobalVariables::GameplayMode == BurgerMode::kCareer) {
    // With 3 kinds and kind 1 served last, the draw is between 0 and 2, so the same kind does not
    // come twice running.
    currentCharacter = DrawAvoiding(0, maxNumberOfCharachters - 1, {lastCharacter}, "other customer kind");
    lastCharacter = currentCharacter;
  }

  // The backup must be emptied before ResetSideFood, which copies it into sideFoodOrders;
  // otherwise the last order's side foods would come back.
  ingredientsList.clear();
  sideFoodOrders.clear();
  sideFoodOrdersBackUp.clear();
  allPosiblleSideFoodOrders.clear();
  // Both counts are zero before the resets, so with hints shown these switch the old order's hints
  // off; the new order then lights its own.
  numberOfSideFoodOrders = 0;
  numberofMainMealOrders = 0;
  ResetSideFood();
  ResetMainFood();
  for (int i = 0; i < kBurgerSlots; ++i) {
    kScene.SetImage(Child(MainMealOrder, i), empty);
    kScene.SetImage(Child(DeliveryHolder, i), empty);
  }

  // The customer's look changes 0.33 s later, and NewCharacter reads currentCharacter at that
  // moment, after the draw above.
  Invoke(
      0.33, [this] { NewCharacter(); }, "NewCharacter");

  // Adds the finished order's price to the level total and then zeroes it, so each price counts
  // once.
  mealEarningFinal += mealPrice;
  mealPrice = 0;
  currentSideOrder = 0;

  for (int i = 1; i <= maxNumberOfSideFoodOrders; ++i) allPosiblleSideFoodOrders.push_back(i);
  for (int i = 0; i < kSideSlots; ++i) kScene.SetImage(Child(SideFoodOrder, i), empty);
  currentIndexOfIngredient = 0;

  // The draw may give 0, which forces a burger below, so an order is never empty.
  numberOfSideFoodOrders = Random::Int(0, maxNumberOfSideFoodOrders);
  // The first order is a burger alone, whatever the draw gave.
  if (firstOrder) {
    firstOrder = false;
    numberofMainMealOrders = 1;
    numberOfSideFoodOrders = 0;
  } else if (numberOfSideFoodOrders == 0) {
    numberofMainMealOrders = 1;
  } else {
    numberofMainMealOrders = Random::Int(0, 1);
  }
  // Two orders in a row without a burger are not allowed: after one with side foods only, a second
  // 0 is turned into 1.
  if (numberofMainMealOrders == 0 && lastNumberofMainMealOrders == 0) numberofMainMealOrders = 1;
  lastNumberofMainMealOrders = numberofMainMealOrders;

  // A part that was not ordered counts as already checked, so it cannot hold the order back. This
  // has to follow the resets, which set both flags to false.
  if (numberofMainMealOrders == 1) MainMealOrded();
  else mainFoodFoodChecked = true;
  if (numberOfSideFoodOrders > 0) SideMealOrder(numberOfSideFoodOrders);
  else sideFoodChecked = true;
}

void LevelGenerator::MainMealOrded() {
  const int N = GlobalVariables::numberOfUnlockedIngredients;
  // At least three, so that there is always something between ingredient 1 at the bottom and 2 on
  // top, even with a smaller limit.
  numberOfIngredientsForMainMeal = Random::Int(3, std::max(3, maxNumberOfIngredientsPerOrder));
  const int n = numberOfIngredientsForMainMeal;
  ingredientsList.clear();
  for (int pos = 0; pos < n; ++pos) {
    int ingredient = 0;
    // Traced for 5 positions with 5 ingredients unlocked: position 0 is 1; position 1 draws from
    // 3, 4, 5, say 4; position 2 from 1, 3, 5, say 3; position 3 from 4, 5; position 4 is 2. No
    // ingredient lies directly on its like.
    if (pos == 0) {
      ingredient = 1;
      lastIngredient = 1;
    } else if (pos == n - 1) {
      ingredient = 2;
    } else {
      // The one below the top bun comes from 3..N, so ingredient 1 never sits right below 2.
      ingredient = DrawAvoiding(pos == n - 2 ? 3 : 1, N, {2, lastIngredient}, "other ingredient");
      lastIngredient = ingredient;
    }
    ingredientsList.push_back(ingredient);
    kScene.SetImage(Child(MainMealOrder, pos), Pic(IngredientsSprites, ingredient - 1, "IngredientsSprites"));
  }
  // Ingredient 1 starts every burger, so the first hint belongs on button 0.
  if (HintsShown()) ShowHint(IngredientButton(0), true);
  lastIngredient = 99;
}

// Draws without repeats, as each food drawn leaves the list of possible ones; the loop also ends
// if that list runs out before count is reached.
void LevelGenerator::SideMealOrder(int count) {
  for (int k = 0; k < count && !allPosiblleSideFoodOrders.empty(); ++k) {
    const int at = Random::Int(0, static_cast<int>(allPosiblleSideFoodOrders.size()) - 1);
    const int food = allPosiblleSideFoodOrders[static_cast<size_t>(at)];
    sideFoodOrders.push_back(food);
    allPosiblleSideFoodOrders.erase(allPosiblleSideFoodOrders.begin() + at);
    // The slot follows the food number and not the order of drawing: food 3 goes to slot 2 even
    // when drawn first.
    kScene.SetImage(Child(SideFoodOrder, food - 1), Pic(SideFoodSprites, food - 1, "SideFoodSprites"));
  }
  // ResetSideFood restores the order from this copy, so it must be taken once the draw is
  // complete.
  sideFoodOrdersBackUp = sideFoodOrders;
  if (HintsShown() && !sideFoodOrders.empty()) ShowHint(SideFoodButton(sideFoodOrders.front() - 1), true);
}

void LevelGenerator::NewCharacter() {
  Log::Info("NewCharacter");
  // Cleared before the early return, so it happens in modes without a customer too.
  customerAway = false;
  int* last = LastLookOf(currentCharacter);
  if (!last) return;  // no customer this order
  const int c = currentCharacter;
  // Each kind owns three looks in a row: kind 2 has 6, 7 and 8, and if 7 came last the draw is
  // between 6 and 8.
  const int look = DrawAvoiding(3 * c, 3 * c + 2, {*last}, "other look");
  *last = look;
  if (GameObject* holder = CharacterHolder.get()) {
    if (auto* changer = holder->GetComponent<CharacterChanger>()) changer->ChangeCharacter(look);
    else Log::Warn(std::string(kWho) + ": \"CharacterHolder\" has no CharacterChanger");
  }
}

// Empties the burger being built but keeps ingredientsList, so the same order can be started again
// from its first ingredient.
void LevelGenerator::ResetMainFood() {
  mainFoodFoodChecked = false;
  for (int i = 0; i < kBurgerSlots; ++i) {
    GameObject* slot = Child(DeliveryHolder, i);
    kScene.SetImage(slot, empty);
    kScene.PlayState(slot, "New State");
  }
  currentIndexOfIngredient = 0;
  if (HintsShown()) {
    if (numberofMainMealOrders == 1) ShowHint(IngredientButton(0), true);
    else
      for (int i = 0; i < kIngredientButtons; ++i) ShowHint(IngredientButton(i), false);
  }
}

// Empties the side-food plate and puts back the full list of what was ordered, so the same order
// can be filled again from its start.
void LevelGenerator::ResetSideFood() {
  sideFoodChecked = false;
  sideFoodOrders = sideFoodOrdersBackUp;
  for (int i = 0; i < kSideSlots; ++i) {
    GameObject* slot = Child(DeliverySideFoodHolder, i);
    kScene.SetImage(slot, empty);
    kScene.PlayState(slot, "New State");
  }
  if (HintsShown()) {
    if (!sideFoodOrders.empty()) ShowHint(SideFoodButton(sideFoodOrders.front() - 1), true);
    else
      for (int i = 0; i < kSideFoodButtons; ++i) ShowHint(SideFoodButton(i), false);
  }
}

// Leaves the level: "home" and "next", in any letter case, change what is stored; any other word
// keeps the current level, world and mode. The message is taken by value because it is put into
// lower case here.
void LevelGenerator::StartLoadingSceneFromGameplay(std::string msg) {
  const bool championship = GlobalVariables::GameplayMode == BurgerMode::kChampionship;
  if (winGame)
    if (GameObject* win = kScene.Find("WinHolder"))
      if (GameObject* g = win->FindOrWarn("AnimationHolder/SparklesMain")) g->SetActive(false);
  score = 0;
  winGame = false;
  AnimEvents::startShowned = false;  // the opening pop-up shows again on the next visit
  // Bought power-ups last for one level; these flags are class-wide, so without this they would
  // still be on in the next.
  hintsPowerActive = tipsMasterPowerActive = happyTimePowerActive = false;

  if (GameObject* head = kScene.Find("HeadBG")) {
    if (GameObject* g = head->FindOrWarn("ParticlesHolder/SmokeParticleRight")) g->SetActive(false);
    if (GameObject* g = head->FindOrWarn("ParticlesHolder/SmokeParticleLeft")) g->SetActive(false);
  }
  if (!championship)
    if (GameObject* clock = kScene.Find("ClockHolder"))
      if (GameObject* g = clock->FindOrWarn("AnimationHolder/SmokeHolder/SmokeParticleMidle")) g->SetActive(false);
  HideAllHints();

  SoundManager* sound = SoundManager::Instance();
  if (sound) sound->Play_LoadingArrival();

  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char can hold.
  std::transform(msg.begin(), msg.end(), msg.begin(), [](unsigned char ch) { return std::tolower(ch); });
  if (msg == "home") {
    // Going home puts world and mode back to world 1 career, so the next level starts from those
    // unless something selects others.
    GlobalVariables::numberOfWorldSelected = WorldCode::kWorld1;
    videoChampWatched = false;
    if (sound) sound->Stop_GameplayMusic();
    Store::Get().SetInt(BurgerKey::kSceneToLoad, 0);
    GlobalVariables::GameplayMode = BurgerMode::kCareer;
  } else if (msg == "next") {
    // The new number takes effect when the scene loads again, since Dress and Setup read the level
    // from the store.
    Store::Get().SetInt(BurgerKey::kCurrentLevel, Store::Get().GetInt(BurgerKey::kCurrentLevel) + 1);
  }
  gameActive = false;
  isMadCustomer = false;

  // The end of "LoadingGameplayArriving" loads the next scene by "SceneToLoad" (an animation hook).
  if (GameObject* loading = kScene.Find("Canvas/PopUps/LoadingHolder")) {
    // If the menu manager does not open the panel, it is switched on directly, so that the
    // arriving animation has an active object to play on.
    if (!MenuManager::OpenFromPlay(*loading)) loading->SetActive(true);
    kScene.PlayState(loading->FindOrWarn("LoadingHolder/AnimationHolder"), "LoadingGameplayArriving");
  }
}

}  // namespace velmo
