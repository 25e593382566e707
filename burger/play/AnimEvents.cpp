#include "burger/play/AnimEvents.h"

#include "burger/BurgerClasses.h"
#include "burger/menus/SoundManager.h"
#include "burger/play/GlobalVariables.h"
#include "burger/play/PlayCalls.h"
#include "burger/play/LevelGenerator.h"
#include "burger/play/LevelsParser.h"
#include "burger/play/TipsCollect.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "i18n/LanguageManager.h"

namespace velmo {
namespace {
constexpr const char* kWho = "AnimEvents";

bool Chinese() { return LanguageManager::mLanguage == Language::Chinese; }

void PlayState(GameObject* g, std::string_view state) {
  if (!g) return;
  if (Animator* a = g->GetComponent<Animator>()) a->Play(state);
  else Log::Warn(std::string(kWho) + ": \"" + g->Path() + "\" has no Animator for \"" + std::string(state) + "\"");
}

void SetText(std::string_view path, const std::string& text) {
  if (GameObject* g = FindInScenesOrWarn(path, kWho)) {
    if (Text* t = g->GetComponent<Text>()) t->setText(text);
    else Log::Warn(std::string(kWho) + ": \"" + g->Path() + "\" has no Text");
  }
}

void OpenPopUp(GameObject* g) {
  if (!g) return;
  if (AnimEvents::hooks.openPopUp) AnimEvents::hooks.openPopUp(*g);
  else if (LevelGenerator::hooks.openPopUp) LevelGenerator::hooks.openPopUp(*g);
  else g->SetActive(true);
}

bool InGamePlay() {
  Scene* s = SceneManager::Get().activeScene();
  return s && s->name() == "GamePlay";
}

// The menus' message pop-up when they are there, else the play scene's own one filled and opened.
void ShowMessage(const std::string& title, const std::string& text) {
  if (AnimEvents::hooks.showPopUpMessage) return AnimEvents::hooks.showPopUpMessage(title, text);
  SetText("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader", title);
  SetText("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage", text);
  OpenPopUp(FindInScenesOrWarn("Canvas/PopUps/PopUpMessage", kWho));
}
}  // namespace

void AnimEvents::ResetRun() {
  startShowned = false;
  hooks = {};
}

void AnimEvents::Start() { StartCoroutine(OpeningPopUp(), "OpeningPopUp"); }

Task AnimEvents::OpeningPopUp() {
  if (startShowned || !InGamePlay() || LevelGenerator::gameActive || LevelGenerator::timeFreezeActive) co_return;
  if (SoundManager* s = SoundManager::Instance()) s->Play_LoadingDeparting();
  co_await WaitForSeconds{1};  // game time
  switch (GlobalVariables::GameplayMode) {
    case 1:
      OpenPopUp(FindInScenesOrWarn("Canvas/PopUps/PopUpGoal", kWho));
      GamePlayUIchange();
      break;
    case 2:
      if (Chinese()) ShowMessage("限时挑战", "按照食谱，快一点，赢得丰厚的奖金!");
      else ShowMessage("Time Attack", "Follow the recipes, be fast and win great bonuses!");
      break;
    case 0:
      if (Chinese()) ShowMessage("厨师锦标赛", "制作一个独特的汉堡，与其他厨师竞争!");
      else ShowMessage("Chef Championship", "Make a unique burger and compete with other chefs!");
      break;
    default:
      Log::Warn(std::string(kWho) + ": mode " + std::to_string(GlobalVariables::GameplayMode) + " has no opening pop-up");
  }
  startShowned = true;
}

void AnimEvents::LoadGamePlayScene() { SceneManager::Get().LoadScene("LoadingGamePlayScene"); }
void AnimEvents::LoadMainScene() { SceneManager::Get().LoadScene("MainScene"); }
void AnimEvents::LoadAdequateScene() {
  if (Store::Get().GetInt("SceneToLoad") != 0) LoadGamePlayScene();
  else LoadMainScene();
}

void AnimEvents::GamePlayUIchange() {
  const int L = Store::Get().GetInt("currentLevel");
  int goal = 0;
  if (L >= 1 && static_cast<size_t>(L) <= LevelsParser::ListOfLevels.size())
    goal = LevelsParser::ListOfLevels[static_cast<size_t>(L - 1)].levelGoal;
  else Log::Warn(std::string(kWho) + ": no level " + std::to_string(L) + " in the level list; goal 0");
  SetText("TextHeaderGoalLevel", (Chinese() ? "关卡 " : "LEVEL ") + std::to_string(L));
  SetText("StartGoalText", std::to_string(goal));
  SetText("MainGoalText", "0/" + std::to_string(goal));
  SetText("PopUps/PopUpGoal/AnimationHolder/Body/ContentHolder/CoinsHolder/NumberOfCoinsGoal",
          std::to_string(Store::Get().GetInt("coins")));
}

void AnimEvents::TurnOfLoading() {
  GameObject* up = go().parent() ? go().parent()->parent() : nullptr;
  if (up) up->SetActive(false);
  else Log::Warn(std::string(kWho) + ": \"" + go().Path() + "\" has no holder two levels up");
}

void AnimEvents::StartWorldChooser() {
  // The world chooser lives in the menu scene "MainScene", not in the play scene.
  static constexpr const char* kMenu = "Canvas/Menus/WorldChooserMenu";
  static constexpr const char* kHolder = "Menus/WorldChooserMenu/WorldChooseHolder";
  static constexpr const char* kArriving = "LevelChooseArriving";
  OpenPopUp(FindInScenesOrWarn(kMenu, kWho));
  if (hooks.setArrivingStateOfWorldChooser) hooks.setArrivingStateOfWorldChooser();
  else PlayState(FindInScenesOrWarn(kHolder, kWho), kArriving);
}

void AnimEvents::AddTips() {
  GameObject* tip = go().parent();
  TipsCollect* t = tip ? tip->GetComponent<TipsCollect>() : nullptr;
  if (!t) {
    Log::Warn(std::string(kWho) + ": AddTips on \"" + go().Path() + "\", which is not a tip's child");
    return;
  }
  if (LevelGenerator* lg = LevelGenerator::InScene()) lg->CreditTip(t->tipsAmount);
  else Log::Warn(std::string(kWho) + ": no LevelGenerator to credit the tip");
}

void AnimEvents::WinSparkles() {
  if (GlobalVariables::GameplayMode != 1) return;
  if (GameObject* g = FindInScenesOrWarn("WinHolder/AnimationHolder/SparklesMain", kWho)) g->SetActive(true);
}

void AnimEvents::ChampionshipLeaderboard() {
  if (hooks.setPopUpState) hooks.setPopUpState(4);
  PlayState(FindInScenesOrWarn("Canvas/PopUps/ChefChampionshipMenu/AnimationHolder/ChampionshipLeaderBoard", kWho),
            "ChampionshipLeaderBoardArriving");
}

void AnimEvents::CustomerArrivalSound() {
  if (!InGamePlay()) return;
  if (SoundManager* s = SoundManager::Instance()) s->Play_CustomerArrival();
}

void AnimEvents::TimeUpDisableInteraction() { DisableTableAtTimeUp(kWho); }

void AnimEvents::StartTipsDeparting() {
  if (LevelGenerator::tipsTutorial) PlayState(&go(), "TipsDeparting");
}

void AnimEvents::CleanTipsAnimEvent() {
  if (GameObject* tip = go().parent()) Runtime::Destroy(tip);
  if (LevelGenerator::numberOfTips > 0) LevelGenerator::numberOfTips--;
}

}  // namespace velmo
