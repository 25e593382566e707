// The frame loop and the lifecycle bookkeeping under every scene.
// - One Runtime per process (Runtime::Get). The window runner and the headless driver both call
//   Frame(dt) once per frame; tests do the same through the harness.
// - Order inside a frame: clocks advance; systems' PreUpdate (input routing); Start of new behaviours;
//   Update; delayed calls and timed steps; systems' Animate (animators, tweens); LateUpdate; systems'
//   PostLate (audio); end of frame (deferred destruction, then a pending scene load); store tick.
// - Objects created or destroyed during any pass are safe: lists are walked by index over a snapshot
//   and destruction waits for the end of the frame.
// - A hook that throws is logged and the frame goes on.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace velmo {

// A runtime service that hooks into the frame (tweens, animators, input routing, audio, rendering).
class System {
 public:
  virtual ~System() = default;
  virtual void PreUpdate() {}  // after clocks advance, before Start/Update
  virtual void Animate() {}    // after timed steps, before LateUpdate
  virtual void PostLate() {}   // after LateUpdate
  virtual void EndFrame() {}   // after deferred destruction and scene loads
  virtual void Reset() {}      // drop all state (tests, shutdown)
};

// Told of what reaches the frame loop from outside (a recorder of the run): every frame after it ran,
// the application-quit step and focus changes before they run. Main thread only.
class RuntimeObserver {
 public:
  virtual ~RuntimeObserver() = default;
  virtual void FrameRan(double /*unscaledDt*/) {}
  virtual void Quitting() {}
  virtual void Pausing(bool /*paused*/) {}
};

class Runtime {
 public:
  static Runtime& Get();

  // Runs one whole frame that lasted `unscaledDt` seconds of real time.
  void Frame(double unscaledDt);
  // The application-quit step: OnApplicationQuit on every live behaviour, then the store is saved.
  void Quit();
  // Focus lost (true) or regained (false): OnApplicationPause on every live behaviour; commits the store.
  void Pause(bool paused);
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }  // the game asked to close (window runner exits)

  void SetObserver(RuntimeObserver* o) { observer_ = o; }  // not owned; null: none

  void AddSystem(System* s);  // not owned; lives as long as the runtime
  void RemoveSystem(System* s);

  // Marks the object or component now and destroys it at the end of this frame, after every pass.
  // Safe to call twice.
  static void Destroy(GameObject* go);
  static void Destroy(Component* c);
  // Destroy after `seconds` of game time.
  static void Destroy(GameObject* go, double seconds);
  // Immediate destruction; only for the runtime itself (scene unload) and tests.
  static void DestroyImmediate(GameObject* go);

  // Copy of a template (or any object) placed under `parent` (null: roots of the active scene; null
  // and a log line when there is none). The copy is moved into place before its behaviours' Awake and
  // OnEnable run. worldPositionStays keeps the original's world position, rotation and scale;
  // otherwise its local values are kept.
  static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr,
                                 bool worldPositionStays = false);
  // `position` in world units.
  static GameObject* Instantiate(const GameObject& original, Vec3 position, GameObject* parent = nullptr);

  // Destroys every scene and object and resets clocks, scheduler and systems (tests).
  void Reset();

  uint64_t frame() const;
  bool inFrame() const { return inFrame_; }

  // --- lifecycle hooks driven by GameObject (not for game code)
  void Activated(GameObject& go);    // go just became active in the hierarchy (subtree flags already set)
  void Deactivated(GameObject& go);  // go just became inactive in the hierarchy
  void ComponentAttached(Component& c);
  void ComponentEnabled(Component& c, bool on);
  void ComponentDestroyed(Component& c);  // c is being deleted while still in the update list
  // Visits every live (awake, not destroyed) component of every loaded scene, in hierarchy order.
  void ForEachComponent(const std::function<void(Component&)>& fn);

 private:
  Runtime() = default;
  void Step(double unscaledDt);  // the frame, without its observer
  // Calls one hook; an exception it throws is logged with the class and the object, and the frame
  // goes on (one faulty behaviour must not stop the game).
  template <class F>
  static void Guarded(Component& c, const char* hook, F&& fn);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void AwakeAndEnable(GameObject& go);
  void DisableTree(GameObject& go);
  void RunStarts();
  void RunUpdates(bool late);
  void FlushDestroys();
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void CompactUpdateList();

  std::vector<System*> systems_;
  std::vector<Component*> updateList_;
  std::vector<Handle<Component>> startQueue_;
  std::vector<Handle<GameObject>> destroyQueue_;
  std::vector<Handle<Component>> destroyComponentQueue_;
  bool updateListDirty_ = false;
  bool quitRequested_ = false;
  bool inFrame_ = false;
  double sinceLogFlush_ = 0;  // real seconds since the log last wrote its held lines
  RuntimeObserver* observer_ = nullptr;
};

}  // namespace velmo
