/*
 * Searches the loaded scenes for an object by name or slash path, and edits components on the
 * objects found. A look-up asks SceneManager for the scene list each time, then walks every root
 * depth first until one matches. The SceneQuery methods take the object that a look-up returned,
 * so a null passes through them quietly, while an object lacking the needed component gets a
 * warning.
 */
#include "engine/SceneQuery.h"

#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace velmo {
namespace {

// Walks `go` and everything below it (inactive included) in hierarchy order.
GameObject* FindBelow(GameObject* go, std::string_view first, std::string_view rest) {
  if (go->name == first) {
    // A matching name does not end the search. If the rest of the path is not found from here, the
    // walk goes on into the children, so for "A/B" an outer A without a B does not hide a deeper A
    // that has one.
    GameObject* hit = rest.empty() ? go : go->Find(rest);
    if (hit) return hit;
  }
  for (const auto& child : go->children())
    if (GameObject* hit = FindBelow(child.get(), first, rest)) return hit;
  return nullptr;
}

}  // namespace

GameObject* FindInScenes(std::string_view path) {
  if (path.empty()) return nullptr;
  const size_t slash = path.find('/');
  // Without a slash, substr(0, npos) takes the whole path and the rest stays empty, which makes
  // the named object itself the hit.
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (Scene* s : SceneManager::Get().loadedScenes())
    for (GameObject* root : s->Roots())
      if (GameObject* hit = FindBelow(root, first, rest)) return hit;
  return nullptr;
}

GameObject* FindInScenesOrWarn(std::string_view path, std::string_view who) {
  GameObject* g = FindInScenes(path);
  if (!g) Log::Warn(std::string(who) + ": no object \"" + std::string(path) + "\" in the loaded scenes");
  return g;
}

void SceneQuery::WarnNo(const GameObject& g, std::string_view what) const {
  Log::Warn(std::string(who_) + ": \"" + g.Path() + "\" has no " + std::string(what));
}

void SceneQuery::PlayState(GameObject* g, std::string_view state) const {
  if (!g) return;
  if (Animator* a = g->GetComponent<Animator>()) a->Play(state);
  else WarnNo(*g, "Animator for \"" + std::string(state) + "\"");
}

void SceneQuery::SetAnimatorSpeed(GameObject* g, float speed) const {
  if (!g) return;
  if (Animator* a = g->GetComponent<Animator>()) a->speed = speed;
  else WarnNo(*g, "Animator");
}

void SceneQuery::SetText(GameObject* g, const std::string& text) const {
  if (!g) return;
  if (Text* t = g->GetComponent<Text>()) t->setText(text);
  else WarnNo(*g, "Text");
}

void SceneQuery::SetImage(GameObject* g, const SpriteRef& picture) const {
  if (!g) return;
  if (Image* img = g->GetComponent<Image>()) img->setSprite(picture);
  else WarnNo(*g, "Image");
}

}  // namespace velmo
