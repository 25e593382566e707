// Screens, pop-ups, the back key and the button operations of the burger menu behaviour.
#include "burger/menus/MenuManager.h"

#include <string>

#include "burger/BurgerClasses.h"
#include "burger/menus/Menu.h"
#include "burger/menus/SoundManager.h"
#include "burger/menus/Timer.h"
#include "burger/play/AnimEvents.h"
#include "burger/play/GlobalVariables.h"
#include "burger/play/LevelGenerator.h"
#include "burger/play/LevelTimer.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "engine/ui/Text.h"
#include "host/AdHooks.h"
#include "host/AdShow.h"
#include "host/ClientIdeSystem.h"

namespace velmo {
namespace {
constexpr const char* kWho = "MenuManager";
constexpr const char* kTitlePath = "PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader";
constexpr const char* kMessagePath = "PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";
constexpr const char* kShopCoinsPath =
    "Menus/WorldChooserMenu/ShopHolder/AnimationHolder/HeaderHolder/CoinHolderlHolder/CoinShopText";
constexpr const char* kWorldCoinsPath =
    "Menus/WorldChooserMenu/WorldChooseHolder/AnimationHolder/HeaderHolder/CoinHolderlHolder/CoinlWorldChooserText";
constexpr const char* kLevelCoinsPath =
    "Menus/LevelChooserMenu/LevelsChooseHolder/AnimationHolder/HeaderHolder/CoinHolderlHolder/CoinlLevelsChooserText";

Text* TextOf(GameObject* g) { return g ? g->GetComponent<Text>() : nullptr; }

void PlayState(GameObject* g, std::string_view state) {
  if (!g) return;
  if (Animator* a = g->GetComponent<Animator>()) a->Play(state);
  else Log::Warn(std::string(kWho) + ": \"" + g->Path() + "\" has no Animator for \"" + std::string(state) + "\"");
}

SoundManager* Sound() { return SoundManager::Instance(); }

std::string Coins() { return std::to_string(Store::Get().GetInt("coins")); }
}  // namespace

void MenuManager::ResetRun() {
  popupType = 1;
  hooksOwner.reset();
}

bool MenuManager::InScene(const char* name) const {
  const Scene* s = go().scene();
  return s && s->name() == name;
}

void MenuManager::SetTextAt(const char* path, const std::string& text) const {
  if (Text* t = TextOf(go().FindOrWarn(path))) t->setText(text);
}

GameObject* MenuManager::Below(const char* holder, const char* name) const {
  // "Canvas/..." is this manager's own canvas: another canvas may survive from the hub.
  std::string_view h = holder;
  GameObject* base = nullptr;
  if (h == "Canvas") base = &go();
  else if (h.starts_with("Canvas/")) base = go().Find(h.substr(7));
  else base = FindInScenes(h);
  if (!base) {
    Log::Warn(std::string(kWho) + ": no \"" + std::string(holder) + "\" for \"" + name + "\"");
    return nullptr;
  }
  return base->FindOrWarn(name);
}

// --- hooks the play code and the ad side call

void MenuManager::InstallHooks() {
  hooksOwner = this;
  Handle<MenuManager> self = this;
  AnimEvents::hooks.openPopUp = [self](GameObject& g) {
    if (MenuManager* m = self.get()) m->ShowPopUpMenu(&g);
    else g.SetActive(true);
  };
  AnimEvents::hooks.showPopUpMessage = [self](const std::string& title, const std::string& text) {
    if (MenuManager* m = self.get()) m->ShowPopUpMessage(title, text);
  };
  AnimEvents::hooks.setPopUpState = [](int state) { popupType = state; };
  AnimEvents::hooks.setArrivingStateOfWorldChooser = [self] {
    if (MenuManager* m = self.get()) m->SetArrivingStateOfWorldChooser();
  };
  // The play code opens its end-of-level screens as menus and everything else as pop-ups; while an
  // end screen is up the back key has nothing to do.
  LevelGenerator::hooks.openPopUp = [self](GameObject& g) {
    MenuManager* m = self.get();
    const bool endScreen = g.name == "WinMenu" || g.name == "LoseMenu" || g.name == "TimeAttackEndMenu";
    if (endScreen) popupType = 0;
    if (!m) g.SetActive(true);
    else if (endScreen) m->ShowMenu(&g);
    else m->ShowPopUpMenu(&g);
  };
  if (InScene("MainScene")) {
    // A rewarded video of the ads kit: coins on the main menu, else half an hour off the cooldown.
    AdHooks::rewardInMainScene = [self] {
      MenuManager* m = self.get();
      if (!m) return;
      const Menu* cur = m->currentMenu.get();
      if (cur && cur->gameObject()->name == "MainMenu") m->TestVideoReward();
      else m->testTimer();
    };
  }
}

void MenuManager::OnDestroy() {
  if (hooksOwner.get() != this) return;
  AnimEvents::hooks.openPopUp = nullptr;
  AnimEvents::hooks.showPopUpMessage = nullptr;
  AnimEvents::hooks.setPopUpState = nullptr;
  AnimEvents::hooks.setArrivingStateOfWorldChooser = nullptr;
  LevelGenerator::hooks.openPopUp = nullptr;
  AdHooks::rewardInMainScene = nullptr;
  hooksOwner.reset();
}

// --- screens and pop-ups

void MenuManager::ShowMenu(GameObject* menu) {
  if (Menu* cur = currentMenu.get()) cur->SetIsOpen(false);
  if (!menu) {
    Log::Warn(std::string(kWho) + ".ShowMenu: no menu given");
    return;
  }
  menu->SetActive(true);
  Menu* m = menu->GetComponent<Menu>();
  if (!m) {
    Log::Warn(std::string(kWho) + ".ShowMenu: \"" + menu->Path() + "\" has no Menu");
    return;
  }
  currentMenu = m;
  m->SetIsOpen(true);
}

void MenuManager::ShowPopUpMenu(GameObject* menu) {
  if (!menu) {
    Log::Warn(std::string(kWho) + ".ShowPopUpMenu: no pop-up given");
    return;
  }
  menu->SetActive(true);
  Menu* m = menu->GetComponent<Menu>();
  if (!m) {
    Log::Warn(std::string(kWho) + ".ShowPopUpMenu: \"" + menu->Path() + "\" has no Menu");
    return;
  }
  currentPopUpMenu = m;
  m->SetIsOpen(true);
}

void MenuManager::ClosePopUpMenu(GameObject* menu) {
  if (!menu) {
    Log::Warn(std::string(kWho) + ".ClosePopUpMenu: no pop-up given");
    return;
  }
  StartCoroutine(HidePopUp(menu), "HidePopUp");
}

Task MenuManager::HidePopUp(Handle<GameObject> menu) {
  if (GameObject* g = menu.get())
    if (Menu* m = g->GetComponent<Menu>()) m->SetIsOpen(false);
  co_await WaitForSeconds{1.2};  // game time: the closing animation
  if (GameObject* g = menu.get()) g->SetActive(false);
}

void MenuManager::CloseMenu(GameObject* menu) {
  if (!menu) return;
  if (Menu* m = menu->GetComponent<Menu>()) m->SetIsOpen(false);
  menu->SetActive(false);
}

void MenuManager::RefreshCoins() {
  const std::string coins = Coins();
  if (InScene("MainScene")) {
    SetTextAt(kWorldCoinsPath, coins);
    SetTextAt(kLevelCoinsPath, coins);
  } else if (Text* t = TextOf(FindInScenesOrWarn("CoinsText", kWho))) {
    t->setText(coins);
  }
}

void MenuManager::RefreshShopCoins() {
  // The shop's balance: at its place under the world chooser when it is there, else the shop's coin
  // text found when the menu started (the shop screen sits beside the world chooser).
  Text* t = TextOf(go().Find(kShopCoinsPath));
  if (!t) t = CoinsShop.get();
  if (t) t->setText(Coins());
  else if (InScene("MainScene")) Log::Warn(std::string(kWho) + ": no shop coin text \"" + kShopCoinsPath + "\"");
}

// --- back key

void MenuManager::Update() {
  if (!Input::BackKeyUp() || !canEscape) return;
  if (InScene("MainScene")) BackInMenuScene();
  else if (InScene("GamePlay")) BackInPlayScene();
}

void MenuManager::LockEscape(float seconds) {
  canEscape = false;
  StartCoroutine(ChangeEscapeBool(seconds), "ChangeEscapeBool");
}

Task MenuManager::ChangeEscapeBool(float seconds) {
  co_await WaitForSeconds{seconds};  // game time
  canEscape = true;
}

void MenuManager::ClosePopUpAt(const char* holder, const char* name) { ClosePopUpMenu(Below(holder, name)); }

void MenuManager::BackInMenuScene() {
  struct Row {
    int type;
    float lock;
    const char* holder;
    const char* name;
    int next;
  };
  static constexpr Row kRows[] = {
      {2, 1, "Canvas/Menus", "ShopHolder", 1},
      {3, 1, "Canvas/PopUps", "PopUpCrossPromotionOfferWall", 1},
      {4, 1, "Canvas/PopUps", "PopUpSettings", 1},
      {5, 1, "Canvas/PopUps", "PopUpInterstitial", 1},
      {6, 1.5f, "Canvas/Menus", "WorldChooserMenu", 1},
      {7, 1, "Canvas/Menus", "LevelChooserMenu", 6},
      {10, 1, "Canvas/PopUps", "PopUpMessage", 2},
  };
  for (const Row& r : kRows) {
    if (r.type != popupType) continue;
    LockEscape(r.lock);
    ClosePopUpAt(r.holder, r.name);
    popupType = r.next;
    return;
  }
}

namespace {
LevelTimer* LevelClock() {
  GameObject* g = FindInScenesOrWarn("LevelTimer", kWho);
  LevelTimer* t = g ? g->GetComponent<LevelTimer>() : nullptr;
  if (g && !t) Log::Warn(std::string(kWho) + ": \"" + g->Path() + "\" has no LevelTimer");
  return t;
}
}  // namespace

void MenuManager::PauseRunningLevel() {
  LockEscape(1.5f);
  ShowPopUpMenu(Below("Canvas/PopUps", "PopUpPause"));
  if (LevelTimer* t = LevelClock()) t->PauseGame();
  popupType = 2;
}

void MenuManager::BackInPlayScene() {
  const int mode = GlobalVariables::GameplayMode;
  if (mode == 1 || mode == 2) {
    switch (popupType) {
      case 1:
        PauseRunningLevel();
        break;
      case 2:
        LockEscape(1.5f);
        ClosePopUpAt("Canvas/PopUps", "PopUpPause");
        if (LevelTimer* t = LevelClock()) t->SetGameActive();
        popupType = 1;
        break;
      case 3:
        LockEscape(1.5f);
        ShowPopUpMenu(Below("Canvas/PopUps", "ShopHolder"));
        if (LevelTimer* t = LevelClock()) t->PauseGame();
        popupType = 1;
        break;
      default: break;
    }
  } else if (mode == 0) {
    switch (popupType) {
      case 1:
        LockEscape(2);
        ShowPopUpMenu(Below("Canvas/PopUps", "PopUpPause"));
        popupType = 2;
        break;
      case 2:
        LockEscape(1.5f);
        ClosePopUpAt("Canvas/PopUps", "PopUpPause");
        popupType = 1;
        break;
      case 3:
        LockEscape(1.5f);
        ShowPopUpMenu(Below("Canvas/PopUps", "ShopHolder"));
        popupType = 1;
        break;
      case 4:
        LockEscape(2);
        if (LevelGenerator* lg = LevelGenerator::InScene()) lg->StartLoadingSceneFromGameplay("home");
        else Log::Warn(std::string(kWho) + ": no LevelGenerator to leave the championship");
        break;
      case 5:
        LockEscape(2);
        ClosePopUpAt("Canvas/PopUps", "PopUpMessage");
        popupType = 3;
        break;
      default: break;
    }
  }
}

void MenuManager::OnApplicationPause(bool paused) {
  // Losing focus in a running career or Time Attack level pauses it as the back key would.
  if (!paused || !InScene("GamePlay")) return;
  const int mode = GlobalVariables::GameplayMode;
  if ((mode == 1 || mode == 2) && popupType == 1 && LevelGenerator::gameActive) PauseRunningLevel();
}

// --- pop-up buttons

void MenuManager::ChangePopUpType(int number) { popupType = number; }

void MenuManager::ShowPopUpMessage(std::string messageTitleText, std::string messageText) {
  SetTextAt(kTitlePath, messageTitleText);
  SetTextAt(kMessagePath, messageText);
  ShowPopUpMenu(go().FindOrWarn("PopUps/PopUpMessage"));
}

void MenuManager::ShowPopUpMessageTitleText(std::string messageTitleText) { SetTextAt(kTitlePath, messageTitleText); }

void MenuManager::ShowPopUpMessageCustomMessageText(std::string messageText) {
  SetTextAt(kMessagePath, messageText);
  ShowPopUpMenu(go().FindOrWarn("PopUps/PopUpMessage"));
}

void MenuManager::ShowPopUpDialog(std::string dialogTitleText, std::string dialogMessageText) {
  ShowPopUpMessage(std::move(dialogTitleText), std::move(dialogMessageText));
}
void MenuManager::ShowPopUpDialogTitleText(std::string dialogTitleText) {
  ShowPopUpMessageTitleText(std::move(dialogTitleText));
}
void MenuManager::ShowPopUpDialogCustomMessageText(std::string dialogMessageText) {
  ShowPopUpMessageCustomMessageText(std::move(dialogMessageText));
}

void MenuManager::ShowMessage(std::string message) { Log::Info(message); }

void MenuManager::CloseUnlockedPopUpAndStartGoalPopUp() {
  StartCoroutine(CloseUnlockedPopUp(), "CloseUnlockedPopUp");
}

Task MenuManager::CloseUnlockedPopUp() {
  ClosePopUpAt("Canvas/PopUps", "PopUpUnlocked");
  co_await WaitForSeconds{0.75};  // game time
  ShowPopUpMenu(Below("Canvas/PopUps", "PopUpGoal"));
}

void MenuManager::ShowVideoReward() {
  Handle<MenuManager> self = this;
  ClientIdeSystem::Control("ADShowVideo", "buy", true, [self](bool ok) {
    if (!ok) {
      AdShow::AdAlert("奖励获取失败", "Watch videos to earn rewards");
      return;
    }
    AdShow::AdAlert("获取成功", " Unlocked for successfully");
    // The video was watched: the coins are the player's even if the menu has gone meanwhile.
    Store& store = Store::Get();
    store.SetInt("coins", store.GetInt("coins") + kVideoCoins);
    if (MenuManager* m = self.get()) {
      m->RefreshCoins();
      m->RefreshShopCoins();
    }
    if (!store.Save()) Log::Warn(std::string(kWho) + ": the video coins were not saved");
  });
}

void MenuManager::EnableObject(GameObject* g) {
  if (g && !g->activeSelf()) g->SetActive(true);
}

void MenuManager::DisableObject(GameObject* g) {
  if (g && g->activeSelf()) g->SetActive(false);
}

void MenuManager::LoadScene(std::string levelName) {
  if (levelName.empty()) {
    Log::Warn("Can't load scene: Level name to set");
    return;
  }
  if (!SceneManager::Get().LoadScene(levelName)) Log::Warn("Can't load scene: no scene named " + levelName);
}

void MenuManager::LoadSceneAsync(std::string levelName) {
  if (levelName.empty()) {
    Log::Warn("Can't load scene: Level name to set");
    return;
  }
  auto op = SceneManager::Get().LoadSceneAsync(levelName);
  if (!op || op->failed()) Log::Warn("Can't load scene: no scene named " + levelName);
}

void MenuManager::SettingandPause() { ClientIdeSystem::Control("ADShowNative", "101", true); }
void MenuManager::PauseBtn() { AdShow::AdPause(); }
void MenuManager::StartBtn() { AdShow::AdStartToGame(); }
void MenuManager::LeftandRightbtn() { AdShow::AdLevelChoose(); }
void MenuManager::Combtn() { AdShow::AdInGame(); }
void MenuManager::Closebtn() { AdShow::AdInGame(); }
void MenuManager::Homebtn() { AdShow::AdHome(); }

void MenuManager::AddCoinsTest() { AddCoinsTest(1000); }

void MenuManager::AddCoinsTest(int amount) {
  Handle<Text> text = TextOf(FindInScenesOrWarn("CoinShopText", kWho));
  StartCoroutine(GlobalVariables::moneyCounter(amount, text));
}

void MenuManager::TestVideoReward() {
  PlayState(FindInScenesOrWarn("CoinHomeHolder", kWho), "HomeCoinsWatchVideo");
  Handle<Text> text = TextOf(FindInScenesOrWarn("CoinHomeText", kWho));
  StartCoroutine(GlobalVariables::moneyCounter(100, text));
}

void MenuManager::testTimer() {
  Store& store = Store::Get();
  // Half an hour off what is left now; the new count is stamped with now, so the time already spent
  // waiting is not taken off a second time at the next menu start.
  const float left = Timer::CooldownLeft();
  if (left <= 1800) {
    Timer::counterTime = 0;
    Log::Info("OnFullScreenADdisplayed psotqavi na 0");
    Timer::OpenEntry(FindInScenesOrWarn("Available", kWho), FindInScenesOrWarn("ChefDeselected", kWho));
    Timer::StoreCooldown(0);
    store.SetInt("ChefPlayed", 1);
  } else {
    Log::Info("OnFullScreenADdisplayed smanji za vece od 1800");
    Timer::counterTime = left - 1800;
    store.SetInt("ChefPlayed", 0);
    Timer::StoreCooldown(Timer::counterTime);
  }
  if (!store.Save()) Log::Warn(std::string(kWho) + ": the shortened cooldown was not saved");
}

// --- sounds

void MenuManager::PlayButtonSound() {
  if (SoundManager* s = Sound()) s->Play_ButtonClick();
}
void MenuManager::PlayWorldChooseSound() {
  if (SoundManager* s = Sound()) s->Play_WorldChosse();
}
void MenuManager::PlayIngredientSound() {
  if (SoundManager* s = Sound()) s->Play_Ingredient();
}
void MenuManager::PlayWrongIngredientSound() {
  if (SoundManager* s = Sound()) s->Play_WrongIngredient();
}
void MenuManager::PlaySideFoodSound() {
  if (SoundManager* s = Sound()) s->Play_SideFood();
}
void MenuManager::PlayPowerUpSound() {
  if (SoundManager* s = Sound()) s->Play_PowerUp();
}

}  // namespace velmo
