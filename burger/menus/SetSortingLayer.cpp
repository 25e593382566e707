/*
 * Applies a sorting layer and order, taken from the scene, to the Renderer and the ParticleEmitter
 * on the same object, once, in Awake.
 */
#include "burger/menus/SetSortingLayer.h"

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/world/Renderer.h"

namespace velmo {

void SetSortingLayer::Describe(ClassBuilder<SetSortingLayer>& c) {
  c.VELMO_FIELD(sortingLayerName).VELMO_FIELD(sortingOrder);
}

void SetSortingLayer::Awake() {
  const std::string line = "<color=lime>" + go().name + "</color>" + sortingLayerName;
  if (Renderer* r = go().GetComponent<Renderer>()) {
    Log::Info(line);
    r->setSortingLayerName(sortingLayerName);
    r->setSortingOrder(sortingOrder);
  }
  // The two blocks are independent: an object with both components gets both set and logs the line
  // twice.
  if (ParticleEmitter* p = go().GetComponent<ParticleEmitter>()) {
    Log::Info(line);
    p->setSortingLayerName(sortingLayerName);
    p->setSortingOrder(sortingOrder);
  }
}

}  // namespace velmo
