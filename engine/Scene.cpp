/*
 * Keeps a scene's objects under one hidden root object and forwards adding and path lookup to it.
 */
#include "engine/Scene.h"

namespace velmo {

Scene::Scene(std::string name) : name_(std::move(name)), root_(std::make_unique<GameObject>("<scene:" + name_ + ">")) {
  root_->isSceneRoot_ = true;
  root_->scene_ = this;
  root_->activeInHierarchy_ = true;
}

Scene::~Scene() = default;

// The pointers are borrowed: the hidden root keeps ownership, and later changes don't reach this
// list.
std::vector<GameObject*> Scene::Roots() const {
  std::vector<GameObject*> out;
  out.reserve(root_->childCount());
  for (auto& c : root_->children()) out.push_back(c.get());
  return out;
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> go) { return root_->AddChild(std::move(go)); }

GameObject* Scene::FindPath(std::string_view path) const { return root_->Find(path); }

}  // namespace velmo
