#include "burger/BurgerClasses.h"

#include <functional>

#include "burger/menus/MenuClasses.h"
#include "burger/menus/ServiceClasses.h"
#include "burger/menus/SoundManager.h"
#include "burger/menus/SoundSettings.h"
#include "burger/play/AnimEvents.h"
#include "burger/play/CharacterChanger.h"
#include "burger/play/CharacterParser.h"
#include "burger/play/CustomerTimer.h"
#include "burger/play/GlobalVariables.h"
#include "burger/play/LevelGenerator.h"
#include "burger/play/LevelTimer.h"
#include "burger/play/LevelsParser.h"
#include "burger/play/PlayKeys.h"
#include "burger/play/TipsCollect.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Describe.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace velmo {

// Write-only forms of the data records (they are read from the XML files, never from scenes).
template <>
struct FieldTraits<LevelStruct> {
  static Json Write(const LevelStruct& l);
};
template <>
struct FieldTraits<CharacterStruct> {
  static Json Write(const CharacterStruct& c);
};

Json FieldTraits<LevelStruct>::Write(const LevelStruct& l) {
  return {{"levelNumber", l.levelNumber},
          {"levelGoal", l.levelGoal},
          {"levelUnlockedItem", l.levelUnlockedItem},
          {"levelUnlockedTitleWorld1", l.levelUnlockedTitleWorld1},
          {"levelUnlockedMessageWorld1", l.levelUnlockedMessageWorld1},
          {"levelUnlockedTitleWorld2", l.levelUnlockedTitleWorld2},
          {"levelUnlockedMessageWorld2", l.levelUnlockedMessageWorld2},
          {"levelUnlockedTitleWorld3", l.levelUnlockedTitleWorld3},
          {"levelUnlockedMessageWorld3", l.levelUnlockedMessageWorld3}};
}

Json FieldTraits<CharacterStruct>::Write(const CharacterStruct& c) {
  return {{"characterName", c.characterName}, {"maxTip", c.maxTip}, {"patience", c.patience}};
}

namespace {

// Walks `go` and everything below it (inactive included) in hierarchy order.
GameObject* FindBelow(GameObject* go, std::string_view first, std::string_view rest) {
  if (go->name == first) {
    GameObject* hit = rest.empty() ? go : go->Find(rest);
    if (hit) return hit;
  }
  for (const auto& child : go->children())
    if (GameObject* hit = FindBelow(child.get(), first, rest)) return hit;
  return nullptr;
}

void RegisterSoundManager() {
  auto b = Registry::Get().Add<SoundManager>();
  const std::pair<const char*, Handle<AudioSource> SoundManager::*> sources[] = {
      {"buttonClick", &SoundManager::buttonClick},
      {"menuMusic", &SoundManager::menuMusic},
      {"gameplayMusic", &SoundManager::gameplayMusic},
      {"Ingredient", &SoundManager::Ingredient},
      {"WrongIngredient", &SoundManager::WrongIngredient},
      {"SideFood", &SoundManager::SideFood},
      {"CustomerArrival", &SoundManager::CustomerArrival},
      {"CustomerMadDeparting", &SoundManager::CustomerMadDeparting},
      {"CustomerMad", &SoundManager::CustomerMad},
      {"CustomerHappyDeparting", &SoundManager::CustomerHappyDeparting},
      {"UnlockNewItem", &SoundManager::UnlockNewItem},
      {"Coins", &SoundManager::Coins},
      {"NoMoney", &SoundManager::NoMoney},
      {"PowerUp", &SoundManager::PowerUp},
      {"Boost", &SoundManager::Boost},
      {"Win", &SoundManager::Win},
      {"Lose", &SoundManager::Lose},
      {"TimeCountDown", &SoundManager::TimeCountDown},
      {"TipsCollect", &SoundManager::TipsCollect},
      {"SpecialOffer", &SoundManager::SpecialOffer},
      {"WorldChosse", &SoundManager::WorldChosse},
      {"LoadingArrival", &SoundManager::LoadingArrival},
      {"LoadingDeparting", &SoundManager::LoadingDeparting},
      {"LockedItem", &SoundManager::LockedItem},
  };
  for (const auto& [name, member] : sources) b.field(name, member);
  b.staticField("soundOn", &SoundManager::soundOn)
      .staticField("musicOn", &SoundManager::musicOn)
      .staticField("resumeCountdownTime", &SoundManager::resumeCountdownTime)
      .staticField("instance", &SoundManager::instance)
      .op("Play_ButtonClick", &SoundManager::Play_ButtonClick)
      .op("Play_MenuMusic", &SoundManager::Play_MenuMusic)
      .op("Stop_MenuMusic", &SoundManager::Stop_MenuMusic)
      .op("Play_GameplayMusic", &SoundManager::Play_GameplayMusic)
      .op("Stop_GameplayMusic", &SoundManager::Stop_GameplayMusic)
      .op("Play_Ingredient", &SoundManager::Play_Ingredient)
      .op("Play_WrongIngredient", &SoundManager::Play_WrongIngredient)
      .op("Play_SideFood", &SoundManager::Play_SideFood)
      .op("Play_CustomerArrival", &SoundManager::Play_CustomerArrival)
      .op("Play_CustomerMadDeparting", &SoundManager::Play_CustomerMadDeparting)
      .op("Stop_CustomerMadDeparting", &SoundManager::Stop_CustomerMadDeparting)
      .op("Play_CustomerMad", &SoundManager::Play_CustomerMad)
      .op("Stop_CustomerMad", &SoundManager::Stop_CustomerMad)
      .op("Play_CustomerHappyDeparting", &SoundManager::Play_CustomerHappyDeparting)
      .op("Stop_CustomerHappyDeparting", &SoundManager::Stop_CustomerHappyDeparting)
      .op("Play_UnlockNewItem", &SoundManager::Play_UnlockNewItem)
      .op("Play_Coins", &SoundManager::Play_Coins)
      .op("Play_NoMoney", &SoundManager::Play_NoMoney)
      .op("Play_PowerUp", &SoundManager::Play_PowerUp)
      .op("Play_Boost", &SoundManager::Play_Boost)
      .op("Play_Win", &SoundManager::Play_Win)
      .op("Play_Lose", &SoundManager::Play_Lose)
      .op("Play_TimeCountDown", &SoundManager::Play_TimeCountDown)
      .op("Pause_TimeCountDown", &SoundManager::Pause_TimeCountDown)
      .op("Resume_TimeCountDown", &SoundManager::Resume_TimeCountDown)
      .op("Stop_TimeCountDown", &SoundManager::Stop_TimeCountDown)
      .op("Play_TipsCollect", &SoundManager::Play_TipsCollect)
      .op("Play_SpecialOffer", &SoundManager::Play_SpecialOffer)
      .op("Play_WorldChosse", &SoundManager::Play_WorldChosse)
      .op("Play_LoadingArrival", &SoundManager::Play_LoadingArrival)
      .op("Play_LoadingDeparting", &SoundManager::Play_LoadingDeparting)
      .op("Play_LockedItem", &SoundManager::Play_LockedItem);
}

void RegisterLevelGenerator() {
  using LG = LevelGenerator;
  auto b = Registry::Get().Add<LG>();
  // Scene-set pictures, templates and constructor defaults.
  b.field("WorldOneSprites", &LG::WorldOneSprites)
      .field("WorldTwoSprites", &LG::WorldTwoSprites)
      .field("WorldThreeSprites", &LG::WorldThreeSprites)
      .field("IngredientsSprites", &LG::IngredientsSprites)
      .field("SideFoodSprites", &LG::SideFoodSprites)
      .field("IngredientWorld1ReferenceSprites", &LG::IngredientWorld1ReferenceSprites)
      .field("IngredientWorld2ReferenceSprites", &LG::IngredientWorld2ReferenceSprites)
      .field("IngredientWorld3ReferenceSprites", &LG::IngredientWorld3ReferenceSprites)
      .field("SideFoodSpritesWorld1", &LG::SideFoodSpritesWorld1)
      .field("SideFoodSpritesWorld2", &LG::SideFoodSpritesWorld2)
      .field("SideFoodSpritesWorld3", &LG::SideFoodSpritesWorld3)
      .field("IngredientOnTableWorld1ReferenceSprites", &LG::IngredientOnTableWorld1ReferenceSprites)
      .field("IngredientOnTableWorld2ReferenceSprites", &LG::IngredientOnTableWorld2ReferenceSprites)
      .field("IngredientOnTableWorld3ReferenceSprites", &LG::IngredientOnTableWorld3ReferenceSprites)
      .field("UnlockedSpritesWorld1", &LG::UnlockedSpritesWorld1)
      .field("UnlockedSpritesWorld2", &LG::UnlockedSpritesWorld2)
      .field("UnlockedSpritesWorld3", &LG::UnlockedSpritesWorld3)
      .field("empty", &LG::empty)
      .field("tipsTemplate", &LG::tipsTemplate)
      .field("NotEnoughCoinsPanel", &LG::NotEnoughCoinsPanel)
      .field("hintPowerPrice", &LG::hintPowerPrice)
      .field("tipsMasterPowerPrice", &LG::tipsMasterPowerPrice)
      .field("happyTimePowerPrice", &LG::happyTimePowerPrice)
      .field("tipsPositions", &LG::tipsPositions)
      .field("firstOrder", &LG::firstOrder)
      .field("lastNumberofMainMealOrders", &LG::lastNumberofMainMealOrders)
      .field("lastIngredient", &LG::lastIngredient)
      .field("character1RandomLast", &LG::character1RandomLast)
      .field("character2RandomLast", &LG::character2RandomLast)
      .field("character3RandomLast", &LG::character3RandomLast)
      .field("character4RandomLast", &LG::character4RandomLast)
      .field("character5RandomLast", &LG::character5RandomLast)
      .field("character6RandomLast", &LG::character6RandomLast)
      .field("character7RandomLast", &LG::character7RandomLast)
      .field("girlNames", &LG::girlNames)
      .field("boyNames", &LG::boyNames);
  // The current order and the references found at start.
  b.member("ingredientsList", &LG::ingredientsList)
      .member("sideFoodOrders", &LG::sideFoodOrders)
      .member("sideFoodOrdersBackUp", &LG::sideFoodOrdersBackUp)
      .member("allPosiblleSideFoodOrders", &LG::allPosiblleSideFoodOrders)
      .member("numberofMainMealOrders", &LG::numberofMainMealOrders)
      .member("numberOfSideFoodOrders", &LG::numberOfSideFoodOrders)
      .member("maxNumberOfIngredientsPerOrder", &LG::maxNumberOfIngredientsPerOrder)
      .member("maxNumberOfCharachters", &LG::maxNumberOfCharachters)
      .member("maxNumberOfSideFoodOrders", &LG::maxNumberOfSideFoodOrders)
      .member("numberOfIngredientsForMainMeal", &LG::numberOfIngredientsForMainMeal)
      .member("currentIndexOfIngredient", &LG::currentIndexOfIngredient)
      .member("currentSideOrder", &LG::currentSideOrder)
      .member("mealPrice", &LG::mealPrice)
      .member("mainFoodFoodChecked", &LG::mainFoodFoodChecked)
      .member("sideFoodChecked", &LG::sideFoodChecked)
      .member("characterAnimation", &LG::characterAnimation)
      .member("CharacterHolder", &LG::CharacterHolder)
      .member("MainMealOrder", &LG::MainMealOrder)
      .member("SideFoodOrder", &LG::SideFoodOrder)
      .member("DeliveryHolder", &LG::DeliveryHolder)
      .member("DeliverySideFoodHolder", &LG::DeliverySideFoodHolder)
      .member("FoodDeliveryHolder", &LG::FoodDeliveryHolder)
      .member("CorrectHolder", &LG::CorrectHolder)
      .member("IngredientsHolder", &LG::IngredientsHolder)
      .member("SideFoodsHolder", &LG::SideFoodsHolder)
      .member("correctSprite", &LG::correctSprite)
      .member("incorrectSprite", &LG::incorrectSprite)
      .member("unlockTitleText", &LG::unlockTitleText)
      .member("unlockMessageText", &LG::unlockMessageText)
      .member("unlockItemImage", &LG::unlockItemImage);
  b.staticField("score", &LG::score)
      .staticField("tipsEarningsFinal", &LG::tipsEarningsFinal)
      .staticField("mealEarningFinal", &LG::mealEarningFinal)
      .staticField("currentCharacter", &LG::currentCharacter)
      .staticField("lastCharacter", &LG::lastCharacter)
      .staticField("gameActive", &LG::gameActive)
      .staticField("gameStarted", &LG::gameStarted)
      .staticField("customerActive", &LG::customerActive)
      .staticField("winGame", &LG::winGame)
      .staticField("hintsPowerActive", &LG::hintsPowerActive)
      .staticField("tipsMasterPowerActive", &LG::tipsMasterPowerActive)
      .staticField("happyTimePowerActive", &LG::happyTimePowerActive)
      .staticField("timeFreezeActive", &LG::timeFreezeActive)
      .staticField("timeVideoWatched", &LG::timeVideoWatched)
      .staticField("videoChampAvailable", &LG::videoChampAvailable)
      .staticField("videoChampWatched", &LG::videoChampWatched)
      .staticField("numberOfTips", &LG::numberOfTips)
      .staticField("isMadCustomer", &LG::isMadCustomer)
      .staticField("tutorial", &LG::tutorial)
      .staticField("tipsTutorial", &LG::tipsTutorial);
  b.op("StartGame", &LG::StartGame)
      .op("StartGameChange", &LG::StartGameChange)
      .op("adshow110", &LG::adshow110)
      .op("GenerateNewOrder", &LG::GenerateNewOrder)
      .op("MainMealOrded", &LG::MainMealOrded)
      .op("SideMealOrder", &LG::SideMealOrder)
      .op("NewCharacter", &LG::NewCharacter)
      .op("ResetMainFood", &LG::ResetMainFood)
      .op("ResetSideFood", &LG::ResetSideFood)
      .op("FoodDeliveryStart", &LG::FoodDeliveryStart)
      .op("StartLoadingSceneFromGameplay", &LG::StartLoadingSceneFromGameplay);
}

// Meal assembly on the table, the customer's patience and the level clock.
void RegisterMealAndClocks() {
  using LG = LevelGenerator;
  Registry::Get()
      .Extend<LG>("LevelGenerator")
      .member("championshipallMealsOrder", &LG::championshipallMealsOrder)
      .member("championshipMainOrderIndex", &LG::championshipMainOrderIndex)
      .member("championshipSideOrderIndex", &LG::championshipSideOrderIndex)
      .member("championshipEndOrder", &LG::championshipEndOrder)
      .op("ClickedIngredient", &LG::ClickedIngredient)
      .op("ClickedSideFood", &LG::ClickedSideFood)
      .op("UndoMeal", &LG::UndoMeal)
      .op("EnableInteraction", &LG::EnableInteraction)
      .op("DisableInteraction", &LG::DisableInteraction)
      .op("ActivateHints", &LG::ActivateHints)
      .op("HideHints", &LG::HideHints);
  // The championship's submission and leaderboard.
  Registry::Get()
      .Extend<LG>("LevelGenerator")
      .member("championshipSubmitted", &LG::championshipSubmitted)
      .member("championshipPlace", &LG::championshipPlace)
      .op("SubmitMeal", &LG::SubmitMeal)
      .op("CloseWatchVideoReview", &LG::CloseWatchVideoReview)
      .op("GenerateLeaderBoardFood", &LG::GenerateLeaderBoardFood)
      .op("GetRandomName", &LG::GetRandomName);
  using CT = CustomerTimer;
  Registry::Get()
      .Add<CT>()
      .field("counterTime", &CT::counterTime)
      .field("MyGreen", &CT::MyGreen)
      .member("counterTimeStart", &CT::counterTimeStart)
      .member("timeUnit", &CT::timeUnit)
      .member("timerImage", &CT::timerImage)
      .member("Character", &CT::Character)
      .member("CharacterChangerObject", &CT::CharacterChangerObject)
      .member("CorrectHolder", &CT::CorrectHolder)
      .op("StartCustomerTimer", &CT::StartCustomerTimer)
      .op("StopCustomerTimer", &CT::StopCustomerTimer)
      .op("ContinueCustomerTimer", &CT::ContinueCustomerTimer)
      .op("ResetCustomerTimer", &CT::ResetCustomerTimer)
      .op("AddTime", &CT::AddTime)
      .op("TimeFreeze", &CT::TimeFreeze)
      .op("GenerateNewOrder", &CT::GenerateNewOrder);
  using LT = LevelTimer;
  Registry::Get()
      .Add<LT>()
      .field("counterTime", &LT::counterTime)
      .field("NotEnoughCoinsPanel", &LT::NotEnoughCoinsPanel)
      .field("MyGreen", &LT::MyGreen)
      .field("Add2GreenMain", &LT::Add2GreenMain)
      .field("Add2GreenOutline", &LT::Add2GreenOutline)
      .field("Remove2RedMain", &LT::Remove2RedMain)
      .field("PowerMain", &LT::PowerMain)
      .field("PowerOutline", &LT::PowerOutline)
      .member("counterTimeStart", &LT::counterTimeStart)
      .member("timeUnit", &LT::timeUnit)
      .member("minutes", &LT::minutes)
      .member("seconds", &LT::seconds)
      .member("timerImage", &LT::timerImage)
      .member("timerText", &LT::timerText)
      .member("isPause", &LT::isPause)
      .member("timeFrezzeActive", &LT::timeFrezzeActive)
      .op("StartLevelTimer", &LT::StartLevelTimer)
      .op("StartTimerDecreaseForTut", &LT::StartTimerDecreaseForTut)
      .op("StopTimerDecrease", &LT::StopTimerDecrease)
      .op("SetTimerText", &LT::SetTimerText)
      .op("TimeUpDisableInteraction", &LT::TimeUpDisableInteraction)
      .op("AddOrRemoveTime", &LT::AddOrRemoveTime)
      .op("PauseGame", &LT::PauseGame)
      .op("SetGameActive", &LT::SetGameActive)
      .op("ShowWinLosePopUpWithDelay", &LT::ShowWinLosePopUpWithDelay);
}

// Scoring, tips, the goal pop-up, the start power-ups and the animation hooks.
void RegisterScoringAndTips() {
  using LG = LevelGenerator;
  Registry::Get()
      .Extend<LG>("LevelGenerator")
      .op("AddPointsToScore", &LG::AddPointsToScore)
      .op("CreateTip", &LG::CreateTip)
      .op("SetGoalPopUp", &LG::SetGoalPopUp)
      .op("ActivateHintPowerUp", &LG::ActivateHintPowerUp)
      .op("ActivateTipMasterPowerUp", &LG::ActivateTipMasterPowerUp)
      .op("ActivateHappyTimePowerUp", &LG::ActivateHappyTimePowerUp)
      .op("BuyStartPowerUp", &LG::BuyStartPowerUp)
      .op("ShowVideoReward", &LG::ShowVideoReward)
      .op("No", &LG::No);
  Registry::Get()
      .Extend<LevelTimer>("LevelTimer")
      .op("TimeFreeze", &LevelTimer::TimeFreeze)
      .op("AddTime", &LevelTimer::AddTime)
      .op("ShowVideoReward", &LevelTimer::ShowVideoReward)
      .op("No", &LevelTimer::No);
  Registry::Get()
      .Add<TipsCollect>()
      .field("tipsAmount", &TipsCollect::tipsAmount)
      .op("Collect", &TipsCollect::Collect)
      .op("ContinueTutorial", &TipsCollect::ContinueTutorial);
  Registry::Get()
      .Add<AnimEvents>()
      .staticField("startShowned", &AnimEvents::startShowned)
      .op("LoadGamePlayScene", &AnimEvents::LoadGamePlayScene)
      .op("LoadMainScene", &AnimEvents::LoadMainScene)
      .op("LoadAdequateScene", &AnimEvents::LoadAdequateScene)
      .op("GamePlayUIchange", &AnimEvents::GamePlayUIchange)
      .op("TurnOfLoading", &AnimEvents::TurnOfLoading)
      .op("StartWorldChooser", &AnimEvents::StartWorldChooser)
      .op("AddTips", &AnimEvents::AddTips)
      .op("WinSparkles", &AnimEvents::WinSparkles)
      .op("ChampionshipLeaderboard", &AnimEvents::ChampionshipLeaderboard)
      .op("CustomerArrivalSound", &AnimEvents::CustomerArrivalSound)
      .op("TimeUpDisableInteraction", &AnimEvents::TimeUpDisableInteraction)
      .op("StartTipsDeparting", &AnimEvents::StartTipsDeparting)
      .op("CleanTipsAnimEvent", &AnimEvents::CleanTipsAnimEvent);
}

}  // namespace

GameObject* FindInScenes(std::string_view path) {
  if (path.empty()) return nullptr;
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (Scene* s : SceneManager::Get().loadedScenes())
    for (GameObject* root : s->Roots())
      if (GameObject* hit = FindBelow(root, first, rest)) return hit;
  return nullptr;
}

GameObject* FindInScenesOrWarn(std::string_view path, std::string_view who) {
  GameObject* g = FindInScenes(path);
  if (!g) Log::Warn(std::string(who) + ": no object \"" + std::string(path) + "\" in the loaded scenes");
  return g;
}

void RegisterBurgerClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;

  RegisterBurgerMenuClasses();
  RegisterBurgerServiceClasses();

  Registry::Get()
      .Add<GlobalVariables>()
      .member("world1Stars", &GlobalVariables::world1Stars)
      .member("world2Stars", &GlobalVariables::world2Stars)
      .member("world3Stars", &GlobalVariables::world3Stars)
      .staticField("instance", &GlobalVariables::instance)
      .staticField("coins", &GlobalVariables::coins)
      .staticField("tutorialPassed", &GlobalVariables::tutorialPassed)
      .staticField("numberOfWorldSelected", &GlobalVariables::numberOfWorldSelected)
      .staticField("numberOfWorldUnlocked", &GlobalVariables::numberOfWorldUnlocked)
      .staticField("numberOfUnlockedIngredients", &GlobalVariables::numberOfUnlockedIngredients)
      .staticField("numberOfUnlockedSideFoods", &GlobalVariables::numberOfUnlockedSideFoods)
      .staticField("currentStars", &GlobalVariables::currentStars)
      .staticField("currentStarsWorld1", &GlobalVariables::currentStarsWorld1)
      .staticField("currentStarsWorld2", &GlobalVariables::currentStarsWorld2)
      .staticField("currentStarsWorld3", &GlobalVariables::currentStarsWorld3)
      .staticField("GameplayMode", &GlobalVariables::GameplayMode)
      .op("ReadLevels", &GlobalVariables::ReadLevels)
      .op("InitializeLevels", &GlobalVariables::InitializeLevels);

  // The lists are read-only for tools ("LevelsParser.ListOfLevels").
  Registry::Get()
      .Add<LevelsParser>()
      .staticField("ListOfLevels", &LevelsParser::ListOfLevels)
      .op("ParseXML", &LevelsParser::ParseXML);
  Registry::Get()
      .Add<CharacterParser>()
      .staticField("ListOfCharacters", &CharacterParser::ListOfCharacters)
      .op("ParseXML", &CharacterParser::ParseXML);

  Registry::Get()
      .Add<CharacterChanger>()
      .field("ListOfCharacters", &CharacterChanger::ListOfCharacters)
      .field("CharacterReferences", &CharacterChanger::CharacterReferences)
      .op("ChangeCharacter", &CharacterChanger::ChangeCharacter);

  RegisterLevelGenerator();
  RegisterMealAndClocks();
  RegisterScoringAndTips();
  RegisterSoundManager();
  Registry::Get().Add<PlayKeys>();  // keyboard play on the table; no scene fields

  Registry::Get()
      .Add<SoundSettings>()
      .op("InitialiseSoundSettings", &SoundSettings::InitialiseSoundSettings)
      .op("SoundOnOff", &SoundSettings::SoundOnOff)
      .op("MusicOnOff", &SoundSettings::MusicOnOff);
}

}  // namespace velmo
