// A loaded scene: a name and the roots of its object tree.
// - A Scene owns a hidden root object; the scene's "roots" are that object's children, whose parent()
//   answers null as game code expects.
// - The persistent scene ("DontDestroyOnLoad") holds the objects that survive scene loads.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace velmo {

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();

  const std::string& name() const { return name_; }
  int buildIndex = -1;
  size_t rootCount() const { return root_->childCount(); }
  GameObject* GetRoot(size_t i) const { return root_->GetChild(i); }
  std::vector<GameObject*> Roots() const;
  // Adds a detached object as the last root; activation hooks fire when it is active.
  GameObject* AddRoot(std::unique_ptr<GameObject> go);
  // Path from a root, including inactive objects ("Canvas/Panel/Button").
  GameObject* FindPath(std::string_view path) const;
  GameObject* hiddenRoot() const { return root_.get(); }

 private:
  std::string name_;
  std::unique_ptr<GameObject> root_;
};

}  // namespace velmo
