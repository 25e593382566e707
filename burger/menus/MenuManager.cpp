// Screens, pop-ups, the back key and the button operations of the burger menu behaviour.
#include "burger/menus/MenuManager.h"

#include <string>

#include "burger/BurgerKeys.h"
#include "burger/menus/Menu.h"
#include "burger/menus/SoundManager.h"
#include "burger/menus/Timer.h"
#include "burger/play/GlobalVariables.h"
#include "burger/play/LevelGenerator.h"
#include "burger/play/LevelTimer.h"
#include "burger/play/PlayHelpers.h"
#include "engine/Animator.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SceneQuery.h"
#include "engine/Store.h"
#include "engine/ui/Text.h"
#include "host/AdHooks.h"
#include "host/AdShow.h"
#include "host/AdsManager.h"
#include "host/ClientIdeSystem.h"

namespace velmo {

void MenuManager::Describe(ClassBuilder<MenuManager>& c) {
  c.VELMO_FIELD(ad1)
      .VELMO_FIELD(ad2)
      .VELMO_FIELD(currentMenu)
      .VELMO_FIELD(currentPopUpMenu)
      .VELMO_FIELD(disabledObjects)
      .VELMO_MEMBER(worldSelectHeader)
      .VELMO_MEMBER(levelSelectHeader)
      .VELMO_MEMBER(shopHeader)
      .VELMO_MEMBER(ratePopUp)
      .VELMO_MEMBER(crossPromotionInterstitial)
      .VELMO_MEMBER(Levels)
      .VELMO_MEMBER(CoinsWorld)
      .VELMO_MEMBER(CoinsLevel)
      .VELMO_MEMBER(CoinsShop)
      .VELMO_MEMBER(numberStr)
      .VELMO_MEMBER(numberInt)
      .VELMO_MEMBER(canEscape)
      .VELMO_STATIC(popupType)
      .VELMO_STATE(hooksOwner)
      .VELMO_OP(ShowMenu)
      .VELMO_OP(ShowPopUpMenu)
      .VELMO_OP(ClosePopUpMenu)
      .VELMO_OP(CloseMenu)
      .VELMO_OP(RefreshCoins)
      .VELMO_OP(RefreshShopCoins)
      .VELMO_OP(SetEmptyStateOfWorldChooser)
      .VELMO_OP(SetArrivingStateOfWorldChooser)
      .VELMO_OP(StartWorldChooser)
      .VELMO_OP(MoveLeftWorld)
      .VELMO_OP(MoveRightWorld)
      .VELMO_OP(SelectGameMode)
      .VELMO_OP(StartModeOrLevelSelector)
      .VELMO_OP(LoadLevel)
      .VELMO_OP(LoadNextLevel)
      .VELMO_OP(VideoSkip)
      .VELMO_OP(AdIconUI)
      .VELMO_OP(PrepareLevels)
      .VELMO_OP(ScrollLevels)
      .VELMO_OP(ChangePopUpType)
      .VELMO_OP(ShowPopUpMessageTitleText)
      .VELMO_OP(ShowPopUpMessageCustomMessageText)
      .VELMO_OP(ShowPopUpDialogTitleText)
      .VELMO_OP(ShowPopUpDialogCustomMessageText)
      .VELMO_OP(ShowMessage)
      .VELMO_OP(CloseUnlockedPopUpAndStartGoalPopUp)
      .VELMO_OP(ShowVideoReward)
      .VELMO_OP(EnableObject)
      .VELMO_OP(DisableObject)
      .VELMO_OP(LoadScene)
      .VELMO_OP(LoadSceneAsync)
      .VELMO_OP(SettingandPause)
      .VELMO_OP(PauseBtn)
      .VELMO_OP(StartBtn)
      .VELMO_OP(LeftandRightbtn)
      .VELMO_OP(Combtn)
      .VELMO_OP(Closebtn)
      .VELMO_OP(Homebtn)
      // Bindings take one operation per name: the scene's coin test button adds the default 1000.
      .op("AddCoinsTest", static_cast<void (Self::*)()>(&Self::AddCoinsTest))
      .VELMO_OP(TestVideoReward)
      .VELMO_OP(ShowInterstitial)
      .VELMO_OP(VideoRewardAvailable)
      .VELMO_OP(ShowSpecialOffer)
      .VELMO_OP(ShowRatePopUp)
      .VELMO_OP(ShowAdsKitVideo)
      .VELMO_OP(testTimer)
      .VELMO_OP(PlayButtonSound)
      .VELMO_OP(PlayWorldChooseSound)
      .VELMO_OP(PlayIngredientSound)
      .VELMO_OP(PlayWrongIngredientSound)
      .VELMO_OP(PlaySideFoodSound)
      .VELMO_OP(PlayPowerUpSound);
}

namespace {
constexpr const char* kWho = "MenuManager";
constexpr SceneQuery kScene{kWho};
// These paths start at the manager's own object and must match the scene's object names letter for
// letter, odd spellings such as "CoinHolderlHolder" included.
constexpr const char* kTitlePath = "PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader";
constexpr const char* kMessagePath = "PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";
constexpr const char* kShopCoinsPath =
    "Menus/WorldChooserMenu/ShopHolder/AnimationHolder/HeaderHolder/CoinHolderlHolder/CoinShopText";
constexpr const char* kWorldCoinsPath =
    "Menus/WorldChooserMenu/WorldChooseHolder/AnimationHolder/HeaderHolder/CoinHolderlHolder/CoinlWorldChooserText";

// Reads the store on each call, so a refresh made right after SetInt already shows the new
// balance.
std::string Coins() { return std::to_string(Store::Get().GetInt(BurgerKey::kCoins)); }
}  // namespace

// Asks for the scene this object belongs to, which need not be the one loaded last; an object
// without a scene matches no name.
bool MenuManager::InScene(const char* name) const {
  const Scene* s = go().scene();
  return s && s->name() == name;
}

void MenuManager::SetTextAt(const char* path, const std::string& text) const {
  kScene.SetText(go().FindOrWarn(path), text);
}

// Finds `name` under `holder`. For "Canvas/PopUps" and "PopUpPause" the seven characters of
// "Canvas/" are cut off, "PopUps" is looked up from this object, and "PopUpPause" below that.
// Other holders are searched for in the scenes. A missing holder gives null, which ShowPopUpMenu
// and ClosePopUpMenu accept and log.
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

// --- the running manager, which the play code calls and the ad side reaches

MenuManager* MenuManager::Current() { return hooksOwner.get(); }

// Makes this manager the one Current() returns, replacing an earlier one without asking it. The
// reward hook is set only in the main scene, where both of its outcomes have their screens.
void MenuManager::BecomeCurrent() {
  hooksOwner = this;
  // The hook can be called long after this method returns, so it captures a handle instead of
  // `this`; once the manager is gone the handle gives null and the hook does nothing.
  Handle<MenuManager> self = this;
  if (InScene("MainScene")) {
    // A rewarded video of the ads kit: coins on the main menu, else half an hour off the cooldown.
    // The world chooser opens as a pop-up over the main menu, so the main menu counts only while no
    // pop-up is open over it (the speed-up button lives in the world chooser).
    AdHooks::rewardInMainScene = [self] {
      MenuManager* m = self.get();
      if (!m) return;
      const Menu* cur = m->currentMenu.get();
      const Menu* over = m->currentPopUpMenu.get();
      // A closing pop-up stays active for another 1.2 s (see HidePopUp), so being active is not
      // enough to count as covering the main menu; it must still be open as well.
      const bool covered = over && over->gameObject()->activeInHierarchy() && over->IsOpen();
      if (cur && cur->gameObject()->name == "MainMenu" && !covered) m->TestVideoReward();
      else m->testTimer();
    };
  }
}

void MenuManager::OnDestroy() {
  // Another manager may have taken over before this one is destroyed. The hook and the owner then
  // belong to that one and must stay, so only the current owner clears them.
  if (hooksOwner.get() != this) return;
  AdHooks::rewardInMainScene = nullptr;
  hooksOwner.reset();
}

// Opens a screen on behalf of the play code. End-of-level screens replace the current menu,
// anything else opens as a pop-up over it. False means that no manager is running and nothing was
// opened.
bool MenuManager::OpenFromPlay(GameObject& screen) {
  MenuManager* m = Current();
  if (!m) return false;
  // While an end-of-level screen is up the back key has nothing to do.
  const bool endScreen = screen.name == "WinMenu" || screen.name == "LoseMenu" || screen.name == "TimeAttackEndMenu";
  if (endScreen) {
    // No case in BackInPlayScene handles 0, and OnApplicationPause acts only on 1, so neither the
    // back key nor a loss of focus can open the pause pop-up over the result.
    popupType = 0;
    m->ShowMenu(&screen);
  } else {
    m->ShowPopUpMenu(&screen);
  }
  return true;
}

// --- screens and pop-ups

void MenuManager::ShowMenu(GameObject* menu) {
  // Closing comes first so that showing the screen that is already current ends with it open: the
  // later SetIsOpen(true) wins. The old screen is told to close but is not deactivated here.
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

// Leaves the current menu and any earlier pop-up open. currentPopUpMenu remembers the latest one,
// and closing does not clear it, so readers must also check that it is active and open.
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

// Closes the pop-up, lets its animation play, then deactivates it. The object may be destroyed
// during the wait, so it is held by handle and fetched again afterwards; a raw pointer could
// dangle.
Task MenuManager::HidePopUp(Handle<GameObject> menu) {
  if (GameObject* g = menu.get())
    if (Menu* m = g->GetComponent<Menu>()) m->SetIsOpen(false);
  co_await WaitForSeconds{1.2};  // game time: the closing animation
  if (GameObject* g = menu.get()) g->SetActive(false);
}

// Unlike ClosePopUpMenu this hides the object at once, with no time for a closing animation. The
// state is set to closed before the object is deactivated.
void MenuManager::CloseMenu(GameObject* menu) {
  if (!menu) return;
  if (Menu* m = menu->GetComponent<Menu>()) m->SetIsOpen(false);
  menu->SetActive(false);
}

// Shows the stored balance wherever the current scene displays it. Outside the main scene that is
// the object named "CoinsText", and if it has no text component nothing is written. Callers that
// change the balance must store it before calling this.
void MenuManager::RefreshCoins() {
  const std::string coins = Coins();
  if (InScene("MainScene")) {
    SetTextAt(kWorldCoinsPath, coins);
    SetTextAt(kLevelCoinsPath, coins);
    if (Text* home = CoinsHome.get()) home->setText(coins);  // the main menu's balance shows it too
  } else if (Text* t = kScene.Component<Text>("CoinsText")) {
    t->setText(coins);
  }
}

void MenuManager::RefreshShopCoins() {
  // The shop's balance: at its place under the world chooser when it is there, else the shop's coin
  // text found when the menu started (the shop screen sits beside the world chooser).
  GameObject* here = go().Find(kShopCoinsPath);
  Text* t = here ? here->GetComponent<Text>() : nullptr;
  if (!t) t = CoinsShop.get();
  // The missing text is reported only in the main scene; in other scenes the call quietly does
  // nothing.
  if (t) t->setText(Coins());
  else if (InScene("MainScene")) Log::Warn(std::string(kWho) + ": no shop coin text \"" + kShopCoinsPath + "\"");
}

// --- back key

void MenuManager::Update() {
  // A press that arrives while canEscape is false is dropped, not kept for later.
  if (!Input::BackKeyUp() || !canEscape) return;
  if (InScene("MainScene")) BackInMenuScene();
  else if (InScene("GamePlay")) BackInPlayScene();
}

// Shuts out the back key while a transition plays. The handlers below call it as they open or
// close something, so that a quick second press does not act on a screen that is still moving.
void MenuManager::LockEscape(float seconds) {
  canEscape = false;
  StartCoroutine(ChangeEscapeBool(seconds), "ChangeEscapeBool");
}

Task MenuManager::ChangeEscapeBool(float seconds) {
  co_await WaitForSeconds{seconds};  // game time
  canEscape = true;
}

void MenuManager::ClosePopUpAt(const char* holder, const char* name) { ClosePopUpMenu(Below(holder, name)); }

// popupType tells which screen is on top, and the matching row tells how long to lock the key,
// what to close and which type comes next. At 7 a press closes LevelChooserMenu and sets 6; the
// next press closes WorldChooserMenu, locks for 1.5 s and sets 1. No row has type 1, so further
// presses do nothing.
void MenuManager::BackInMenuScene() {
  struct Row {
    int type;
    float lock;
    const char* holder;
    const char* name;
    int next;
  };
  // Each type may appear once, since the search stops at the first match. A `next` value should
  // name the screen that shows once this one has closed: 10 leads to 2, so after PopUpMessage the
  // key closes ShopHolder.
  static constexpr Row kRows[] = {
      {2, 1, "Canvas/Menus", "ShopHolder", 1},          {3, 1, "Canvas/PopUps", "PopUpCrossPromotionOfferWall", 1},
      {4, 1, "Canvas/PopUps", "PopUpSettings", 1},      {5, 1, "Canvas/PopUps", "PopUpInterstitial", 1},
      {6, 1.5f, "Canvas/Menus", "WorldChooserMenu", 1}, {7, 1, "Canvas/Menus", "LevelChooserMenu", 6},
      {8, 1, "Canvas/PopUps", "PopUpRate", 1},          {10, 1, "Canvas/PopUps", "PopUpMessage", 2},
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
LevelTimer* LevelClock() { return kScene.Component<LevelTimer>("LevelTimer"); }
}  // namespace

// Shared by the back key and by loss of focus. Setting the type to 2 makes the next back press
// resume the level, and it keeps OnApplicationPause, which requires 1, from pausing a second time.
void MenuManager::PauseRunningLevel() {
  LockEscape(1.5f);
  ShowPopUpMenu(Below("Canvas/PopUps", "PopUpPause"));
  if (LevelTimer* t = LevelClock()) t->PauseGame();
  popupType = 2;
}

void MenuManager::BackInPlayScene() {
  // The type numbers have other meanings here than in the menu scene: 2 closes PopUpPause in this
  // method but ShopHolder in BackInMenuScene. Code that sets popupType has to know which scene it
  // is in.
  const int mode = GlobalVariables::GameplayMode;
  if (mode == BurgerMode::kCareer || mode == BurgerMode::kTimeAttack) {
    switch (popupType) {
      case 1: PauseRunningLevel(); break;
      case 2:
        LockEscape(1.5f);
        ClosePopUpAt("Canvas/PopUps", "PopUpPause");
        // Undoes the PauseGame call of PauseRunningLevel; without it the pop-up would close over a
        // level that is still paused.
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
  } else if (mode == BurgerMode::kChampionship) {
    // The championship goes through the same pause and resume steps, 1 to 2 and back to 1, but
    // these cases leave LevelTimer alone.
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
        // Leaving goes through the level generator instead of a direct scene load, and popupType
        // is kept as it is.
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
  const bool timed = mode == BurgerMode::kCareer || mode == BurgerMode::kTimeAttack;
  // Type 1 together with gameActive means that play is running with no pop-up recorded over it. A
  // level already paused has type 2 and is left alone, and a championship is not paused here at
  // all.
  if (timed && popupType == 1 && LevelGenerator::gameActive) PauseRunningLevel();
}

// --- pop-up buttons

void MenuManager::ChangePopUpType(int number) { popupType = number; }

// Both texts are written before the pop-up opens, so it does not appear with the words of the
// previous message.
void MenuManager::ShowPopUpMessage(std::string messageTitleText, std::string messageText) {
  SetTextAt(kTitlePath, messageTitleText);
  SetTextAt(kMessagePath, messageText);
  ShowPopUpMenu(go().FindOrWarn("PopUps/PopUpMessage"));
}

// Sets the title without opening anything. Call it before ShowPopUpMessageCustomMessageText, which
// fills in the body and opens the pop-up.
void MenuManager::ShowPopUpMessageTitleText(std::string messageTitleText) { SetTextAt(kTitlePath, messageTitleText); }

void MenuManager::ShowPopUpMessageCustomMessageText(std::string messageText) {
  SetTextAt(kMessagePath, messageText);
  ShowPopUpMenu(go().FindOrWarn("PopUps/PopUpMessage"));
}

// Dialogs use the same PopUpMessage object as messages, so showing one overwrites the texts of the
// other.
void MenuManager::ShowPopUpDialog(std::string dialogTitleText, std::string dialogMessageText) {
  ShowPopUpMessage(std::move(dialogTitleText), std::move(dialogMessageText));
}
void MenuManager::ShowPopUpDialogTitleText(std::string dialogTitleText) {
  ShowPopUpMessageTitleText(std::move(dialogTitleText));
}
void MenuManager::ShowPopUpDialogCustomMessageText(std::string dialogMessageText) {
  ShowPopUpMessageCustomMessageText(std::move(dialogMessageText));
}

// Writes to the log only; nothing appears on screen.
void MenuManager::ShowMessage(std::string message) { Log::Info(message); }

void MenuManager::CloseUnlockedPopUpAndStartGoalPopUp() { StartCoroutine(CloseUnlockedPopUp(), "CloseUnlockedPopUp"); }

Task MenuManager::CloseUnlockedPopUp() {
  ClosePopUpAt("Canvas/PopUps", "PopUpUnlocked");
  // Shorter than the 1.2 s HidePopUp waits, so the goal pop-up opens about 0.45 s before the
  // unlocked one is deactivated, and the two overlap while the first closes.
  co_await WaitForSeconds{0.75};  // game time
  ShowPopUpMenu(Below("Canvas/PopUps", "PopUpGoal"));
}

void MenuManager::ShowVideoReward() {
  Handle<MenuManager> self = this;
  // The reward is paid inside the callback, so asking for the video changes no balance by itself.
  AskRewardedVideo("buy", "获取成功", [self] {
    // The video was watched: the coins are the player's even if the menu has gone meanwhile.
    Store& store = Store::Get();
    // The saturating sum stops at the limit of int instead of wrapping to a negative balance. It
    // is stored before the refreshes below because they read their number back from the store.
    store.SetInt(BurgerKey::kCoins, SaturatingAdd(store.GetInt(BurgerKey::kCoins), kVideoCoins));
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
  // Reports only a failure that is known as soon as the request is made; the call does not wait
  // for the scene to load.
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
  // The counter runs as a coroutine and may outlast the text it writes to, hence a handle and not
  // a pointer.
  Handle<Text> text = kScene.Component<Text>("CoinShopText");
  StartCoroutine(GlobalVariables::moneyCounter(amount, text));
}

// Not just a test: the hook set in BecomeCurrent calls this to pay 100 coins for a video watched
// on the uncovered main menu.
void MenuManager::TestVideoReward() {
  kScene.PlayState(kScene.Find("CoinHomeHolder"), "HomeCoinsWatchVideo");
  Handle<Text> text = kScene.Component<Text>("CoinHomeText");
  StartCoroutine(GlobalVariables::moneyCounter(100, text));
}

// Only asks for the video. What the player gets for it is decided by the hook from BecomeCurrent
// when the reward arrives.
void MenuManager::ShowAdsKitVideo() {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardBasedVideo();
  else Log::Warn(std::string(kWho) + ": no AdsManager in the loaded scenes; no ads-kit video");
}

void MenuManager::testTimer() {
  Store& store = Store::Get();
  // Half an hour off what is left now; the new count is stamped with now, so the time already spent
  // waiting is not taken off a second time at the next menu start.
  const float left = Timer::CooldownLeft();
  // With 1800 s or less left, taking off half an hour would reach zero or go below it, so the
  // entry opens now and zero is stored. With 5000 s left the other branch keeps 3200 s; with
  // exactly 1800 s this one runs.
  if (left <= 1800) {
    Timer::counterTime = 0;
    Log::Info("OnFullScreenADdisplayed psotqavi na 0");
    Timer::OpenEntry(kScene.Find("Available"), kScene.Find("ChefDeselected"));
    Timer::StoreCooldown(0);
    store.SetInt(BurgerKey::kChefPlayed, 1);
  } else {
    Log::Info("OnFullScreenADdisplayed smanji za vece od 1800");
    Timer::counterTime = left - 1800;
    store.SetInt(BurgerKey::kChefPlayed, 0);
    Timer::StoreCooldown(Timer::counterTime);
  }
  // One save covers both the count and the flag, so it comes after the two branches.
  if (!store.Save()) Log::Warn(std::string(kWho) + ": the shortened cooldown was not saved");
}

// --- sounds

void MenuManager::PlayButtonSound() {
  // Without a sound manager the button stays silent and still works; the wrappers below carry the
  // same guard.
  if (SoundManager* s = SoundManager::Instance()) s->Play_ButtonClick();
}
void MenuManager::PlayWorldChooseSound() {
  if (SoundManager* s = SoundManager::Instance()) s->Play_WorldChosse();
}
void MenuManager::PlayIngredientSound() {
  if (SoundManager* s = SoundManager::Instance()) s->Play_Ingredient();
}
void MenuManager::PlayWrongIngredientSound() {
  if (SoundManager* s = SoundManager::Instance()) s->Play_WrongIngredient();
}
void MenuManager::PlaySideFoodSound() {
  if (SoundManager* s = SoundManager::Instance()) s->Play_SideFood();
}
void MenuManager::PlayPowerUpSound() {
  if (SoundManager* s = SoundManager::Instance()) s->Play_PowerUp();
}

}  // namespace velmo
