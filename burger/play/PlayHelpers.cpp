/*
 * Gives the play classes one way to read the balance, open pop-ups, refuse a purchase and ask for
 * a rewarded video. RefuseForCoins brings up the panel, and AskCoinsVideo is the way from there to
 * more coins: it wraps AskRewardedVideo and supplies the step that credits, shows and saves them.
 * Opening goes through MenuManager first, and the object is activated directly only when that
 * returns false.
 */
#include "burger/play/PlayHelpers.h"

#include <string>
#include <utility>

#include "burger/BurgerKeys.h"
#include "burger/menus/MenuManager.h"
#include "burger/menus/SoundManager.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneQuery.h"
#include "engine/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "host/AdShow.h"
#include "host/ClientIdeSystem.h"
#include "i18n/LanguageManager.h"

namespace velmo {

bool IsChinese() { return LanguageManager::mLanguage == Language::Chinese; }
int StoredCoins() { return Store::Get().GetInt(BurgerKey::kCoins); }

void OpenPlayPopUp(GameObject& popUp, std::string_view who) {
  if (MenuManager::OpenFromPlay(popUp)) return;
  Log::Info(std::string(who) + ": no menu manager to open \"" + popUp.Path() + "\"; shown directly");
  popUp.SetActive(true);
  if (Animator* a = popUp.GetComponent<Animator>()) a->SetBool("IsOpen", true);
}

// The sound and the counter's animation come before the panel check, so the player still gets a
// sign when the panel is missing.
void RefuseForCoins(GameObject* coins, GameObject* panel, std::string_view who) {
  if (SoundManager* s = SoundManager::Instance()) s->Play_NoMoney();
  SceneQuery(who).PlayState(coins, "NotEnoughCoins");
  if (!panel) {
    Log::Warn(std::string(who) + ": no NotEnoughCoinsPanel");
    return;
  }
  if (!MenuManager::OpenFromPlay(*panel)) panel->SetActive(true);
}

// `earnedTitle` is kept as a bare pointer until the host answers, so pass a string literal or
// other text that lives that long. `onEarned` must hold a function, since calling an empty
// std::function throws.
void AskRewardedVideo(const std::string& tag, const char* earnedTitle, std::function<void()> onEarned) {
  ClientIdeSystem::Control("ADShowVideo", tag, true, [earnedTitle, onEarned = std::move(onEarned)](bool ok) {
    if (!ok) {
      AdShow::AdAlert("奖励获取失败", "Watch videos to earn rewards");
      return;
    }
    AdShow::AdAlert(earnedTitle, " Unlocked for successfully");
    onEarned();
  });
}

void AskCoinsVideo(Handle<GameObject> panel, std::vector<std::string> coinTexts) {
  AskRewardedVideo("buy", "获取成功", [panel, coinTexts] {
    constexpr int kVideoCoins = 800;
    // The balance is read again at this moment, so coins gained or spent since the request are
    // kept: 120 becomes 920.
    Store::Get().SetInt(BurgerKey::kCoins, Store::Get().GetInt(BurgerKey::kCoins) + kVideoCoins);
    const std::string shown = std::to_string(Store::Get().GetInt(BurgerKey::kCoins));
    for (const std::string& path : coinTexts)
      if (GameObject* g = FindInScenes(path))
        if (Text* t = g->GetComponent<Text>()) t->setText(shown);
    Store::Get().Save();
    // The handle is resolved only now, and a panel that no longer exists is skipped after the
    // coins are already saved.
    if (GameObject* p = panel.get()) p->SetActive(false);
  });
}

// Null is accepted so that callers can pass GetChild and Find results straight in.
void SetTappable(GameObject* g, bool on) {
  if (g)
    if (Button* b = g->GetComponent<Button>()) b->setInteractable(on);
}

void DisableTableAtTimeUp(std::string_view who) {
  for (const char* holder : {"IngredientsHolder", "SideFoodsHolder"})
    if (GameObject* h = FindInScenesOrWarn(holder, who))
      for (const auto& b : h->children()) SetTappable(b->GetChild(0), false);
  SetTappable(FindInScenesOrWarn("AddTimeImage", who), false);
  SetTappable(FindInScenesOrWarn("StopTimeImage", who), false);
  if (GameObject* tips = FindInScenes("Canvas/MainMenu/AnimationHolder/RestorantHolder/Tips"))
    for (const auto& tip : tips->children()) SetTappable(tip.get(), false);
}

}  // namespace velmo
