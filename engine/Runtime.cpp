/*
 * Drives the frame and takes components through Awake, OnEnable, Start, the updates, OnDisable and
 * OnDestroy. Calls such as Activated and ComponentAttached set flags and fill two lists, the
 * update list and the start queue, which Step then works through in a fixed order. Destroy just
 * marks and queues; FlushDestroys does the deleting after the passes, so code running in a pass
 * can still use the object. Update slots are emptied during the frame and closed up at its end,
 * which keeps indices steady while loops run. Component hooks go through Guarded, so one that
 * throws does not end the frame.
 */
#include "engine/Runtime.h"

#include "engine/Registry.h"

#include <algorithm>
#include <exception>

#include "engine/AssetMounts.h"
#include "engine/FrameProfile.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "engine/Workers.h"

namespace velmo {

Runtime& Runtime::Get() {
  // Never freed: components deleted during static destruction still leave the update list here.
  static auto* r = new Runtime();
  return *r;
}

// Callers set their state flag before the hook runs, so a hook that throws counts as done: a
// failed Awake or Start is not tried again.
template <class F>
void Runtime::Guarded(Component& c, const char* hook, F&& fn) {
  try {
    fn();
  } catch (const std::exception& ex) {
    Log::Error(std::string(c.ClassName()) + "." + hook + " on '" + (c.gameObject() ? c.gameObject()->Path() : "?") +
               "' failed: " + ex.what());
  } catch (...) {
    Log::Error(std::string(c.ClassName()) + "." + hook + " on '" + (c.gameObject() ? c.gameObject()->Path() : "?") +
               "' failed: unknown exception");
  }
}

uint64_t Runtime::frame() const { return Time::frameCount(); }

void Runtime::AddSystem(System* s) {
  if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}

void Runtime::RemoveSystem(System* s) { std::erase(systems_, s); }

// --- lifecycle

void Runtime::EnableComponent(Component& c) {
  if (c.onEnableCalled_) return;
  c.onEnableCalled_ = true;
  // `updateIndex_` is the component's slot in the list, -1 when it has none. Enabling again takes
  // a new slot at the end, so the component then runs after those already listed.
  if (c.WantsUpdate() && c.updateIndex_ < 0) {
    c.updateIndex_ = static_cast<int>(updateList_.size());
    updateList_.push_back(&c);
  }
  // Enabling, disabling and enabling again before the first Start queues the component twice;
  // RunStarts skips the second entry because `started_` is set by then.
  if (!c.started_) startQueue_.push_back(&c);
  Guarded(c, "OnEnable", [&] { c.OnEnable(); });
}

void Runtime::DisableComponent(Component& c) {
  if (!c.onEnableCalled_) return;
  c.onEnableCalled_ = false;
  if (c.updateIndex_ >= 0) {
    // The slot is emptied, not erased: erasing would shift the later components, making their
    // `updateIndex_` wrong and a running pass skip one.
    updateList_[c.updateIndex_] = nullptr;
    c.updateIndex_ = -1;
    updateListDirty_ = true;
  }
  Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void Runtime::AwakeAndEnable(GameObject& go) {
  if (!go.activeInHierarchy_) return;
  // By index: hooks may add components or children.
  for (size_t i = 0; i < go.components_.size(); ++i) {
    if (!go.activeInHierarchy_) return;  // a hook switched the object off: the rest wait for the next activation
    Component& c = *go.components_[i];
    if (c.pendingDestroy_) continue;
    if (!c.awake_) {
      c.awake_ = true;
      Guarded(c, "Awake", [&] { c.Awake(); });
    }
    // Checked again because Awake itself may have disabled or destroyed the component or switched
    // the object off. If Awake already led to OnEnable, EnableComponent returns at once.
    if (go.activeInHierarchy_ && c.enabled_ && !c.pendingDestroy_) EnableComponent(c);
  }
  for (size_t i = 0; i < go.children_.size() && go.activeInHierarchy_; ++i) AwakeAndEnable(*go.children_[i]);
}

// The hierarchy flags are already cleared here, so `activeSelf_` tells which children were running
// until now; a child switched off by itself was disabled earlier. Timed steps are stopped even for
// disabled components, since ComponentEnabled does not stop them. Delayed calls are left alone and
// are cancelled on destruction.
void Runtime::DisableTree(GameObject& go) {
  for (size_t i = 0; i < go.components_.size(); ++i) {
    Component& c = *go.components_[i];
    DisableComponent(c);
    Scheduler::Get().StopAll(&c);
  }
  for (size_t i = 0; i < go.children_.size(); ++i)
    if (go.children_[i]->activeSelf_) DisableTree(*go.children_[i]);
}

void Runtime::Activated(GameObject& go) { AwakeAndEnable(go); }

void Runtime::Deactivated(GameObject& go) { DisableTree(go); }

void Runtime::ComponentAttached(Component& c) {
  GameObject* go = c.gameObject();
  if (!go || !go->activeInHierarchy_) return;
  c.awake_ = true;
  Guarded(c, "Awake", [&] { c.Awake(); });
  if (go->activeInHierarchy_ && c.enabled_ && !c.pendingDestroy_) EnableComponent(c);
}

void Runtime::ComponentDestroyed(Component& c) {
  // The slot must really hold this component: Reset empties the list without touching
  // `updateIndex_`, so an old index may lie past the end or belong to another component.
  if (c.updateIndex_ >= 0 && static_cast<size_t>(c.updateIndex_) < updateList_.size() &&
      updateList_[c.updateIndex_] == &c) {
    updateList_[c.updateIndex_] = nullptr;
    updateListDirty_ = true;
  }
  c.updateIndex_ = -1;
}

void Runtime::ComponentEnabled(Component& c, bool on) {
  GameObject* go = c.gameObject();
  if (!go || !go->activeInHierarchy_ || !c.awake_) return;
  if (on) EnableComponent(c);
  else DisableComponent(c);
}

void Runtime::RunStarts() {
  // Starts may create objects whose behaviours also start this frame, before their first Update.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].get();
    // A component that is switched off now loses its place when the queue is cleared, but
    // `started_` stays false, so EnableComponent queues it again later.
    if (!c || c->started_ || c->pendingDestroy_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    Guarded(*c, "Start", [c] { c->Start(); });
  }
  startQueue_.clear();
}

void Runtime::RunUpdates(bool late) {
  // `n` is fixed, so slots added during this pass are not visited. LateUpdate takes a new count: a
  // component that started earlier and is enabled again during Update still gets LateUpdate this
  // frame.
  for (size_t i = 0, n = updateList_.size(); i < n; ++i) {
    Component* c = updateList_[i];
    // A behaviour enabled during this pass has not started yet: its first Update is next frame.
    if (!c || !c->started_ || c->pendingDestroy_) continue;
    if (late) Guarded(*c, "LateUpdate", [c] { c->LateUpdate(); });
    else Guarded(*c, "Update", [c] { c->Update(); });
  }
}

void Runtime::CompactUpdateList() {
  if (!updateListDirty_) return;
  size_t w = 0;
  for (size_t r = 0; r < updateList_.size(); ++r) {
    if (Component* c = updateList_[r]) {
      // Live entries move down in order and learn their new slot: in [A, null, C], C goes from 2
      // to 1 and the size becomes 2.
      c->updateIndex_ = static_cast<int>(w);
      updateList_[w++] = c;
    }
  }
  updateList_.resize(w);
  updateListDirty_ = false;
}

void Runtime::ForEachComponent(const std::function<void(Component&)>& fn) {
  struct Walk {
    static void Go(GameObject& g, const std::function<void(Component&)>& fn) {
      if (!g.activeInHierarchy()) return;
      for (size_t i = 0; i < g.components().size(); ++i) {
        Component& c = *g.components()[i];
        // Components waiting for their Start are visited too, so a quit or pause hook may run
        // before Start.
        if (c.isAwake() && c.enabled() && !c.pendingDestroy()) fn(c);
      }
      for (size_t i = 0; i < g.childCount(); ++i) Go(*g.GetChild(i), fn);
    }
  };
  for (Scene* s : SceneManager::Get().loadedScenes())
    for (GameObject* r : s->Roots()) Walk::Go(*r, fn);
}

// --- destruction

void Runtime::Destroy(GameObject* go) {
  if (!go || go->pendingDestroy_) return;
  // Marks the object alone, not its components. RunUpdates looks at the component's own mark, so
  // they still get the remaining passes of this frame.
  go->pendingDestroy_ = true;
  Get().destroyQueue_.push_back(go);
}

void Runtime::Destroy(Component* c) {
  if (!c || c->pendingDestroy_) return;
  c->pendingDestroy_ = true;
  Get().destroyComponentQueue_.push_back(c);
}

void Runtime::Destroy(GameObject* go, double seconds) {
  if (!go) return;
  // A handle, not the raw pointer, because the object may be gone before the time is up; Destroy
  // then gets null and does nothing.
  Handle<GameObject> h(go);
  Scheduler::Get().Invoke(seconds, [h] { Destroy(h.get()); });
}

void Runtime::DestroyImmediate(GameObject* go) {
  if (!go) return;
  go->pendingDestroy_ = true;
  Get().DestroyNow(go);
}

void Runtime::DestroyNow(GameObject* go) {
  if (go->activeInHierarchy_) {
    // Leave the hierarchy as a deactivation would: OnDisable, steps stopped.
    struct Walk {
      static void Clear(GameObject& g) {
        g.activeInHierarchy_ = false;
        for (auto& c : g.children_) Clear(*c);
      }
    };
    // Clears the flags of the whole subtree before the first OnDisable, so hooks see it as
    // inactive throughout.
    Walk::Clear(*go);
    DisableTree(*go);
  }
  struct Walk {
    static void Destroyed(GameObject& g) {
      for (size_t i = 0; i < g.components_.size(); ++i) {
        Component& c = *g.components_[i];
        c.pendingDestroy_ = true;
        Scheduler::Get().StopAll(&c);
        Scheduler::Get().CancelInvokes(&c);
        // A component that never woke gets no OnDestroy. Parents are told before their children,
        // while the tree is still whole.
        if (c.awake_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
      }
      for (size_t i = 0; i < g.children_.size(); ++i) Destroyed(*g.children_[i]);
    }
  };
  Walk::Destroyed(*go);
  if (auto self = go->Detach()) self.reset();
}

void Runtime::DestroyComponentNow(Component* c) {
  DisableComponent(*c);
  Scheduler::Get().StopAll(c);
  Scheduler::Get().CancelInvokes(c);
  if (c->awake_) Guarded(*c, "OnDestroy", [c] { c->OnDestroy(); });
  // Must come last: erasing the unique_ptr deletes the component.
  if (GameObject* go = c->gameObject()) {
    go->MarkChanged();
    std::erase_if(go->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  }
}

void Runtime::FlushDestroys() {
  // OnDestroy may destroy more; go on until nothing is left.
  for (int round = 0; round < 16 && (!destroyQueue_.empty() || !destroyComponentQueue_.empty()); ++round) {
    // The queue is moved out first because OnDestroy may push to it, which would upset a loop over
    // the member. New entries wait for the next round; after 16 rounds the rest wait for the next
    // flush.
    auto comps = std::move(destroyComponentQueue_);
    destroyComponentQueue_.clear();
    for (auto& h : comps)
      if (Component* c = h.get()) DestroyComponentNow(c);
    auto gos = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& h : gos)
      if (GameObject* g = h.get()) DestroyNow(g);
  }
}

namespace {
// Places a fresh copy under `parent` (null: the active scene's roots). It goes in switched off and is
// switched on after `arrange` has moved it, so its Awake and OnEnable see where it ends up.
template <class F>
GameObject* PlaceCopy(std::unique_ptr<GameObject> copy, const GameObject& original, GameObject* parent, F&& arrange) {
  Scene* s = parent ? nullptr : SceneManager::Get().activeScene();
  if (!parent && !s) {
    Log::Error("Instantiate: no active scene for a copy of '" + original.name + "'");
    return nullptr;
  }
  const bool on = copy->activeSelf();
  // Switched off before it joins the parent or scene, so that joining wakes nothing. `on` keeps a
  // copy of an inactive original inactive.
  copy->SetActive(false);
  GameObject* g = parent ? parent->AddChild(std::move(copy)) : s->AddRoot(std::move(copy));
  arrange(*g);
  if (on) g->SetActive(true);
  return g;
}
}  // namespace

GameObject* Runtime::Instantiate(const GameObject& original, GameObject* parent, bool worldPositionStays) {
  const Vec3 worldPos = original.position();
  const Vec3 worldEuler = original.eulerAngles();
  const Vec3 worldScale = original.lossyScale();
  return PlaceCopy(original.CloneTree(), original, parent, [&](GameObject& g) {
    if (!worldPositionStays) return;
    g.setPosition(worldPos);
    const GameObject* p = g.parent();
    const Vec3 pe = p ? p->eulerAngles() : Vec3{};
    const Vec3 ps = p ? p->lossyScale() : Vec3{1, 1, 1};
    g.setLocalEulerAngles(worldEuler - pe);
    // Divides out the parent's scale: world scale 2 under a parent of 4 gives local 0.5. An axis
    // the parent scales to 0 gets 0, avoiding a division by zero.
    g.setLocalScale({ps.x ? worldScale.x / ps.x : 0, ps.y ? worldScale.y / ps.y : 0, ps.z ? worldScale.z / ps.z : 0});
  });
}

GameObject* Runtime::Instantiate(const GameObject& original, Vec3 position, GameObject* parent) {
  return PlaceCopy(original.CloneTree(), original, parent, [&](GameObject& g) { g.setPosition(position); });
}

// --- the frame

void Runtime::Frame(double unscaledDt) {
  {
    // The inner braces end this timing before the observer is called, so its work is not counted
    // as Logic.
    FrameProfile::Scope timed(FramePhase::Logic);
    Step(unscaledDt);
  }
  if (observer_) observer_->FrameRan(unscaledDt);
}

void Runtime::Step(double unscaledDt) {
  inFrame_ = true;
  Time::Advance(unscaledDt);
  LocalClock::Advance(unscaledDt);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PreUpdate();
  RunStarts();
  RunUpdates(false);
  Scheduler::Get().Tick();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Animate();
  RunUpdates(true);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PostLate();
  FlushDestroys();
  SceneManager::Get().EndFrame();
  // A second flush, so that objects queued for destruction by the scene step are gone before the
  // systems' EndFrame.
  FlushDestroys();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();
  CompactUpdateList();
  Store::Get().Tick(unscaledDt);
  // The log holds its info lines; once a second of real time they go out, so the file keeps up.
  if ((sinceLogFlush_ += unscaledDt) >= 1.0) {
    sinceLogFlush_ = 0;
    Log::Flush();
  }
  inFrame_ = false;
}

void Runtime::Quit() {
  if (observer_) observer_->Quitting();
  // Runs before the store is saved, so values the quit hooks put there are included.
  ForEachComponent([](Component& c) { Guarded(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
  Store::Get().SaveAndWait();
  Workers::CancelAll();  // no worker outlives the app
  Log::Flush();
}

void Runtime::Pause(bool paused) {
  if (observer_) observer_->Pausing(paused);
  ForEachComponent([paused](Component& c) { Guarded(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
  // Saves when focus is lost, not when it returns.
  if (paused) Store::Get().SaveInBackground();
}

void Runtime::Reset() {
  SceneManager::Get().Reset();
  // Finishes what unloading the scenes queued, while the scheduler and the systems still have
  // their state. Systems stay registered and the observer stays set.
  FlushDestroys();
  Scheduler::Get().Reset();
  for (auto* s : systems_) s->Reset();
  // After the scenes: class-wide pointers to their objects are cleared with the rest.
  Registry::Get().ResetClassWide();
  AssetMounts::Clear();
  updateList_.clear();
  startQueue_.clear();
  destroyQueue_.clear();
  destroyComponentQueue_.clear();
  updateListDirty_ = false;
  quitRequested_ = false;
  Time::Reset();
}

}  // namespace velmo
