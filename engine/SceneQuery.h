// Look-ups in the loaded scenes that include inactive objects (pop-ups sit disabled until shown), and
// the small edits game code makes on what it finds.
// - A path's first step matches an object of that name anywhere in the loaded scenes, in hierarchy
//   order; the rest is a slash path below it ("MainMenu/AnimationHolder/BG").
// - Every miss (no object, no component) logs one warning naming the caller and the path, and the
//   step goes on without it. Nothing is cached: a look-up sees what this frame made or destroyed.
// - Main thread only.
#pragma once
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Refs.h"

namespace velmo {

// First object in hierarchy order whose path ends in `path` as described above; null if none.
GameObject* FindInScenes(std::string_view path);
// The same, logging one warning naming `who` and the path when nothing is found.
GameObject* FindInScenesOrWarn(std::string_view path, std::string_view who);

// The loaded scenes as one caller sees them; its name opens every warning:
//   constexpr SceneQuery kScene{"LevelTimer"};
//   kScene.PlayState(kScene.Find("ClockHolder"), "ClockIdle");
// A null object passed in does nothing more (its look-up has already said so).
class SceneQuery {
 public:
  constexpr explicit SceneQuery(std::string_view who) : who_(who) {}
  constexpr std::string_view who() const { return who_; }

  GameObject* Find(std::string_view path) const { return FindInScenesOrWarn(path, who_); }
  // The T on the object at `path`; null, logged, when the object or its T is missing.
  template <class T>
  T* Component(std::string_view path) const {
    GameObject* g = Find(path);
    T* c = g ? g->GetComponent<T>() : nullptr;
    if (g && !c) WarnNo(*g, T::kClassName);
    return c;
  }

  void SetActive(GameObject* g, bool on) const {
    if (g) g->SetActive(on);
  }
  // Restarts animator state `state` of `g` from its beginning.
  void PlayState(GameObject* g, std::string_view state) const;
  void SetAnimatorSpeed(GameObject* g, float speed) const;  // 0 freezes it, 1 is normal
  void SetText(GameObject* g, const std::string& text) const;
  void SetText(std::string_view path, const std::string& text) const { SetText(Find(path), text); }
  void SetImage(GameObject* g, const SpriteRef& picture) const;
  void SetImage(std::string_view path, const SpriteRef& picture) const { SetImage(Find(path), picture); }

  void WarnNo(const GameObject& g, std::string_view what) const;  // "who: "path" has no what"

 private:
  std::string_view who_;
};

}  // namespace velmo
