// Smoke over the grill while a burned item lies on it: starts the particle emitter on its own object
// when the grill's burned flag goes up and stops it (the last puffs drift away) when it goes down.
// Only reads the grill; every frame, game time (a paused game freezes the smoke with the emitter).
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace velmo {

class GrillSmoke : public Behaviour {
  VELMO_CLASS(GrillSmoke)
 public:
  Handle<GameObject> grill;  // the object carrying the GrillController; logged once when unset

  void Update() override;

 private:
  bool warned_ = false;
};

}  // namespace velmo
