/*
 * Keeps root canvases stretched over the reference screen and lists them in draw order. Awake and
 * OnEnable both go through FillScreen, which leaves nested canvases alone. The list is gathered
 * afresh from the loaded scenes on each call, then sorted by sortingOrder, so a changed order
 * needs no registration.
 */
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
  // The search starts at the parent, so this canvas cannot find itself.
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
  // An unchanged rect returns early, so enabling the canvas again does not mark the object changed
  // for nothing.
  if (r.anchorMin == want.anchorMin && r.anchorMax == want.anchorMax && r.pivot == want.pivot &&
      r.anchoredPosition == want.anchoredPosition && r.sizeDelta == want.sizeDelta)
    return;
  r = want;
  go().MarkChanged();
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
  std::vector<Canvas*> out;
  RootCanvasesInDrawOrder(out);
  return out;
}

namespace {
// Active objects in hierarchy order; below a canvas only nested ones live, so the walk stops there.
void CollectRootCanvases(const GameObject& g, std::vector<Canvas*>& out) {
  if (!g.activeInHierarchy()) return;
  bool found = false;
  for (const auto& c : g.components()) {
    if (c->role() != ComponentRole::Canvas || c->pendingDestroy()) continue;
    // Set for a disabled canvas too: it is not listed, but it still ends the walk, so canvases
    // nested in it are not taken for roots.
    found = true;
    if (c->enabled()) out.push_back(static_cast<Canvas*>(c.get()));
  }
  if (found) return;
  for (const auto& ch : g.children()) CollectRootCanvases(*ch, out);
}
}  // namespace

void Canvas::RootCanvasesInDrawOrder(std::vector<Canvas*>& out) {
  out.clear();
  SceneManager::Get().ForEachLoadedScene([&out](const Scene& s) {
    for (size_t i = 0; i < s.rootCount(); ++i) CollectRootCanvases(*s.GetRoot(i), out);
  });
  // Stable insertion sort: few canvases, equal orders keep the hierarchy's, and nothing is allocated.
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j - 1]->sortingOrder_ > out[j]->sortingOrder_; --j) std::swap(out[j - 1], out[j]);
}

void Canvas::Describe(ClassBuilder<Canvas>& c) { c.field("sortingOrder", &Canvas::sortingOrder_); }

}  // namespace velmo
