/*
 * Carries out the steps that animations trigger: scene changes, pop-ups, sounds, tips and
 * switching off the table when time is up. Besides those operations, Start runs one coroutine that
 * shows the play scene's opening pop-up. The operations keep no state in the object; they work on
 * its place in the hierarchy, on scene objects found by path, on stored values and on class-wide
 * values of LevelGenerator and GlobalVariables. Where a MenuManager is running, pop-ups go through
 * it, otherwise the scene objects are driven directly.
 */
#include "burger/play/AnimEvents.h"

#include "burger/BurgerKeys.h"
#include "burger/menus/MenuManager.h"
#include "burger/menus/SoundManager.h"
#include "burger/play/GlobalVariables.h"
#include "burger/play/LevelGenerator.h"
#include "burger/play/LevelsParser.h"
#include "burger/play/PlayHelpers.h"
#include "burger/play/TipsCollect.h"
#include "engine/Animator.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/SceneQuery.h"
#include "engine/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace velmo {

void AnimEvents::Describe(ClassBuilder<AnimEvents>& c) {
  c.VELMO_STATIC(startShowned)
      .VELMO_OP(LoadGamePlayScene)
      .VELMO_OP(LoadMainScene)
      .VELMO_OP(LoadAdequateScene)
      .VELMO_OP(GamePlayUIchange)
      .VELMO_OP(TurnOfLoading)
      .VELMO_OP(StartWorldChooser)
      .VELMO_OP(AddTips)
      .VELMO_OP(WinSparkles)
      .VELMO_OP(ChampionshipLeaderboard)
      .VELMO_OP(CustomerArrivalSound)
      .VELMO_OP(TimeUpDisableInteraction)
      .VELMO_OP(StartTipsDeparting)
      .VELMO_OP(CleanTipsAnimEvent);
}

namespace {
constexpr const char* kWho = "AnimEvents";
constexpr SceneQuery kScene{kWho};

// The menus' pop-up opening when a menu manager runs; else the pop-up is only shown.
void OpenPopUp(GameObject* g) {
  if (!g) return;
  if (MenuManager* m = MenuManager::Current()) m->ShowPopUpMenu(g);
  else g->SetActive(true);
}

bool InGamePlay() {
  Scene* s = SceneManager::Get().activeScene();
  return s && s->name() == "GamePlay";
}

// The menus' message pop-up when they are there, else the play scene's own one filled and opened.
void ShowMessage(const std::string& title, const std::string& text) {
  // With a manager the rest is skipped. Without one, the texts below are filled in before the
  // pop-up opens, so no old text is seen.
  if (MenuManager* m = MenuManager::Current()) return m->ShowPopUpMessage(title, text);
  kScene.SetText("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader", title);
  kScene.SetText("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage", text);
  OpenPopUp(kScene.Find("Canvas/PopUps/PopUpMessage"));
}
}  // namespace

void AnimEvents::Start() { StartCoroutine(OpeningPopUp(), "OpeningPopUp"); }

Task AnimEvents::OpeningPopUp() {
  // startShowned is class-wide, so once a pop-up has been shown the coroutine ends here for other
  // AnimEvents objects too. A running game or an active time freeze also rules the pop-up out.
  if (startShowned || !InGamePlay() || LevelGenerator::gameActive || LevelGenerator::timeFreezeActive) co_return;
  if (SoundManager* s = SoundManager::Instance()) s->Play_LoadingDeparting();
  co_await WaitForSeconds{1};  // game time
  switch (GlobalVariables::GameplayMode) {
    case BurgerMode::kCareer: {
      // A level that brings a new item or power-up announces it first; closing that pop-up
      // (MenuManager.CloseUnlockedPopUpAndStartGoalPopUp) opens the goal pop-up.
      const LevelStruct* l = LevelsParser::Level(Store::Get().GetInt(BurgerKey::kCurrentLevel));
      // An unknown level counts as one that unlocks nothing, so the goal pop-up opens.
      const bool unlocks = l && l->levelUnlockedItem != 0;
      OpenPopUp(kScene.Find(unlocks ? "Canvas/PopUps/PopUpUnlocked" : "Canvas/PopUps/PopUpGoal"));
      // Filled in for both cases, so the goal texts are ready when the goal pop-up follows the
      // unlock announcement.
      GamePlayUIchange();
      break;
    }
    case BurgerMode::kTimeAttack:
      if (IsChinese()) ShowMessage("限时挑战", "按照食谱，快一点，赢得丰厚的奖金!");
      else ShowMessage("Time Attack", "Follow the recipes, be fast and win great bonuses!");
      break;
    case BurgerMode::kChampionship:
      if (IsChinese()) ShowMessage("厨师锦标赛", "制作一个独特的汉堡，与其他厨师竞争!");
      else ShowMessage("Chef Championship", "Make a unique burger and compete with other chefs!");
      break;
    default:
      Log::Warn(std::string(kWho) + ": mode " + std::to_string(GlobalVariables::GameplayMode) +
                " has no opening pop-up");
  }
  // Reached after an unknown mode as well, so its warning is not repeated by an object that starts
  // later.
  startShowned = true;
}

void AnimEvents::LoadGamePlayScene() { SceneManager::Get().LoadScene("LoadingGamePlayScene"); }
void AnimEvents::LoadMainScene() { SceneManager::Get().LoadScene("MainScene"); }
void AnimEvents::LoadAdequateScene() {
  if (Store::Get().GetInt(BurgerKey::kSceneToLoad) != 0) LoadGamePlayScene();
  else LoadMainScene();
}

// Writes the level, goal and coin texts from the store and the level list. Level 7 with a goal of
// 150 gives "LEVEL 7", "150" and "0/150"; a level missing from the list still gets its number,
// with goal 0.
void AnimEvents::GamePlayUIchange() {
  const int L = Store::Get().GetInt(BurgerKey::kCurrentLevel);
  int goal = 0;
  if (const LevelStruct* l = LevelsParser::Level(L)) goal = l->levelGoal;
  else Log::Warn(std::string(kWho) + ": no level " + std::to_string(L) + " in the level list; goal 0");
  kScene.SetText("TextHeaderGoalLevel", (IsChinese() ? "关卡 " : "LEVEL ") + std::to_string(L));
  kScene.SetText("StartGoalText", std::to_string(goal));
  kScene.SetText("MainGoalText", "0/" + std::to_string(goal));
  kScene.SetText("PopUps/PopUpGoal/AnimationHolder/Body/ContentHolder/CoinsHolder/NumberOfCoinsGoal",
                 std::to_string(Store::Get().GetInt(BurgerKey::kCoins)));
}

void AnimEvents::TurnOfLoading() {
  // This object is expected two levels below the loading holder, and hiding the holder hides this
  // object with it.
  GameObject* up = go().parent() ? go().parent()->parent() : nullptr;
  if (up) up->SetActive(false);
  else Log::Warn(std::string(kWho) + ": \"" + go().Path() + "\" has no holder two levels up");
}

void AnimEvents::StartWorldChooser() {
  // The world chooser lives in the menu scene "MainScene", not in the play scene.
  static constexpr const char* kMenu = "Canvas/Menus/WorldChooserMenu";
  static constexpr const char* kHolder = "Menus/WorldChooserMenu/WorldChooseHolder";
  static constexpr const char* kArriving = "LevelChooseArriving";
  OpenPopUp(kScene.Find(kMenu));
  if (MenuManager* m = MenuManager::Current()) m->SetArrivingStateOfWorldChooser();
  else kScene.PlayState(kScene.Find(kHolder), kArriving);
}

void AnimEvents::AddTips() {
  // The event arrives on a child, while the TipsCollect with the amount is on its parent.
  GameObject* tip = go().parent();
  TipsCollect* t = tip ? tip->GetComponent<TipsCollect>() : nullptr;
  if (!t) {
    Log::Warn(std::string(kWho) + ": AddTips on \"" + go().Path() + "\", which is not a tip's child");
    return;
  }
  // This method itself leaves the tip object in place; CleanTipsAnimEvent is the one that destroys
  // it.
  if (LevelGenerator* lg = LevelGenerator::InScene()) lg->CreditTip(t->tipsAmount);
  else Log::Warn(std::string(kWho) + ": no LevelGenerator to credit the tip");
}

void AnimEvents::WinSparkles() {
  // The sparkles belong to career mode; in the other modes the event passes without effect.
  if (GlobalVariables::GameplayMode != BurgerMode::kCareer) return;
  if (GameObject* g = kScene.Find("WinHolder/AnimationHolder/SparklesMain")) g->SetActive(true);
}

void AnimEvents::ChampionshipLeaderboard() {
  if (MenuManager* m = MenuManager::Current()) m->ChangePopUpType(4);
  kScene.PlayState(kScene.Find("Canvas/PopUps/ChefChampionshipMenu/AnimationHolder/ChampionshipLeaderBoard"),
                   "ChampionshipLeaderBoardArriving");
}

void AnimEvents::CustomerArrivalSound() {
  if (!InGamePlay()) return;
  if (SoundManager* s = SoundManager::Instance()) s->Play_CustomerArrival();
}

void AnimEvents::TimeUpDisableInteraction() { DisableTableAtTimeUp(kWho); }

void AnimEvents::StartTipsDeparting() {
  // Outside the tips tutorial the event does nothing, so the departing animation is not started
  // from here.
  if (LevelGenerator::tipsTutorial) kScene.PlayState(&go(), "TipsDeparting");
}

void AnimEvents::CleanTipsAnimEvent() {
  if (GameObject* tip = go().parent()) Runtime::Destroy(tip);
  // Stops at 0, so an extra event cannot make the count negative.
  if (LevelGenerator::numberOfTips > 0) LevelGenerator::numberOfTips--;
}

}  // namespace velmo
