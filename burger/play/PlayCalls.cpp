/*
 * Runs an operation on a scene object's component from three strings, and holds the coins video
 * and the switches for play buttons. CallPlayOperation goes from path to object, from object to
 * component and from component to the registry; each step that fails logs its own line and returns
 * false. DisableTableAtTimeUp works through SetTappable, which accepts null, so lookup results are
 * passed on unchecked.
 */
#include "burger/play/PlayCalls.h"

#include <string>

#include "burger/BurgerClasses.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Describe.h"
#include "engine/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "host/AdShow.h"
#include "host/ClientIdeSystem.h"

namespace velmo {

bool CallPlayOperation(std::string_view path, std::string_view className, std::string_view method,
                       std::string_view who) {
  GameObject* g = FindInScenes(path);
  if (!g) {
    Log::Warn(std::string(who) + ": no object \"" + std::string(path) + "\" for " + std::string(className) + "." +
              std::string(method));
    return false;
  }
  // The first component whose class name matches decides the result: if its call fails, no later
  // component is tried.
  for (Component* c : g->GetComponents<Component>()) {
    if (c->ClassName() != className) continue;
    std::string err;
    if (Registry::Get().Call(*c, method, ArgValue{}, err)) return true;
    Log::Warn(std::string(who) + ": " + std::string(className) + "." + std::string(method) + " failed: " + err);
    return false;
  }
  Log::Warn(std::string(who) + ": \"" + g->Path() + "\" has no " + std::string(className) + " for " +
            std::string(method));
  return false;
}

// The callback copies the handle and the paths, so it does not depend on this function's arguments
// when the host answers.
void AskCoinsVideo(Handle<GameObject> panel, std::vector<std::string> coinTexts) {
  ClientIdeSystem::Control("ADShowVideo", "buy", true, [panel, coinTexts](bool ok) {
    if (!ok) {
      AdShow::AdAlert("奖励获取失败", "Watch videos to earn rewards");
      return;
    }
    AdShow::AdAlert("获取成功", " Unlocked for successfully");
    constexpr int kVideoCoins = 800;
    // The balance is read when the answer arrives, not when the video is asked for: 300 becomes
    // 1100.
    Store::Get().SetInt("coins", Store::Get().GetInt("coins") + kVideoCoins);
    const std::string shown = std::to_string(Store::Get().GetInt("coins"));
    for (const std::string& path : coinTexts)
      if (GameObject* g = FindInScenes(path))
        if (Text* t = g->GetComponent<Text>()) t->setText(shown);
    Store::Get().Save();
    if (GameObject* p = panel.get()) p->SetActive(false);
  });
}

void SetTappable(GameObject* g, bool on) {
  if (g)
    if (Button* b = g->GetComponent<Button>()) b->setInteractable(on);
}

// In the two holders the Button sits on child 0 of each slot, while a tip carries its own. The
// tips are looked up without a warning, so a scene without that holder stays silent.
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
