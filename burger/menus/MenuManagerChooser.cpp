// The menu start of both burger scenes, and the menu scene's world carousel, mode selector, level
// chooser and level loading.
#include <algorithm>
#include <charconv>
#include <string>

#include "burger/BurgerKeys.h"
#include "burger/menus/Menu.h"
#include "burger/menus/MenuManager.h"
#include "burger/menus/SoundManager.h"
#include "burger/play/GlobalVariables.h"
#include "burger/play/PlayHelpers.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneQuery.h"
#include "engine/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace velmo {
namespace {
constexpr const char* kWho = "MenuManager";
constexpr SceneQuery kScene{kWho};
constexpr const char* kWorldsPath = "Menus/WorldChooserMenu/WorldChooseHolder/AnimationHolder/WorldsHolder";
constexpr const char* kChooseHolder = "Menus/WorldChooserMenu/WorldChooseHolder";
constexpr double kLockShownSeconds = 2;  // game time a tapped world lock stays up
// Relative to "Canvas/Menus", unlike the two paths above, which start below the canvas itself.
constexpr const char* kLevelTitle = "LevelChooserMenu/LevelsChooseHolder/AnimationHolder/LevelChooseText";

// The stored key of the video unlock of a world code (2 world 2, 0 world 3); null for world 1.
const char* VideoKey(int worldCode) {
  // AdIconUI spells out these two keys as literals, so a changed key must be changed there too.
  if (worldCode == WorldCode::kWorld2) return "numberOfWorldUnlocked2";
  if (worldCode == WorldCode::kWorld3) return "numberOfWorldUnlocked3";
  return nullptr;
}

// World 1 needs no video. A world code without a key counts as locked, and for the others only a
// stored value of exactly 1 opens the world.
bool VideoUnlocked(int worldCode) {
  if (worldCode == WorldCode::kWorld1) return true;
  const char* key = VideoKey(worldCode);
  return key && Store::Get().GetInt(key) == 1;
}

// The whole string must be one number: "12" gives 12, while "12a", an empty string or a value too
// large for an int gives `fallback`. The end check is needed because from_chars accepts the
// leading digits of "12a" without an error.
int AsInt(const std::string& s, int fallback) {
  int v = fallback;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size() ? v : fallback;
}
}  // namespace

// --- menu start

void MenuManager::Awake() { BecomeCurrent(); }

// Runs the part that belongs to one scene first, then the shared steps: hide the listed objects,
// open the first menu, refresh the video badges. "MapScene" skips the first menu.
void MenuManager::Start() {
  Log::Info("GlobalVariables.currentStars " + std::to_string(GlobalVariables::currentStars));
  if (InScene("MainScene")) {
    MenuSceneStart();
  } else if (InScene("GamePlay")) {
    popupType = 0;
    if (SoundManager* s = SoundManager::Instance()) s->Play_GameplayMusic();
  }
  Log::Info("disabledObjects.Length " + std::to_string(disabledObjects.size()));
  for (auto& h : disabledObjects) kScene.SetActive(h.get(), false);
  if (!InScene("MapScene")) {
    if (Menu* m = currentMenu.get()) ShowMenu(m->gameObject());
    else Log::Warn(std::string(kWho) + ": no first menu set on \"" + go().Path() + "\"");
  }
  AdIconUI();
}

// Looks up once what later calls work with: without `Levels`, PrepareLevels draws no buttons and
// ScrollLevels does nothing, and StartWorldChooser refreshes its coins through `CoinsWorld`.
void MenuManager::MenuSceneStart() {
  popupType = 1;
  if (SoundManager* s = SoundManager::Instance()) s->Play_MenuMusic();

  Levels = kScene.Find("LevelsHolder");
  crossPromotionInterstitial = kScene.Find("PopUps/PopUpInterstitial");
  ratePopUp = kScene.Find("PopUps/PopUpRate");
  CoinsWorld = kScene.Component<Text>("CoinlWorldChooserText");
  CoinsLevel = kScene.Component<Text>("CoinlLevelsChooserText");
  CoinsShop = kScene.Component<Text>("CoinShopText");
  CoinsHome = kScene.Component<Text>("CoinHomeText");
  const std::string coins = std::to_string(Store::Get().GetInt(BurgerKey::kCoins));
  for (Text* t : {CoinsWorld.get(), CoinsLevel.get(), CoinsShop.get(), CoinsHome.get()})
    if (t) t->setText(coins);

  // Has to come before the star texts below, which show the totals this call reads. The star count
  // logged at the top of Start is therefore the one from before this reading.
  if (GlobalVariables* g = GlobalVariables::Instance()) g->ReadLevels();
  else Log::Warn(std::string(kWho) + ": no GlobalVariables; the star totals are not read");
  const std::string stars = std::to_string(GlobalVariables::currentStars);
  for (const char* name : {"TextStarsCurrentWorldChooser", "TextStarsCurrentLevelChooser"})
    if (Text* t = kScene.Component<Text>(name)) t->setText(stars);
  const int worldStars[] = {GlobalVariables::currentStarsWorld1, GlobalVariables::currentStarsWorld2,
                            GlobalVariables::currentStarsWorld3};
  for (int w = 0; w < 3; ++w) {
    // World numbers in the scene start at 1, so w = 0 fills the text below "WorldsHolder/World1".
    const std::string path =
        "WorldsHolder/World" + std::to_string(w + 1) + "/StarsHolder/NumberHolder/TextStarsCurrent";
    if (Text* t = kScene.Component<Text>(path)) t->setText(std::to_string(worldStars[w]));
  }
  // Stars never go below zero, so the lock marks of worlds 2 and 3 are always hidden.
  if (GlobalVariables::currentStars >= 0) {
    kScene.SetActive(go().FindOrWarn(std::string(kWorldsPath) + "/World3/Locked"), false);
    kScene.SetActive(go().FindOrWarn(std::string(kWorldsPath) + "/World2/Locked"), false);
  }
  worldSelectHeader = go().FindOrWarn("Menus/WorldChooserMenu/WorldChooseHolder/AnimationHolder/HeaderHolder");
  levelSelectHeader = go().FindOrWarn("Menus/LevelChooserMenu/LevelsChooseHolder/AnimationHolder/HeaderHolder");
  shopHeader = go().FindOrWarn("Menus/ShopHolder/AnimationHolder/HeaderHolder");
}

// A badge shows until its world's stored unlock is 1. Besides Start, the reward in AskWorldVideo
// calls this, so the badge and the hint go away without a reload of the scene.
void MenuManager::AdIconUI() {
  if (InScene("GamePlay")) return;
  if (GameObject* a = ad1.get()) a->SetActive(Store::Get().GetInt("numberOfWorldUnlocked3") != 1);
  if (GameObject* a = ad2.get()) a->SetActive(Store::Get().GetInt("numberOfWorldUnlocked2") != 1);
  ShowUnlockHints();
}

// An empty `text` stands for an open world and hides its hint. Championship goes by the stars, the
// other modes by the video unlock, so the same world can be open in one mode and closed in
// another.
void MenuManager::ShowUnlockHints() {
  const bool zh = IsChinese();
  for (const int code : {WorldCode::kWorld2, WorldCode::kWorld3}) {
    const bool two = code == WorldCode::kWorld2;
    GameObject* hint = kScene.Find(two ? "World2/UnlockHint" : "World3/UnlockHint");
    if (!hint) continue;
    std::string text;
    if (GlobalVariables::GameplayMode == BurgerMode::kChampionship) {
      const int needed = two ? GlobalVariables::kStarsForWorld2 : GlobalVariables::kStarsForWorld3;
      // A count of 2 opens world 2 and leaves world 3 closed; 3 opens both. If a world needed 30
      // stars and the player had 12, the hint would read "Opens at 30 stars (12 so far)".
      const bool open = GlobalVariables::numberOfWorldUnlocked >= (two ? 2 : 3);
      const std::string have = std::to_string(GlobalVariables::currentStars), need = std::to_string(needed);
      if (!open)
        text =
            zh ? "集齐" + need + "颗星开放（已有" + have + "）" : "Opens at " + need + " stars (" + have + " so far)";
    } else if (!VideoUnlocked(code)) {
      text = zh ? "看一段视频即可开放" : "Watch a video to open it";
    }
    hint->SetActive(!text.empty());
    if (!text.empty()) kScene.SetText(hint->Find("Text"), text);
  }
}

// --- world chooser

void MenuManager::SetEmptyStateOfWorldChooser() { kScene.PlayState(go().FindOrWarn(kChooseHolder), "Empty"); }
void MenuManager::SetArrivingStateOfWorldChooser() {
  kScene.PlayState(go().FindOrWarn(kChooseHolder), "LevelChooseArriving");
}

// The coins are read from the store again, since the text set at the scene's start may be out of
// date by now.
void MenuManager::StartWorldChooser() {
  if (GameObject* menus = go().FindOrWarn("Menus")) kScene.PlayState(menus->FindOrWarn("MainMenu"), "Departing");
  if (Text* t = CoinsWorld.get()) t->setText(std::to_string(Store::Get().GetInt(BurgerKey::kCoins)));
}

// Steps through the ring 1, 2, 3 and back to 1. `code` is a reference, so the assignment changes
// the class-wide selection that the mode start, the level chooser and the video unlock read. The
// number in the state name tells the pair of worlds: 1 is between worlds 1 and 2, 2 between 2 and
// 3, 3 between 3 and 1.
void MenuManager::MoveLeftWorld() {
  int& code = GlobalVariables::numberOfWorldSelected;
  GameObject* worlds = go().FindOrWarn(kWorldsPath);
  switch (code) {
    case WorldCode::kWorld3:
      code = WorldCode::kWorld1;
      kScene.PlayState(worlds, "WorldsMove3");
      break;
    case WorldCode::kWorld1:
      code = WorldCode::kWorld2;
      kScene.PlayState(worlds, "WorldsMove1");
      break;
    case WorldCode::kWorld2:
      code = WorldCode::kWorld3;
      kScene.PlayState(worlds, "WorldsMove2");
      break;
    // A code outside the ring stays as it is and no animation plays, so the picture and the
    // selection do not drift apart here.
    default: Log::Warn("greska u GlobalVariables.numberOfWorld " + std::to_string(code)); break;
  }
  Log::Info("SVET JE " + std::to_string(code));
}

// Goes round the ring the other way, 1, 3, 2, 1. Each step plays the "Reverse" state of the move
// that MoveLeftWorld makes between the same two worlds, so a new world needs a matching pair of
// states in both methods.
void MenuManager::MoveRightWorld() {
  int& code = GlobalVariables::numberOfWorldSelected;
  GameObject* worlds = go().FindOrWarn(kWorldsPath);
  switch (code) {
    case WorldCode::kWorld3:
      code = WorldCode::kWorld2;
      kScene.PlayState(worlds, "WorldsMove2Reverse");
      break;
    case WorldCode::kWorld1:
      code = WorldCode::kWorld3;
      kScene.PlayState(worlds, "WorldsMove3Reverse");
      break;
    case WorldCode::kWorld2:
      code = WorldCode::kWorld1;
      kScene.PlayState(worlds, "WorldsMove1Reverse");
      break;
    default: Log::Warn("greska u GlobalVariables.numberOfWorld " + std::to_string(code)); break;
  }
}

// Each holder has one child per mode, placed at the mode's own number, so the order of the
// children must follow the mode values. The old mode is put back before the new one is marked;
// picking the mode already chosen thus ends with it still selected.
void MenuManager::SelectGameMode(int numberOfGameMode) {
  GameObject* deselected = kScene.Find("DeselectedHolder");
  GameObject* selected = kScene.Find("SelectedHolder");
  if (!deselected || !selected) return;
  // A negative number is stopped here because the cast to size_t would turn it into a huge index.
  const auto child = [](GameObject* holder, int i) {
    return i >= 0 ? holder->GetChild(static_cast<size_t>(i)) : nullptr;
  };
  const int old = GlobalVariables::GameplayMode;
  kScene.SetActive(child(deselected, old), true);
  kScene.SetActive(child(selected, old), false);
  GameObject* d = child(deselected, numberOfGameMode);
  GameObject* s = child(selected, numberOfGameMode);
  if (!d || !s) {
    Log::Warn(std::string(kWho) + ": no mode " + std::to_string(numberOfGameMode) + " in the mode selector");
    return;
  }
  d->SetActive(false);
  s->SetActive(true);
  GlobalVariables::GameplayMode = numberOfGameMode;
  if (InScene("MainScene")) ShowUnlockHints();  // what opens a world depends on the mode
}

// Acts on the world set by the carousel and the mode set by SelectGameMode. Time Attack and career
// ask for the world's video unlock, championship for its stars. The first and the last lead to a
// loading screen, career to the level chooser.
void MenuManager::StartModeOrLevelSelector() {
  const int code = GlobalVariables::numberOfWorldSelected;
  SoundManager* sound = SoundManager::Instance();
  switch (GlobalVariables::GameplayMode) {
    case BurgerMode::kTimeAttack:
      Log::Info("Pusti TIME-ATTACK mode");
      if (sound) sound->Stop_MenuMusic();
      if (WorldCode::Number(code) == 0) return;
      if (VideoUnlocked(code)) EnterTimeAttack();
      else AskWorldVideo(code);
      return;
    case BurgerMode::kChampionship: {
      Log::Info("Pusti SAMPIONAT mode");
      const int unlocked = GlobalVariables::numberOfWorldUnlocked;
      bool open = false;
      if (code == WorldCode::kWorld1) open = true;
      else if (code == WorldCode::kWorld2) open = unlocked >= 2;
      else if (code == WorldCode::kWorld3) open = unlocked == 3;
      else return;
      if (!open) {
        ShowChampionshipLock(code);  // nothing is entered, so the menu music plays on
        return;
      }
      if (sound) sound->Stop_MenuMusic();
      // The scene number is stored before the loading screen opens, as in EnterTimeAttack (2) and
      // LoadLevel (1).
      Store::Get().SetInt(BurgerKey::kSceneToLoad, 3);
      ShowPopUpMenu(Below("Canvas/PopUps", "LoadingMenu"));
      return;
    }
    case BurgerMode::kCareer: {
      SetTextAt(kLevelCoinsPath, std::to_string(Store::Get().GetInt(BurgerKey::kCoins)));
      if (WorldCode::Number(code) == 0) return;
      if (!VideoUnlocked(code)) {
        AskWorldVideo(code);
        return;
      }
      // "世界" (world): the title names the world, as its English does; "关卡" would read "level".
      const std::string title = std::string(IsChinese() ? "世界 " : "WORLD ") + std::to_string(WorldCode::Number(code));
      kScene.SetText(Below("Canvas/Menus", kLevelTitle), title);
      ShowPopUpMenu(Below("Canvas/Menus", "LevelChooserMenu"));
      // Drawn again at each opening, because the same buttons serve all three worlds and the
      // record may have changed since.
      PrepareLevels();
      return;
    }
    default: return;
  }
}

// The text shows the stars owned over the stars needed: 12 stars with 30 needed would give
// "12/30". It changes neither the selected world nor the mode, so the player stays in the
// carousel.
void MenuManager::ShowChampionshipLock(int code) {
  const bool two = code == WorldCode::kWorld2;
  GameObject* lock = kScene.Find(two ? "World2/Locked" : "World3/Locked");
  if (!lock) return;
  const int needed = two ? GlobalVariables::kStarsForWorld2 : GlobalVariables::kStarsForWorld3;
  if (GameObject* text = lock->FindOrWarn("StarsNeeded/Text"))
    kScene.SetText(text, std::to_string(GlobalVariables::currentStars) + "/" + std::to_string(needed));
  lock->SetActive(true);  // the menu's start hides the locks
  kScene.PlayState(lock, "LockedWorldClick");
  // The timer keeps a handle and looks the object up when it fires, since the lock may have left
  // with its scene by then.
  Handle<GameObject> shown = lock;
  // Another tap starts the wait afresh. With taps at 0 and 1.5 seconds the lock stays until 3.5;
  // without the cancel the first timer would hide it at 2.
  CancelInvoke("HideChampionshipLock");
  Invoke(
      kLockShownSeconds,
      [shown] {
        if (GameObject* g = shown.get()) g->SetActive(false);
      },
      "HideChampionshipLock");
}

void MenuManager::EnterTimeAttack() {
  Store::Get().SetInt(BurgerKey::kSceneToLoad, 2);
  ShowMenu(Below("Canvas/PopUps", "LoadingMenu"));
}

// Only stores the unlock and refreshes the badges; it does not enter the world, so the player
// presses START again. World 1 has no key and returns at once. The reward holds its own copy of
// the key, so the unlock is stored even when the manager is gone by then; only the refresh needs
// the manager.
void MenuManager::AskWorldVideo(int worldCode) {
  const char* key = VideoKey(worldCode);
  if (!key) return;
  Handle<MenuManager> self = this;
  const std::string k = key;
  AskRewardedVideo("level", "解锁成功", [self, k] {
    // Paid for with a video: saved at once so closing the app cannot lose it.
    Store::Get().SetInt(k, 1);
    if (!Store::Get().Save()) Log::Warn(std::string(kWho) + ": the world unlock was not saved");
    if (MenuManager* m = self.get()) m->AdIconUI();
  });
}

// --- level chooser

float MenuManager::ScrollYFor(int lastOpenIndex) {
  // Indices count from 0, so 0 to 4 are row 0. Index 37 is row 7 and gives -1745 + 294 * 7 = 313;
  // index 59 is row 11 and gives 1489, the lowest place the list scrolls to.
  const int row = std::clamp(lastOpenIndex / 5, 0, kScrollRows);
  return kScrollTop + kScrollRow * static_cast<float>(row);
}

// Starts from the content's present y, so presses add up. One row down from 1300 would be 1594 and
// is held at 1489. The limits are those of ScrollYFor, which keeps the arrows and the opening
// position in the same range.
void MenuManager::ScrollLevels(int rows) {
  GameObject* levels = Levels.get();
  GameObject* content = levels ? levels->parent() : nullptr;
  if (!content) return;
  const float top = kScrollTop, bottom = kScrollTop + kScrollRow * kScrollRows;
  const float y = std::clamp(content->anchoredPosition().y + kScrollRow * static_cast<float>(rows), top, bottom);
  content->setAnchoredPosition({0, y});
}

// Draws each button from its entry in the selected world's record: "-1" is locked, "0" is open
// without stars, anything else is the number of stars. `last` ends as the highest index with "0"
// and decides the scroll position; with no such entry it stays 0 and the list starts at the top.
void MenuManager::PrepareLevels() {
  const int code = GlobalVariables::numberOfWorldSelected;
  GlobalVariables* g = GlobalVariables::Instance();
  std::vector<std::string>* stars = g ? g->WorldArray(code) : nullptr;
  int last = 0;
  GameObject* levels = Levels.get();
  if (!levels && stars) Log::Warn(std::string(kWho) + ": no \"LevelsHolder\" to draw the levels in");
  if (stars && levels) {
    const std::string svet = "Svet " + std::to_string(WorldCode::Number(code)) + " ";
    for (int i = 0; i < GlobalVariables::kLevelsPerWorld; ++i) {
      // A record shorter than the number of levels reads as locked from its end on, which also
      // keeps the index inside the vector.
      const std::string e = static_cast<size_t>(i) < stars->size() ? (*stars)[static_cast<size_t>(i)] : "-1";
      Log::Info(svet + std::to_string(i) + " " + e);
      GameObject* b = levels->GetChild(static_cast<size_t>(i));
      if (!b) {
        Log::Warn(std::string(kWho) + ": \"LevelsHolder\" has no button " + std::to_string(i + 1));
        continue;
      }
      // The order of a button's children matters: child 1 is the open face, which holds the stars,
      // and child 2 the locked one.
      GameObject* open = b->GetChild(1);
      GameObject* locked = b->GetChild(2);
      GameObject* starsHolder = open ? open->FindOrWarn("StarsHolder") : nullptr;
      // All three stars go off first, as the button may still show those of another world or of an
      // earlier drawing.
      for (size_t s = 0; starsHolder && s < 3; ++s) kScene.SetActive(starsHolder->GetChild(s), false);
      Button* button = b->GetComponent<Button>();
      if (e != "-1") {
        if (button) button->setInteractable(true);
        kScene.SetActive(open, true);
        kScene.SetActive(locked, false);
        if (e == "0") {
          Log::Info("<color=fuchsia>" + svet + "da otkljuca " + std::to_string(i) + "</color>");
          kScene.PlayState(open, "LevelSelectSparkleIdle");
          last = i;
        } else {
          kScene.PlayState(open, "New State");
          // "2" lights two stars, "7" is held at three, and an entry that is not a number lights
          // none.
          const int n = std::clamp(AsInt(e, 0), 0, 3);
          for (int s = 0; starsHolder && s < n; ++s)
            kScene.SetActive(starsHolder->GetChild(static_cast<size_t>(s)), true);
        }
      } else {
        if (button) button->setInteractable(false);
        kScene.SetActive(open, false);
        kScene.SetActive(locked, true);
        kScene.PlayState(open, "New State");
      }
    }
  }
  // The parent is what scrolls, so it is moved only if it has the expected name.
  GameObject* content = levels ? levels->parent() : nullptr;
  if (content && content->name == "Content") content->setAnchoredPosition({0, ScrollYFor(last)});
  else Log::Warn(std::string(kWho) + ": no scroll \"Content\" above \"LevelsHolder\"");
}

// The level comes from the name of the pressed button's parent, taken from after the first small
// "l": "Level12" gives "12". A name without that letter or without a plain number after it ends as
// 0, which ApplyVideoSkip refuses.
void MenuManager::VideoSkip() {
  Handle<MenuManager> self = this;
  // The button pressed is the one the player tapped now, not whichever is selected when the video ends.
  Handle<GameObject> pressed = EventSystem::currentSelected();
  AskRewardedVideo("buy", "解锁成功", [self, pressed] {
    MenuManager* m = self.get();
    if (!m) {
      Log::Warn(std::string(kWho) + ": the menu left before the level video ended; no level opened");
      return;
    }
    GameObject* button = pressed.get();
    GameObject* level = button ? button->parent() : nullptr;
    const std::string name = level ? level->name : std::string();
    const size_t at = name.find('l');
    m->numberStr = at == std::string::npos ? std::string() : name.substr(at + 1);
    m->numberInt = AsInt(m->numberStr, 0);
    Log::Info("///////////////// " + std::to_string(Store::Get().GetInt(BurgerKey::kCurrentLevel)));
    Log::Info("!!!!!!!!! " + m->numberStr);
    m->ApplyVideoSkip();
  });
}

// Level numbers start at 1 and entries at 0, so level 12 is entry 11. The range check comes before
// the write, as the number was read from an object's name. All three worlds are joined into one
// stored record, even though one entry changed.
void MenuManager::ApplyVideoSkip() {
  GlobalVariables* g = GlobalVariables::Instance();
  std::vector<std::string>* stars = g ? g->WorldArray(GlobalVariables::numberOfWorldSelected) : nullptr;
  if (!stars || numberInt < 1 || static_cast<size_t>(numberInt) > stars->size()) {
    Log::Warn(std::string(kWho) + ": no level \"" + numberStr + "\" to open in world code " +
              std::to_string(GlobalVariables::numberOfWorldSelected));
    return;
  }
  (*stars)[static_cast<size_t>(numberInt - 1)] = "0";
  // Paid for with a video: the record is written and saved at once.
  Store::Get().SetString(BurgerKey::kAllLevels,
                         GlobalVariables::JoinLevels(g->world1Stars, g->world2Stars, g->world3Stars));
  if (!Store::Get().Save()) Log::Warn(std::string(kWho) + ": the opened level was not saved");
  // Shows the level as open at once. The list moves to the last "0" entry, which can be a later
  // level than the one just opened.
  PrepareLevels();
}

// Scene and level number are in the store before the loading screen opens. The menu music is
// stopped before the loading sound is started.
void MenuManager::LoadLevel(int lvl) {
  Store::Get().SetInt(BurgerKey::kSceneToLoad, 1);
  Store::Get().SetInt(BurgerKey::kCurrentLevel, lvl);
  ShowMenu(Below("Canvas/PopUps", "LoadingMenu"));
  if (SoundManager* s = SoundManager::Instance()) {
    s->Stop_MenuMusic();
    s->Play_LoadingArrival();
  }
}

// Counts on from the stored level, so after level 12 it stores 13. It uses "LoadingHolder" in
// place of the "LoadingMenu" of LoadLevel.
void MenuManager::LoadNextLevel() {
  Store::Get().SetInt(BurgerKey::kSceneToLoad, 1);
  Store::Get().SetInt(BurgerKey::kCurrentLevel, Store::Get().GetInt(BurgerKey::kCurrentLevel) + 1);
  GameObject* loading = Below("Canvas/PopUps", "LoadingHolder");
  if (!loading) return;
  loading->SetActive(true);
  // The holder has a child of the same name, so this path starts at the inner "LoadingHolder".
  kScene.PlayState(loading->FindOrWarn("LoadingHolder/AnimationHolder"), "LoadingGameplayDeparting");
  ShowMenu(loading);
}

}  // namespace velmo
