// Starter of the "Lucky bag rain" event: the root of its event template (tagged "FDY"); shows
// FDYPanel when it starts. FDYPanel destroys the event object again when it hides.
#pragma once

#include "engine/Component.h"

namespace velmo {

class FDYScene : public Behaviour {
  VELMO_CLASS(FDYScene)
 public:
  void Start() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace velmo
