// The desktop host's stand-in for a rewarded video: an overlay over the game that counts down
// kVideoSeconds of real time (it runs while the game is paused) and offers a skip.
// - Countdown over: the reward is earned (callMsg). Skip: not earned (callFail).
// - Lives on its own root in the persistent scene, made and destroyed by DesktopHost.
#pragma once

#include "engine/Component.h"

namespace velmo {

class HostVideoOverlay : public Behaviour {
  VELMO_CLASS(HostVideoOverlay)
 public:
  enum class State { Counting, Earned, Skipped };

  float remaining = 5.0f;  // seconds of real time left
  State state = State::Counting;

  void Update() override;
  void Skip();    // bound to the overlay's skip button
  void Cancel();  // replaced by a newer request: goes away without an answer

  // Builds the overlay object (a root of the persistent scene) with its visuals.
  static HostVideoOverlay* Create(float seconds);

 private:
  void Finish(bool earned);
  void Refresh();
  int shownSeconds_ = -1;
};

}  // namespace velmo
