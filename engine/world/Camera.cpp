/*
 * Keeps a list of enabled cameras and maps points between the reference screen and the world.
 * OnEnable appends to the list, OnDisable and OnDestroy remove from it, and main() picks from it.
 * The two conversions are inverses: both take the visible height from orthographicSize_ and the
 * width from aspect().
 */
#include "engine/world/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace velmo {
namespace {
// Enabled cameras in the order they were enabled; handles, so a destroyed camera drops out.
std::vector<Handle<Camera>>& Enabled() {
  static std::vector<Handle<Camera>> list;
  return list;
}
void Drop(Camera* c) {
  std::erase_if(Enabled(), [c](const Handle<Camera>& h) { return !h || h.get() == c; });
}
}  // namespace

Camera* Camera::main() {
  Camera* first = nullptr;
  for (auto& h : Enabled()) {
    Camera* c = h.get();
    // Being listed is not enough: an inactive camera or one waiting for destruction is passed
    // over.
    if (!c || !c->isActiveAndEnabled() || c->pendingDestroy()) continue;
    if (c->go().tag == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

void Camera::setOrthographicSize(float s) {
  // A size of zero would make WorldToScreenPoint divide by zero, so such values leave the old size
  // standing.
  if (!std::isfinite(s) || s <= 0 || s == orthographicSize_) return;
  orthographicSize_ = s;
  go().MarkChanged();
}

float Camera::aspect() const { return kReferenceWidth / kReferenceHeight; }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec3 c = go().position();
  const float h = orthographicSize_ * 2, w = h * aspect();
  // With size 5 the view is 10 high and about 17.78 wide, so pixel (1920, 0) lands 8.89 right of
  // and 5 above the camera.
  return {c.x + (screen.x / kReferenceWidth - 0.5f) * w, c.y + (0.5f - screen.y / kReferenceHeight) * h,
          c.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 c = go().position();
  const float h = orthographicSize_ * 2, w = h * aspect();
  return {((world.x - c.x) / w + 0.5f) * kReferenceWidth, (0.5f - (world.y - c.y) / h) * kReferenceHeight,
          world.z - c.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const { return {ScreenToWorldPoint({screen.x, screen.y, 0}), {0, 0, 1}}; }

void Camera::Awake() { EventSystem::Install(); }

void Camera::OnEnable() {
  // Dropping first prevents a double entry and puts a re-enabled camera last in line for main()'s
  // fallback.
  Drop(this);
  Enabled().emplace_back(this);
}

void Camera::OnDisable() { Drop(this); }
void Camera::OnDestroy() { Drop(this); }

void Camera::Describe(ClassBuilder<Camera>& c) {
  c.field("orthographicSize", &Camera::orthographicSize_)
      .field("backgroundColor", &Camera::backgroundColor_)
      .field("depth", &Camera::depth_);
}

}  // namespace velmo
