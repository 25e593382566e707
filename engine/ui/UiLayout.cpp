/*
 * Places UI objects by chaining local transforms up the parents, and answers hit tests and group
 * questions from the same hierarchy. UiMatrix is the base of the rectangle, hit and centre
 * functions; WalkGroups is the base of the three group queries. Nothing is cached, so each call
 * sees the current transforms.
 */
#include "engine/ui/UiLayout.h"

#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "engine/world/Camera.h"

namespace velmo {

namespace {
Affine2 LocalMatrix(const GameObject& go) {
  const Vec3 p = go.localPosition();
  const Vec3 s = go.localScale();
  return Affine2::TRS({p.x, p.y}, go.localEulerAngles().z, {s.x, s.y});
}
}  // namespace

Affine2 UiMatrix(const GameObject& go) {
  const GameObject* p = go.parent();
  const Affine2 local = LocalMatrix(go);
  // The parent's matrix goes on the left: under a parent at (100, 50) with scale 2, a child at
  // (10, 0) lands at (120, 50).
  return p && p->hasRect() ? UiMatrix(*p) * local : local;
}

Rect UiRect(const GameObject& go) { return UiMatrix(go).Bounds(go.LocalRect()); }

Rect ScreenRect(const GameObject& go) {
  const Rect u = UiRect(go);
  // Flipping y makes the upper edge the origin: with height 1080, y = 100 and h = 50 give 1080 -
  // 150 = 930.
  return {u.x, kReferenceHeight - (u.y + u.h), u.w, u.h};
}

bool RectContainsScreenPoint(const GameObject& go, Vec2 screen) {
  if (!go.hasRect()) return false;
  const Affine2 m = UiMatrix(go);
  // A popping-in panel at scale 0 has no inverse; it must not swallow taps at its pivot.
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-9f) return false;
  // Testing in local space keeps a rotated rectangle exact, where its UiRect bounds would also
  // take in the corners around it.
  const Vec2 local = m.Inverse().Apply(ScreenToUi(screen));
  const Rect r = go.LocalRect();
  if (r.w <= 0 || r.h <= 0) return false;
  return r.Contains(local);
}

std::optional<Vec2> ScreenCenter(const GameObject& go) {
  if (go.hasRect()) {
    const Rect r = go.LocalRect();
    return UiToScreen(UiMatrix(go).Apply(r.Center()));
  }
  const Camera* cam = Camera::main();
  if (!cam) return std::nullopt;
  const Vec3 s = cam->WorldToScreenPoint(go.position());
  return Vec2{s.x, s.y};
}

namespace {
template <class Fn>
void WalkGroups(const GameObject& go, Fn&& fn) {
  for (const GameObject* g = &go; g; g = g->parent()) {
    bool stop = false;
    for (auto& c : g->components()) {
      auto* cg = dynamic_cast<const CanvasGroup*>(c.get());
      if (!cg || !cg->enabled() || cg->pendingDestroy()) continue;
      fn(*cg);
      // The walk stops only after this object's remaining components, so its other groups still
      // count. A disabled group is skipped above and cannot stop it.
      if (cg->ignoreParentGroups()) stop = true;
    }
    if (stop) return;
  }
}
}  // namespace

float GroupAlpha(const GameObject& go) {
  float a = 1;
  WalkGroups(go, [&a](const CanvasGroup& g) { a *= g.alpha(); });
  return a;
}

bool GroupsInteractable(const GameObject& go) {
  bool ok = true;
  WalkGroups(go, [&ok](const CanvasGroup& g) { ok = ok && g.interactable(); });
  return ok;
}

bool GroupsBlockRaycasts(const GameObject& go) {
  bool ok = true;
  WalkGroups(go, [&ok](const CanvasGroup& g) { ok = ok && g.blocksRaycasts(); });
  return ok;
}

}  // namespace velmo
