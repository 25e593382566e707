// Game objects: the nodes of the scene hierarchy.
// - A GameObject owns its children and its components. Roots belong to a Scene.
// - Transform: local position, Euler rotation (degrees) and scale; world values are derived by walking
//   up the parents (only the z rotation turns things: this is a 2D runtime).
// - UI objects also carry a rectangle (anchors, pivot, anchored position, size). Their local x/y are
//   derived from it, so a parent that changes size moves its anchored children as a player expects.
// - Look-ups below an object (Find) include inactive children; global look-ups live in SceneManager.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace velmo {

class Scene;

struct RectTransform {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};
};

// The screen the UI is laid out on: the 1920 x 1080 reference, y up, origin at the lower left.
inline constexpr float kReferenceWidth = 1920;
inline constexpr float kReferenceHeight = 1080;

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  // --- activity
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  // --- hierarchy
  GameObject* parent() const;  // null for a scene root
  Scene* scene() const { return scene_; }
  size_t childCount() const { return children_.size(); }
  GameObject* GetChild(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // Moves this object under `newParent` (null: to the roots of its scene). With worldPositionStays the
  // world position is kept, otherwise the local values are.
  void SetParent(GameObject* newParent, bool worldPositionStays = false);
  // Takes a detached object (a fresh copy, a built template) as the last child.
  GameObject* AddChild(std::unique_ptr<GameObject> child);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // Slash path below this object ("A/B/C"); includes inactive objects. Null if absent (no log: callers
  // that need the object use FindOrWarn).
  GameObject* Find(std::string_view path) const;
  GameObject* FindOrWarn(std::string_view path) const;
  // Path from its scene root, "Root/Child/Leaf".
  std::string Path() const;
  bool IsChildOf(const GameObject* ancestor) const;

  // --- transform
  Vec3 localPosition() const;
  void setLocalPosition(Vec3 p);
  Vec3 localEulerAngles() const { return localEuler_; }
  void setLocalEulerAngles(Vec3 e) {
    localEuler_ = e;
    ++changeStamp_;
  }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    ++changeStamp_;
  }
  Vec3 position() const;  // world
  void setPosition(Vec3 world);
  Vec3 eulerAngles() const;  // world (z adds up)
  Vec3 lossyScale() const;
  // 2D world matrix of this object (x, y); z is position().z.
  Affine2 WorldMatrix() const;

  // --- UI rectangle (absent on world objects)
  bool hasRect() const { return rect_ != nullptr; }
  RectTransform& rect();  // adds one (a UI object) on first use
  const RectTransform* rectOrNull() const { return rect_.get(); }
  Vec2 RectSize() const;    // resolved size in parent units
  Rect LocalRect() const;   // in its own local space, pivot at 0,0
  Rect ParentRect() const;  // the rectangle its anchors refer to, in the parent's local space
  // LocalRect and localPosition given ParentRect(): a walk down the tree carries it instead of
  // working it out again from the root for every object.
  Rect LocalRectIn(const Rect& parentRect) const;
  Vec3 LocalPositionIn(const Rect& parentRect) const;
  Vec2 anchoredPosition() const { return rect_ ? rect_->anchoredPosition : Vec2{}; }
  void setAnchoredPosition(Vec2 p) {
    rect().anchoredPosition = p;
    ++changeStamp_;
  }
  Vec2 sizeDelta() const { return rect_ ? rect_->sizeDelta : Vec2{}; }
  void setSizeDelta(Vec2 s) {
    rect().sizeDelta = s;
    ++changeStamp_;
  }
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void setOffsetMin(Vec2 v);
  void setOffsetMax(Vec2 v);
  // The four corners of the rectangle in world (reference screen) units: ll, ul, ur, lr.
  void WorldCorners(Vec2 out[4]) const;

  // --- components
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  Component* AddComponent(std::string_view className);  // through the registry; null + log if unknown
  void AttachCopy(std::unique_ptr<Component> c) { Attach(std::move(c)); }  // clone machinery
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy()) return t;
    return nullptr;
  }
  Component* GetComponent(std::string_view className) const;
  // Like GetComponent, the plural look-ups skip components destroyed earlier in this frame.
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy()) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy()) out.push_back(t);
    for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent())
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool pendingDestroy() const { return pendingDestroy_; }
  // Bumped whenever something drawn may have changed (transform, activity, hierarchy).
  uint64_t changeStamp() const { return changeStamp_; }
  void MarkChanged() { ++changeStamp_; }

  // Deep copy of this object, its children and their components (fields copied through the registry),
  // not yet placed in any scene. References between objects of the copied tree point into the copy.
  std::unique_ptr<GameObject> CloneTree() const;

 private:
  friend class Scene;
  friend class SceneManager;
  friend class Runtime;
  friend class TreeCopier;
  void Attach(std::unique_ptr<Component> c);
  void SetScene(Scene* s);
  void UpdateActiveInHierarchy(bool parentActive);
  std::unique_ptr<GameObject> Detach();  // removes from parent, keeps the object alive

  GameObject* parent_ = nullptr;  // a scene's hidden root for scene roots
  Scene* scene_ = nullptr;
  bool isSceneRoot_ = false;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // true once placed under an active scene root
  bool pendingDestroy_ = false;
  Vec3 localPos_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
  std::unique_ptr<RectTransform> rect_;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  uint64_t changeStamp_ = 0;
};

}  // namespace velmo
