/*
 * Keeps the enabled colliders in a shared list and works out their world boxes for ray casts.
 * OnEnable adds a collider, OnDisable and OnDestroy take it out, and Enabled() hands out the
 * usable ones. Bounds are computed afresh from the object's transform on each call, so nothing has
 * to be updated when it moves.
 */
#include "engine/world/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace velmo {
namespace {

std::vector<Handle<Collider>>& List() {
  static std::vector<Handle<Collider>> list;
  return list;
}

void Drop(Collider* c) {
  // Also clears handles whose collider is gone, so dead entries do not pile up.
  std::erase_if(List(), [c](const Handle<Collider>& h) { return !h || h.get() == c; });
}

template <class T>
void AddFields(ClassBuilder<T>& b) {
  // The public setters let one template serve both collider classes without access to their
  // protected fields. A failed read returns before the setter, leaving the old value.
  b.custom(
       "center",
       [](T& c, const SceneValue& j, ReadContext& ctx, std::string& err) {
         Vec3 v;
         if (!FieldTraits<Vec3>::Read(j, v, ctx, err)) return false;
         c.setCenter(v);
         return true;
       },
       [](const T& c) { return FieldTraits<Vec3>::Write(c.center()); })
      .custom(
          "size",
          [](T& c, const SceneValue& j, ReadContext& ctx, std::string& err) {
            Vec3 v;
            if (!FieldTraits<Vec3>::Read(j, v, ctx, err)) return false;
            c.setSize(v);
            return true;
          },
          [](const T& c) { return FieldTraits<Vec3>::Write(c.size()); })
      .custom(
          "isTrigger",
          [](T& c, const SceneValue& j, ReadContext& ctx, std::string& err) {
            bool v = false;
            if (!FieldTraits<bool>::Read(j, v, ctx, err)) return false;
            c.setIsTrigger(v);
            return true;
          },
          [](const T& c) { return Json(c.isTrigger()); });
}

}  // namespace

Bounds Collider::bounds() const {
  const GameObject& g = go();
  const Vec3 p = g.position();
  const Vec3 s = g.lossyScale();
  const Rotation3 r(g.eulerAngles());
  // Starts inside out, so the first corner replaces both ends.
  Bounds b{{INFINITY, INFINITY, INFINITY}, {-INFINITY, -INFINITY, -INFINITY}};
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose the side on x, y and z. For a unit box at the origin, i = 5
    // gives (0.5, -0.5, 0.5).
    const Vec3 corner{center_.x + size_.x * ((i & 1) ? 0.5f : -0.5f), center_.y + size_.y * ((i & 2) ? 0.5f : -0.5f),
                      center_.z + size_.z * ((i & 4) ? 0.5f : -0.5f)};
    // Scale comes before rotation because it acts along the box's own axes; swapping them would
    // distort an unevenly scaled box.
    const Vec3 w = p + r.Apply(corner * s);
    b.min = {std::min(b.min.x, w.x), std::min(b.min.y, w.y), std::min(b.min.z, w.z)};
    b.max = {std::max(b.max.x, w.x), std::max(b.max.y, w.y), std::max(b.max.z, w.z)};
  }
  return b;
}

void Collider::Awake() { EventSystem::Install(); }

void Collider::OnEnable() {
  // Keeps one entry per collider; re-enabling moves it to the end.
  Drop(this);
  List().emplace_back(this);
}

void Collider::OnDisable() { Drop(this); }
void Collider::OnDestroy() { Drop(this); }

std::vector<Collider*> Collider::Enabled() {
  std::vector<Collider*> out;
  for (auto& h : List())
    if (Collider* c = h.get(); c && c->isActiveAndEnabled() && !c->pendingDestroy()) out.push_back(c);
  return out;
}

void BoxCollider::Describe(ClassBuilder<BoxCollider>& c) { AddFields(c); }
void MeshCollider::Describe(ClassBuilder<MeshCollider>& c) { AddFields(c); }

}  // namespace velmo
