#include "engine/world/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Describe.h"
#include "engine/ui/EventSystem.h"

namespace velmo {
namespace {

std::vector<Handle<Collider>>& List() {
  static std::vector<Handle<Collider>> list;
  return list;
}

void Drop(Collider* c) {
  std::erase_if(List(), [c](const Handle<Collider>& h) { return !h || h.get() == c; });
}

// Rotation by Euler angles in degrees, z first, then x, then y.
struct Rot {
  float m[3][3];
  explicit Rot(Vec3 e) {
    const float k = 3.14159265358979f / 180.0f;
    const float cx = std::cos(e.x * k), sx = std::sin(e.x * k);
    const float cy = std::cos(e.y * k), sy = std::sin(e.y * k);
    const float cz = std::cos(e.z * k), sz = std::sin(e.z * k);
    // Ry * Rx * Rz
    const float rz[3][3] = {{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}};
    const float rx[3][3] = {{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}};
    const float ry[3][3] = {{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}};
    float t[3][3];
    Mul(rx, rz, t);
    Mul(ry, t, m);
  }
  static void Mul(const float a[3][3], const float b[3][3], float out[3][3]) {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) out[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
  }
  Vec3 Apply(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
};

template <class T>
void AddFields(ClassBuilder<T> b) {
  b.custom(
       "center",
       [](T& c, const Json& j, ReadContext& ctx, std::string& err) {
         Vec3 v;
         if (!FieldTraits<Vec3>::Read(j, v, ctx, err)) return false;
         c.setCenter(v);
         return true;
       },
       [](const T& c) { return FieldTraits<Vec3>::Write(c.center()); })
      .custom(
          "size",
          [](T& c, const Json& j, ReadContext& ctx, std::string& err) {
            Vec3 v;
            if (!FieldTraits<Vec3>::Read(j, v, ctx, err)) return false;
            c.setSize(v);
            return true;
          },
          [](const T& c) { return FieldTraits<Vec3>::Write(c.size()); })
      .custom(
          "isTrigger",
          [](T& c, const Json& j, ReadContext& ctx, std::string& err) {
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
  const Rot r(g.eulerAngles());
  Bounds b{{INFINITY, INFINITY, INFINITY}, {-INFINITY, -INFINITY, -INFINITY}};
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner{center_.x + size_.x * ((i & 1) ? 0.5f : -0.5f), center_.y + size_.y * ((i & 2) ? 0.5f : -0.5f),
                      center_.z + size_.z * ((i & 4) ? 0.5f : -0.5f)};
    const Vec3 w = p + r.Apply(corner * s);
    b.min = {std::min(b.min.x, w.x), std::min(b.min.y, w.y), std::min(b.min.z, w.z)};
    b.max = {std::max(b.max.x, w.x), std::max(b.max.y, w.y), std::max(b.max.z, w.z)};
  }
  return b;
}

void Collider::Awake() { EventSystem::Install(); }

void Collider::OnEnable() {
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

void BoxCollider::Register() { AddFields(Registry::Get().Add<BoxCollider>()); }
void MeshCollider::Register() { AddFields(Registry::Get().Add<MeshCollider>()); }

}  // namespace velmo
