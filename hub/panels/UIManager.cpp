#include "hub/panels/UIManager.h"

#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"

namespace velmo {

UIManager& UIManager::Instance() {
  if (!instance) instance = std::make_unique<UIManager>();
  return *instance;
}

GameObject* UIManager::canvas() {
  if (GameObject* c = canvasTrans.get(); c && !c->pendingDestroy()) return c;
  // A canvas that went away took its panels with it.
  panelDic.clear();
  GameObject* c = nullptr;
  if (SceneManager::Get().activeScene()) {
    c = Resources::Instantiate(kCanvasTemplate);
  } else if (const GameObject* proto = Resources::LoadTemplate(kCanvasTemplate)) {
    c = SceneManager::Get().persistentScene().AddRoot(proto->CloneTree());
  }
  if (!c) {
    Log::Error(std::string("UIManager: cannot make the canvas from \"") + kCanvasTemplate + "\"; no panel can show");
    return nullptr;
  }
  SceneManager::Get().DontDestroyOnLoad(c);
  canvasTrans = c;
  return c;
}

BasePanel* UIManager::Live(std::string_view key) {
  canvas();  // a reset runtime forgets every entry
  auto it = panelDic.find(key);
  if (it == panelDic.end()) return nullptr;
  BasePanel* p = it->second.get();
  if (!p || p->pendingDestroy() || p->go().pendingDestroy()) {
    panelDic.erase(it);
    return nullptr;
  }
  return p;
}

BasePanel* UIManager::Create(const std::string& key, bool hidden) {
  GameObject* parent = canvas();
  if (!parent) return nullptr;
  GameObject* go = Resources::Instantiate("UI/" + key, parent);
  if (!go) {
    Log::Error("UIManager: no panel template \"UI/" + key + "\"");
    return nullptr;
  }
  auto* p = go->GetComponent<BasePanel>();
  if (!p || p->ClassName() != key) {
    Log::Error("UIManager: the root of \"UI/" + key + "\" carries no " + key + "; it is dropped");
    Runtime::Destroy(go);
    return nullptr;
  }
  if (hidden) {
    go->SetAsLastSibling();
    go->SetActive(false);
  }
  panelDic[key] = p;
  return p;
}

void UIManager::HidePanel(std::string_view key) {
  BasePanel* p = Live(key);
  if (!p) return;
  if (p->state == BasePanel::PanelState::Hiding || p->state == BasePanel::PanelState::Hidden) {
    // One fade-out, one destruction: a second call would restart the fade and run the panel's own
    // hide steps (ads) twice.
    Log::Info("UIManager: " + std::string(key) + " is already hiding");
    return;
  }
  Handle<BasePanel> h(p);
  std::string name(key);
  p->HidePanel([h, name] {
    Log::Info("删除面板");
    BasePanel* panel = h.get();
    if (panel) Runtime::Destroy(panel->gameObject());
    // Only this panel's own entry: a newer panel of the class may have taken the key.
    if (!instance) return;
    auto& dic = instance->panelDic;
    if (auto it = dic.find(name); it != dic.end() && it->second == h) dic.erase(it);
  });
}

}  // namespace velmo
