// World ray casts against the enabled colliders of active objects.
// - Raycast returns the nearest hit along the ray; hits at the same distance go to the one drawn on
//   top (higher renderer sortingOrder, then later in the hierarchy). Triggers are hit too.
// - Distances are world units from the ray's origin; maxDistance bounds them (infinite by default).
#pragma once

#include <limits>
#include <vector>

#include "engine/world/Camera.h"
#include "engine/world/Collider.h"

namespace velmo {

struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Vec3 point{};
  float distance = 0;
};

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity);
  // Every hit, nearest first (same tie rule as Raycast).
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity);
};

}  // namespace velmo
