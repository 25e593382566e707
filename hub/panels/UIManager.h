// The hub's panel manager: makes each panel from the template "UI/" + its class name on first request,
// keeps at most one per class under one canvas that survives scene loads, and forgets a panel once its
// fade-out has destroyed it.
// - A plain class made on first use (Instance). If the canvas went away (the runtime was reset), the
//   next use loads a fresh one and forgets the old entries.
// - The registry keeps handles: an entry whose panel is gone counts as absent. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "hub/panels/BasePanel.h"

namespace velmo {

class UIManager {
 public:
  static constexpr const char* kCanvasTemplate = "UI/Canvas";
  static inline std::unique_ptr<UIManager> instance;
  static UIManager& Instance();

  std::map<std::string, Handle<BasePanel>, std::less<>> panelDic;
  Handle<GameObject> canvasTrans;

  // The panel of class T, made if absent, then shown (its ShowPanel runs every time). Null (logged)
  // when the template cannot be made or its root carries no T.
  template <class T>
  T* ShowPanel() {
    const std::string key(T::kClassName);
    BasePanel* p = Live(key);
    if (p) {
      Log::Info("显示");
    } else {
      p = Create(key, false);
      if (!p) return nullptr;
    }
    T* t = dynamic_cast<T*>(p);
    if (!t) return nullptr;
    t->ShowPanel();
    return t;
  }

  // The panel of class T; made hidden (inactive, last among the canvas's children) if absent.
  template <class T>
  T* GetPanel() {
    const std::string key(T::kClassName);
    BasePanel* p = Live(key);
    if (!p) p = Create(key, true);
    return dynamic_cast<T*>(p);
  }

  // Fades the panel of class T out and destroys it; nothing if there is none.
  template <class T>
  void HidePanel() {
    HidePanel(std::string_view(T::kClassName));
  }
  void HidePanel(std::string_view key);

  // The live panel under `key`, or null (a dead entry is dropped).
  BasePanel* Live(std::string_view key);
  GameObject* canvas();  // loads "UI/Canvas" if there is none yet

 private:
  BasePanel* Create(const std::string& key, bool hidden);
};

}  // namespace velmo
