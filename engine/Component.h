// Components and behaviours: the pieces attached to a game object.
// - A Component belongs to exactly one GameObject, which owns it; it is deleted with its object or by
//   Destroy (deferred to the end of the frame).
// - A Behaviour is a component with game code: the runtime calls its lifecycle hooks in this order:
//   Awake (once, the first time its object is active), OnEnable, Start (once, before its first Update),
//   Update / LateUpdate (every frame while enabled and active), OnDisable, OnDestroy; and
//   OnApplicationQuit / OnApplicationPause on every live behaviour.
// - Timed steps started on a behaviour stop when its object is deactivated or destroyed, not when the
//   behaviour is only disabled.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "engine/Task.h"

namespace velmo {

class GameObject;
template <class T>
class ClassBuilder;

// What the draw list and the pointer routing look for on an object. Walks that run every frame ask
// each component this once instead of trying a cast to every type they handle.
enum class ComponentRole : uint8_t {
  Other,
  Image,
  Text,
  Particles,
  Renderer,
  TextMesh,
  CanvasGroup,
  Outline,
  Canvas,
  RectMask
};

// Declares the class name the registry, scene files and the driver know this class by, and the
// describe function (defined in the class's own .cpp) that lists its fields and operations.
#define VELMO_CLASS(Name)                                            \
 public:                                                             \
  using Self = Name;                                                 \
  static constexpr std::string_view kClassName = #Name;              \
  std::string_view ClassName() const override { return kClassName; } \
  static void Describe(::velmo::ClassBuilder<Name>& c);

class Component : public Object {
 public:
  Component() = default;
  // Copies carry the fields only; the copy is not attached, awake or started.
  Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;
  // Stops its timed steps and delayed calls and leaves the update list, however it is deleted.
  ~Component() override;
  virtual std::string_view ClassName() const = 0;
  virtual ComponentRole role() const { return ComponentRole::Other; }

  GameObject* gameObject() const { return owner_; }
  GameObject& go() const { return *owner_; }

  // Enabled flag of the component itself (images, colliders and behaviours all have one).
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool isAwake() const { return awake_; }
  bool pendingDestroy() const { return pendingDestroy_; }

  // Lifecycle hooks (empty by default).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  // Called by the clone machinery after the fields were copied from `src` (fix up references).
  virtual void CopyFrom(const Component& /*src*/) {}

  // Whether Update/LateUpdate are worth calling; plain data components (images, texts) say no.
  virtual bool WantsUpdate() const { return false; }

  // Timed steps on this component (stopped when its object is deactivated or destroyed).
  uint64_t StartCoroutine(Task task, std::string name = {});
  void StopCoroutine(const std::string& name);
  void StopCoroutine(uint64_t id);
  void StopAllCoroutines();
  bool IsCoroutineRunning(const std::string& name) const;
  // Runs fn after `seconds` of game time (real time if realTime); cancelled when this component is destroyed.
  void Invoke(double seconds, std::function<void()> fn, std::string name = {}, bool realTime = false);
  void CancelInvoke(const std::string& name = {});
  bool IsInvoking(const std::string& name = {}) const;

 private:
  friend class GameObject;
  friend class Runtime;
  friend class Scheduler;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;
  bool pendingDestroy_ = false;
  int updateIndex_ = -1;    // slot in the runtime's update list, -1 when not in it
  uint32_t scheduled_ = 0;  // running steps and pending delayed calls it owns (kept by the Scheduler)
};

// Behaviours are components that run game code every frame.
class Behaviour : public Component {
 public:
  bool WantsUpdate() const override { return true; }
};

}  // namespace velmo
