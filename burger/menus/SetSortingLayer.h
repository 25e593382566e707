// Puts its object's renderer and particle emitter into a named sorting layer and order when the
// object is created (both set in the scene). Objects without either are left alone.
#pragma once
#include <string>

#include "engine/Component.h"

namespace velmo {

class SetSortingLayer : public Behaviour {
  VELMO_CLASS(SetSortingLayer)
 public:
  std::string sortingLayerName;
  int sortingOrder = 0;

  void Awake() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace velmo
