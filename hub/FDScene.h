// Starter of the "Random props" event: the root of its event template (tagged "FD"); shows FDPanel
// when it starts. FDPanel destroys the event object again when it hides.
#pragma once

#include "engine/Component.h"

namespace velmo {

class FDScene : public Behaviour {
  VELMO_CLASS(FDScene)
 public:
  void Start() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace velmo
