// Box-shaped colliders that world ray casts hit: BoxCollider, and MeshCollider (a mesh's bounding box).
// - center / size are in the object's local space; the box follows the object's world position, scale
//   and rotation (all three axes, so a quad turned 90 degrees about x still faces the camera).
// - Switching a collider off (or deactivating its object) takes it out of ray casts at once.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace velmo {

struct Bounds {
  Vec3 min{}, max{};
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
};

class Collider : public Component {
 public:
  Vec3 center() const { return center_; }
  void setCenter(Vec3 c) { center_ = c; }
  Vec3 size() const { return size_; }
  void setSize(Vec3 s) { size_ = s; }
  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool on) { isTrigger_ = on; }
  // Axis-aligned world box around the turned, scaled local box.
  Bounds bounds() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Colliders that are enabled on active objects, in the order they were enabled.
  static std::vector<Collider*> Enabled();

 protected:
  Vec3 center_{};
  Vec3 size_{1, 1, 1};
  bool isTrigger_ = false;
};

class BoxCollider : public Collider {
  VELMO_CLASS(BoxCollider)
};

class MeshCollider : public Collider {
  VELMO_CLASS(MeshCollider)
};

}  // namespace velmo
