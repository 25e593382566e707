// Loaded scenes, scene loads and global look-ups.
// - LoadScene is deferred to the end of the frame: the old scenes are destroyed (objects marked to
//   survive stay), the new one is built from its file, the store is committed, then the scene-loaded
//   listeners run. A scene file that fails validation is refused whole: nothing is half-loaded and the
//   current scene stays, with one log line per problem.
// - LoadSceneAsync parses the file on a worker thread and reports progress 0..1; the scene is built on
//   the main thread at the end of the frame once parsing is done.
// - A load asked for later always wins over one asked for earlier: asking for a single-scene load drops
//   the single-scene loads still pending (one log line each). A step that asks only when it ends (a
//   loading bar) takes a ticket when it begins; its load is dropped if another was asked for meanwhile.
// - Global look-ups (Find by name or path from a root, FindWithTag, FindObjectsOfType) see active
//   objects only; the driver's inclusive look-ups are separate and say so.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace velmo {

struct SceneBuild;  // a parsed scene file, ready to build on the main thread

// Progress of a background load, polled by behaviours (e.g. a loading bar).
class AsyncOperation {
 public:
  float progress() const { return progress_; }  // 0..1; 1 once the scene is loaded
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
};

class SceneManager {
 public:
  static SceneManager& Get();

  // Deferred load of scene `name`, replacing every loaded scene (survivors stay). Returns false and logs
  // when no scene file of that name exists.
  bool LoadScene(const std::string& name, bool additive = false);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, bool additive = false);
  // Deferred load of the scene whose file says "buildIndex": index (the scene list of the build).
  // False and a log line when no scene file carries that index.
  bool LoadSceneByIndex(int index);
  // Name of the scene file carrying "buildIndex": index; empty when none does (files read each call).
  static std::string SceneNameOfIndex(int index);
  // Builds scene `name` now (tests and start-up). Returns null and logs on errors.
  Scene* LoadSceneNow(const std::string& name, bool additive = false);
  bool HasPendingLoad() const;
  // Dates a load that a step will ask for when it ends from the moment it begins (now). Taken while a
  // single-scene load is pending, it dates from before that load.
  uint64_t TakeLoadTicket();
  // Runs `ask`; the single-scene loads it asks for date from `ticket`: each is dropped, with a log
  // line, when another load was asked for (or another ticket taken) after that ticket.
  void LoadAsOf(uint64_t ticket, const std::function<void()>& ask);

  Scene* activeScene() const { return active_; }
  std::vector<Scene*> loadedScenes() const;  // the persistent scene last, when it holds anything
  // fn(scene) for each of loadedScenes(), in that order, without making the list (per-frame walks).
  template <class F>
  void ForEachLoadedScene(F&& fn) const {
    for (auto& s : scenes_) fn(*s);
    if (persistent_ && persistent_->rootCount() > 0) fn(*persistent_);
  }
  Scene& persistentScene();
  void DontDestroyOnLoad(GameObject* go);

  // Scene-loaded event: fn(scene) after every load. The token removes it.
  using Listener = std::function<void(Scene&)>;
  int AddSceneLoaded(Listener fn);
  void RemoveSceneLoaded(int token);

  // --- global look-ups (active objects only)
  GameObject* Find(std::string_view nameOrPath) const;  // "Name" anywhere, or "Root/Child" from a root
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  GameObject* FindWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType() const {
    for (Scene* s : loadedScenes())
      for (GameObject* r : s->Roots())
        if (auto* t = r->GetComponentInChildren<T>(false)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (Scene* s : loadedScenes())
      for (GameObject* r : s->Roots()) r->GetComponentsInChildren<T>(out, false);
    return out;
  }
  // Inclusive look-up for tools: a path from a root of any loaded scene, inactive objects included.
  GameObject* FindPathInclusive(std::string_view path) const;

  // Frame loop only: performs a pending load.
  void EndFrame();
  void Reset();

 private:
  SceneManager() = default;
  Scene* Build(const std::string& name, SceneBuild& build, bool additive);
  void UnloadAllExceptPersistent();
  // A single-scene load of `name` is being asked for: false (logged) when it is older than the newest
  // request; otherwise it becomes the newest and the pending single-scene loads are dropped.
  bool Admit(const std::string& name);

  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  struct Pending {
    std::string name;
    bool additive = false;
    std::shared_ptr<AsyncOperation> op;
    std::shared_ptr<SceneBuild> build;  // filled by the worker for async loads
  };
  std::vector<Pending> pending_;
  struct AsyncSlot {
    std::shared_ptr<AsyncOperation> op;
    std::shared_ptr<std::shared_ptr<SceneBuild>> slot;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::vector<AsyncSlot> asyncSlots_;
  uint64_t asked_ = 0;            // single-scene loads and tickets asked for so far
  std::optional<uint64_t> asOf_;  // while LoadAsOf runs: the ticket its loads date from
  std::vector<std::pair<int, Listener>> listeners_;
  int nextToken_ = 1;
};

}  // namespace velmo
