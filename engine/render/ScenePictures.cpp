/*
 * Walks the object trees of the loaded scenes depth first and lets each component's registered
 * asset visitors report pictures and templates to one Collector. A reported template is walked the
 * same way, so its pictures join the list. Sharing the Collector across scenes keeps each name
 * once, in the order first met.
 */
#include "engine/render/ScenePictures.h"

#include <unordered_set>

#include "engine/Registry.h"
#include "engine/SceneManager.h"
#include "engine/render/PictureStore.h"

namespace velmo {

namespace {

class Collector : public AssetVisitor {
 public:
  std::vector<std::string> names;
  std::vector<std::string>* own = nullptr;

  void Walk(const GameObject& g) {
    for (const auto& c : g.components()) {
      const ClassInfo* info = Registry::Get().Find(c->ClassName());
      if (!info) continue;
      for (const auto& visit : info->assets) visit(*c, *this);
    }
    for (const auto& ch : g.children()) Walk(*ch);
  }
  void Picture(const std::string& name) override {
    if (PictureStore::Owns(name)) return;
    if (seen_.insert(name).second) names.push_back(name);
    // A name first met in a template can still reach `own` later, hence the separate seen set.
    if (own && inList == 0 && inTemplate_ == 0 && ownSeen_.insert(name).second) own->push_back(name);
  }
  void Template(const GameObject& proto) override {
    // Marked before its walk, so templates that name each other do not recurse forever.
    if (!templates_.insert(&proto).second) return;
    ++inTemplate_;
    Walk(proto);
    --inTemplate_;
  }

 private:
  std::unordered_set<std::string> seen_, ownSeen_;
  std::unordered_set<const GameObject*> templates_;
  int inTemplate_ = 0;  // walking a template: what copies of it would show
};

}  // namespace

std::vector<std::string> PicturesOfLoadedScenes(std::vector<std::string>* own) {
  Collector c;
  c.own = own;
  SceneManager::Get().ForEachLoadedScene([&c](const Scene& s) {
    for (size_t i = 0; i < s.rootCount(); ++i) c.Walk(*s.GetRoot(i));
  });
  return std::move(c.names);
}

}  // namespace velmo
