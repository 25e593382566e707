/*
 * Builds small pieces of interface from code. MakeRoot gives a canvas root that the caller still
 * owns, Child and Label fill it, and Place moves it into the persistent scene.
 */
#include "host/HostOverlay.h"

#include "engine/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "i18n/LanguageManager.h"

namespace velmo::hostui {

std::unique_ptr<GameObject> MakeRoot(const char* name, int order) {
  auto root = std::make_unique<GameObject>(name);
  root->AddComponent<Canvas>()->setSortingOrder(order);
  return root;
}

// Ownership passes to the scene; the returned pointer only refers to the object.
GameObject* Place(std::unique_ptr<GameObject> root) {
  return SceneManager::Get().persistentScene().AddRoot(std::move(root));
}

GameObject* Child(GameObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos, Vec2 size) {
  auto g = std::make_unique<GameObject>(name);
  RectTransform& r = g->rect();
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.anchoredPosition = pos;
  r.sizeDelta = size;
  return parent.AddChild(std::move(g));
}

Text* Label(GameObject& go, const std::string& text, int size, Color color) {
  auto* t = go.AddComponent<Text>();
  t->setText(text);
  t->setFontSize(size);
  t->setAlignment(TextAnchor::MiddleCenter);
  t->setColor(color);
  t->setRaycastTarget(false);
  return t;
}

// The language is read at each call, and every one but Chinese gets the English text.
std::string Say(const std::string& en, const std::string& zh) {
  return LanguageManager::mLanguage == Language::Chinese ? zh : en;
}

}  // namespace velmo::hostui
