/*
 * Tests a ray against the world bounds of each enabled collider and ranks what it hits. Intersect
 * gives the distance, and Nearer decides which hit comes first, falling back on draw order at
 * equal distance. Raycast keeps a running best, while RaycastAll collects the hits and sorts them
 * by the same rule.
 */
#include "engine/world/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/world/Renderer.h"

namespace velmo {
namespace {

// Distance along the ray to the box (0 when the origin is inside); false when it misses.
bool Intersect(const Ray& ray, const Bounds& b, float& dist) {
  // The ray is cut to the stretch between each pair of faces. From z = -10 along +z, a box from
  // -0.5 to 0.5 leaves 9.5 to 10.5, so dist is 9.5.
  float tmin = -INFINITY, tmax = INFINITY;
  const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  const float lo[3] = {b.min.x, b.min.y, b.min.z};
  const float hi[3] = {b.max.x, b.max.y, b.max.z};
  for (int a = 0; a < 3; ++a) {
    // A ray parallel to these faces never crosses them, and dividing would give infinities or NaN.
    // It misses unless the origin lies between them, faces included.
    if (std::fabs(d[a]) < 1e-12f) {
      if (o[a] < lo[a] || o[a] > hi[a]) return false;
      continue;
    }
    float t1 = (lo[a] - o[a]) / d[a], t2 = (hi[a] - o[a]) / d[a];
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
  }
  // Misses when the stretches do not overlap or the whole box is behind the origin.
  if (tmax < std::max(tmin, 0.0f)) return false;
  dist = std::max(tmin, 0.0f);
  return true;
}

// Position of an object in draw order among the loaded scenes: scene index, then sibling indices.
std::vector<int> HierarchyKey(const GameObject* start) {
  std::vector<int> key;
  for (const GameObject* g = start; g; g = g->parent()) key.push_back(g->GetSiblingIndex());
  int sceneIndex = 0;
  const auto scenes = SceneManager::Get().loadedScenes();
  for (size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i] == start->scene()) sceneIndex = static_cast<int>(i);
  key.push_back(sceneIndex);
  // Collected from the object up to its root, then the scene; reversed so the comparison starts at
  // the scene. A child {0, 2, 1} ranks above its parent {0, 2}.
  std::reverse(key.begin(), key.end());
  return key;
}

int SortingOrder(const GameObject* g) {
  const Renderer* r = g->GetComponent<Renderer>();
  return r ? r->sortingOrder() : 0;
}

// True when `a` should come before `b`.
bool Nearer(const RaycastHit& a, const RaycastHit& b) {
  // The tolerance lets surfaces in one plane tie despite float rounding.
  if (std::fabs(a.distance - b.distance) > 1e-5f) return a.distance < b.distance;
  const int sa = SortingOrder(a.gameObject), sb = SortingOrder(b.gameObject);
  if (sa != sb) return sa > sb;
  // Later in the hierarchy is drawn on top.
  return HierarchyKey(a.gameObject) > HierarchyKey(b.gameObject);
}

}  // namespace

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance) {
  std::vector<RaycastHit> hits;
  for (Collider* c : Collider::Enabled()) {
    float dist = 0;
    if (!Intersect(ray, c->bounds(), dist) || dist > maxDistance) continue;
    hits.push_back({c, c->gameObject(), ray.GetPoint(dist), dist});
  }
  std::stable_sort(hits.begin(), hits.end(), Nearer);
  return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
  bool found = false;
  for (Collider* c : Collider::Enabled()) {
    float dist = 0;
    if (!Intersect(ray, c->bounds(), dist) || dist > maxDistance) continue;
    RaycastHit h{c, c->gameObject(), ray.GetPoint(dist), dist};
    // On a full tie the collider enabled earlier stays.
    if (!found || Nearer(h, hit)) hit = h, found = true;
  }
  return found;
}

}  // namespace velmo
