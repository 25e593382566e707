#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/EventSystem.h"

namespace velmo {

void Canvas::setSortingOrder(int o) {
  if (o == sortingOrder_) return;
  sortingOrder_ = o;
  go().MarkChanged();
}

bool Canvas::isRootCanvas() const {
  const GameObject* p = gameObject() ? go().parent() : nullptr;
  return !p || !p->GetComponentInParent<Canvas>();
}

void Canvas::Awake() {
  EventSystem::Install();
  FillScreen();
}

void Canvas::OnEnable() { FillScreen(); }

void Canvas::FillScreen() {
  if (!isRootCanvas()) return;
  RectTransform& r = go().rect();
  const RectTransform want{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
  if (r.anchorMin == want.anchorMin && r.anchorMax == want.anchorMax && r.pivot == want.pivot &&
      r.anchoredPosition == want.anchoredPosition && r.sizeDelta == want.sizeDelta)
    return;
  r = want;
  go().MarkChanged();
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
  std::vector<Canvas*> out;
  for (Canvas* c : SceneManager::Get().FindObjectsOfType<Canvas>())
    if (c->enabled() && !c->pendingDestroy() && c->isRootCanvas()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder_ < b->sortingOrder_; });
  return out;
}

void Canvas::Describe(ClassBuilder<Canvas>& c) { c.field("sortingOrder", &Canvas::sortingOrder_); }

}  // namespace velmo
