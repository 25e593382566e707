// The demo scene's panel: the Play button pulses it (a scale tween in game time) and plays its
// animator's "Pulse" state, whose clip calls Counted at its end; Counted counts the click in the store.
// Exercises bindings, tweens, animator events and the store together, so the driver can check them.
#pragma once

#include <string>

#include "engine/Component.h"

namespace velmo {

class DemoPanel : public Behaviour {
  VELMO_CLASS(DemoPanel)
 public:
  // Store key of the number of pulses that reached the clip's end, over every run.
  static constexpr const char* kClicksKey = "demoClicks";

  float pulseScale = 1.08f;          // scale at the top of a pulse
  float pulseSeconds = 0.12f;        // game seconds out, and again back
  std::string pulseState = "Pulse";  // animator state played on each pulse
  int pulses = 0;                    // Pulse calls in this run

  // Bound to the Play button.
  void Pulse();
  // Called by the pulse clip's event: adds one to kClicksKey and saves the store.
  void Counted();
};

}  // namespace velmo
