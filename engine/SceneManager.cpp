/*
 * Queues scene loads, builds them at the end of a frame and answers lookups by name, path and tag
 * over the scenes that are loaded. A request passes from LoadScene or LoadSceneAsync through Admit
 * into pending_; EndFrame takes it out and hands the parsed file to Build, which swaps scenes and
 * runs the hooks. Single-scene loads compete through the counter asked_: a newer one drops those
 * still waiting, while additive loads are neither counted nor dropped. The persistent scene lives
 * outside scenes_, so a scene change leaves it alone and only Reset destroys it.
 */
#include "engine/SceneManager.h"

#include <algorithm>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneLoader.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "engine/Workers.h"

namespace velmo {

SceneManager& SceneManager::Get() {
  static SceneManager m;
  return m;
}

Scene& SceneManager::persistentScene() {
  if (!persistent_) persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
  return *persistent_;
}

// The persistent scene comes last and only while it has roots, so the lookups below prefer a match
// in an ordinary scene.
std::vector<Scene*> SceneManager::loadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_) out.push_back(s.get());
  if (persistent_ && persistent_->rootCount() > 0) out.push_back(persistent_.get());
  return out;
}

void SceneManager::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  if (go->parent()) {
    // Only roots survive on their own; a child goes with its root, as the engine games expect.
    Log::Warn("DontDestroyOnLoad: '" + go->name + "' is not a root; its root is kept instead");
    while (go->parent()) go = go->parent();
  }
  // The second test matters before the persistent scene exists: a null scene() would then equal
  // the null persistent_ and the object would never be moved.
  if (go->scene() == persistent_.get() && persistent_) return;
  go->SetParent(persistentScene().hiddenRoot());
}

// Tickets order steps that may ask for a load later. With asked_ at 5 and nothing pending, the
// step gets 6 and asked_ becomes 6; if another step or load then raises it to 7, a load made as of
// 6 is refused by Admit. With a single-scene load pending at 5, the ticket is 4, which is already
// too old.
uint64_t SceneManager::TakeLoadTicket() {
  // A step that begins while a single-scene load is pending belongs to the scene that is going away
  // (a panel on the surviving canvas shown by that scene's start): its ticket is already overtaken.
  const bool leaving = std::any_of(pending_.begin(), pending_.end(), [](const Pending& p) { return !p.additive; });
  return leaving && asked_ > 0 ? asked_ - 1 : ++asked_;
}

// Single-scene loads made inside `ask` are judged by `ticket` instead of counting as new. The
// previous value is put back afterwards, so calls can nest.
void SceneManager::LoadAsOf(uint64_t ticket, const std::function<void()>& ask) {
  const std::optional<uint64_t> outer = asOf_;
  asOf_ = ticket;
  ask();
  asOf_ = outer;
}

// Decides whether a single-scene load may go ahead, and clears the waiting ones it replaces. Under
// a ticket equal to asked_ the counter stays put, so one step may ask more than once and its last
// request wins.
bool SceneManager::Admit(const std::string& name) {
  if (asOf_ && *asOf_ < asked_) {
    Log::Info("LoadScene: '" + name + "' was asked for before a newer load and is dropped");
    return false;
  }
  if (!asOf_) ++asked_;
  for (size_t i = 0; i < pending_.size();) {
    Pending& p = pending_[i];
    if (p.additive) {
      ++i;
      continue;
    }
    Log::Info("LoadScene: '" + p.name + "' is dropped: '" + name + "' was asked for after it");
    if (p.op) {
      // Without its slot the parse result is not picked up; the worker still holds its own
      // reference and can finish writing. The operation is marked done so that code waiting on it
      // does not wait forever.
      std::erase_if(asyncSlots_, [&](const AsyncSlot& a) { return a.op == p.op; });
      p.op->progress_ = 1;
      p.op->done_ = true;
    }
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return true;
}

bool SceneManager::LoadScene(const std::string& name, bool additive) {
  // Checked before Admit, so a wrong name does not cancel a load that is already waiting.
  if (SceneLoader::SceneFile(name).empty()) {
    Log::Error("LoadScene: no scene named '" + name + "'");
    return false;
  }
  if (!additive && !Admit(name)) return true;  // asked for and overtaken: nothing more to do
  pending_.push_back({name, additive, nullptr, nullptr});
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, bool additive) {
  auto op = std::make_shared<AsyncOperation>();
  if (SceneLoader::SceneFile(name).empty()) {
    Log::Error("LoadSceneAsync: no scene named '" + name + "'");
    op->failed_ = true;
    op->done_ = true;
    op->progress_ = 1;
    return op;
  }
  if (!additive && !Admit(name)) {
    op->done_ = true;
    op->progress_ = 1;
    return op;
  }
  Pending p{name, additive, op, nullptr};
  // Parse on a worker; the result is picked up at the end of the frame its completion is handed out
  // in (Workers), so the frame a scene arrives in is one a recording of the run can repeat.
  auto slot = std::make_shared<std::shared_ptr<SceneBuild>>();
  // The release store pairs with the acquire loads in EndFrame: once the flag reads true, the
  // parsed scene in `slot` is visible to that thread too.
  auto done = std::make_shared<std::atomic<bool>>(false);
  Workers::Run([slot, name](const WorkerJob&) { *slot = SceneLoader::Parse(name); },
               [done] { done->store(true, std::memory_order_release); });
  p.build = std::make_shared<SceneBuild>();
  p.build->name = name;
  asyncSlots_.push_back({op, slot, done});
  pending_.push_back(std::move(p));
  op->progress_ = 0.1f;
  return op;
}

// Parses the scene files one after another on the calling thread until one matches, so the cost
// grows with the number of scenes. Empty when none matches or the directory cannot be read.
std::string SceneManager::SceneNameOfIndex(int index) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<std::string> names;
  for (fs::directory_iterator it(fs::path(Resources::Root()) / "scenes", ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".scene") names.push_back(it->path().stem().string());
  std::sort(names.begin(), names.end());  // directory order is not stable; the first match wins
  for (const std::string& n : names) {
    auto b = SceneLoader::Parse(n);
    const SceneValue& doc = b->doc.root();
    auto bi = doc.find("buildIndex");
    if (bi != doc.end() && bi->is_number_integer() && bi->get<int>() == index) return n;
  }
  return {};
}

bool SceneManager::LoadSceneByIndex(int index) {
  const std::string name = SceneNameOfIndex(index);
  if (name.empty()) {
    Log::Error("LoadScene: no scene of build index " + std::to_string(index));
    return false;
  }
  return LoadScene(name);
}

bool SceneManager::HasPendingLoad() const { return !pending_.empty(); }

// Parses and builds before returning instead of waiting for EndFrame. Null means either overtaken
// by a newer load or failed to build.
Scene* SceneManager::LoadSceneNow(const std::string& name, bool additive) {
  if (!additive && !Admit(name)) return nullptr;
  auto build = SceneLoader::Parse(name);
  return Build(name, *build, additive);
}

void SceneManager::UnloadAllExceptPersistent() {
  // The list is emptied first, so code that runs during the destruction no longer finds these
  // scenes through the manager; `old` keeps them alive until every root is gone.
  auto old = std::move(scenes_);
  scenes_.clear();
  active_ = nullptr;
  for (auto& s : old) {
    for (GameObject* r : s->Roots()) Runtime::DestroyImmediate(r);
  }
}

// The file is fully checked before anything is unloaded, so a broken scene leaves the current one
// running. An additive scene becomes active only when there is no active one.
Scene* SceneManager::Build(const std::string& name, SceneBuild& build, bool additive) {
  std::vector<std::unique_ptr<GameObject>> roots;
  std::vector<LoadError> errors = build.errors;
  if (errors.empty() && !SceneLoader::Build(build, roots, errors)) roots.clear();
  if (!errors.empty()) {
    for (auto& e : errors) Log::Error(e.ToString());
    Log::Error("scene '" + name + "' was not loaded: " + std::to_string(errors.size()) + " problem(s) in its file");
    return nullptr;
  }
  // Commit what the old scene wrote before it goes away.
  Store::Get().SaveInBackground();
  if (!additive) UnloadAllExceptPersistent();
  auto scene = std::make_unique<Scene>(name);
  Scene* s = scene.get();
  scenes_.push_back(std::move(scene));
  if (!additive || !active_) active_ = s;
  if (auto bi = build.doc.root().find("buildIndex"); bi != build.doc.root().end() && bi->is_number_integer())
    s->buildIndex = bi->get<int>();
  Time::MarkLevelLoad();
  // Every root is placed (and active in the hierarchy) before the first Awake runs, so the hooks of
  // one root can find the objects of the roots after it, as they can in a scene that was authored.
  GameObject* hidden = s->hiddenRoot();
  hidden->activeInHierarchy_ = false;
  std::vector<Handle<GameObject>> placed;
  for (auto& r : roots) placed.emplace_back(s->AddRoot(std::move(r)));
  hidden->activeInHierarchy_ = true;
  struct Walk {
    // Sets flags only and runs no hooks. It stops at an object that is switched off: under an
    // inactive Panel, a Label with its own flag on stays inactive in the hierarchy.
    static void MarkActive(GameObject& g) {
      g.activeInHierarchy_ = true;
      for (auto& c : g.children_)
        if (c->activeSelf_) MarkActive(*c);
    }
  };
  for (auto& h : placed)
    if (GameObject* r = h.get(); r && r->activeSelf_) Walk::MarkActive(*r);
  // Hooks may deactivate, move or destroy later roots: each is looked up again and skipped if inactive.
  for (auto& h : placed)
    if (GameObject* r = h.get(); r && r->activeInHierarchy_) Runtime::Get().Activated(*r);
  Log::Info("scene '" + name + "' loaded");
  auto ls = listeners_;  // listeners may add or remove listeners
  for (auto& [_, fn] : ls) fn(*s);
  return s;
}

// Builds what is ready in the order asked, passing over async loads still being parsed, so a later
// request can finish first. The size is read anew on each pass: a plain load queued by a hook
// during Build is reached in this same call.
void SceneManager::EndFrame() {
  // Progress of background parses.
  for (auto& a : asyncSlots_)
    if (a.done->load(std::memory_order_acquire)) a.op->progress_ = std::max(a.op->progress_, 0.9f);
  if (pending_.empty()) return;
  for (size_t i = 0; i < pending_.size();) {
    Pending& p = pending_[i];
    std::shared_ptr<SceneBuild> build;
    if (p.op) {
      auto it = std::find_if(asyncSlots_.begin(), asyncSlots_.end(), [&](auto& a) { return a.op == p.op; });
      if (it == asyncSlots_.end()) {
        pending_.erase(pending_.begin() + i);
        continue;
      }
      if (!it->done->load(std::memory_order_acquire)) {
        ++i;
        continue;  // still parsing
      }
      build = *it->slot;
      asyncSlots_.erase(it);
    } else {
      build = SceneLoader::Parse(p.name);
    }
    // Copied out because `p` refers into pending_, which the erase shifts and hooks run by Build
    // may grow. The entry leaves the queue before Build, so it cannot be built twice.
    auto op = p.op;
    std::string name = p.name;
    bool additive = p.additive;
    pending_.erase(pending_.begin() + i);
    Scene* s = Build(name, *build, additive);
    if (op) {
      op->progress_ = 1;
      op->done_ = true;
      op->failed_ = s == nullptr;
    }
  }
}

// Tokens keep counting up, even across Reset, so an old token cannot remove a newer listener.
int SceneManager::AddSceneLoaded(Listener fn) {
  listeners_.emplace_back(nextToken_, std::move(fn));
  return nextToken_++;
}

void SceneManager::RemoveSceneLoaded(int token) {
  std::erase_if(listeners_, [token](auto& p) { return p.first == token; });
}

namespace {
// Depth first, parent before children. An inactive or dying object hides its whole subtree, even
// children that carry the name.
GameObject* FindByName(GameObject& g, std::string_view name) {
  if (!g.activeInHierarchy() || g.pendingDestroy()) return nullptr;
  if (g.name == name) return &g;
  for (size_t i = 0; i < g.childCount(); ++i)
    if (GameObject* f = FindByName(*g.GetChild(i), name)) return f;
  return nullptr;
}

void CollectTag(GameObject& g, std::string_view tag, std::vector<GameObject*>& out) {
  if (!g.activeInHierarchy() || g.pendingDestroy()) return;
  if (g.tag == tag) out.push_back(&g);
  for (size_t i = 0; i < g.childCount(); ++i) CollectTag(*g.GetChild(i), tag, out);
}
}  // namespace

// A slash selects path lookup, otherwise the name is searched for in every tree. An inactive
// object at the path does not end the search: the next scene is tried.
GameObject* SceneManager::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    std::string_view p = nameOrPath;
    if (p.front() == '/') p.remove_prefix(1);
    for (Scene* s : loadedScenes()) {
      GameObject* g = s->FindPath(p);
      if (g && g->activeInHierarchy()) return g;
    }
    return nullptr;
  }
  for (Scene* s : loadedScenes())
    for (GameObject* r : s->Roots())
      if (GameObject* f = FindByName(*r, nameOrPath)) return f;
  return nullptr;
}

std::vector<GameObject*> SceneManager::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (Scene* s : loadedScenes())
    for (GameObject* r : s->Roots()) CollectTag(*r, tag, out);
  return out;
}

GameObject* SceneManager::FindWithTag(std::string_view tag) const {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

// Unlike Find, also returns inactive objects, and takes a name without a slash as a path from the
// roots.
GameObject* SceneManager::FindPathInclusive(std::string_view path) const {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  for (Scene* s : loadedScenes())
    if (GameObject* g = s->FindPath(path)) return g;
  return nullptr;
}

// Waiting loads and their slots go first, so nothing asked for earlier is built afterwards.
// Listeners are cleared last, and the persistent scene is created anew on next use.
void SceneManager::Reset() {
  pending_.clear();
  asyncSlots_.clear();
  asked_ = 0;
  asOf_.reset();
  UnloadAllExceptPersistent();
  if (persistent_)
    for (GameObject* r : persistent_->Roots()) Runtime::DestroyImmediate(r);
  persistent_.reset();
  listeners_.clear();
}

}  // namespace velmo
