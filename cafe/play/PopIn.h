// A gentle pop-in for something that appears at once (a request bubble when its customer sits down, a
// panel when it opens): each time its object is shown, it grows from `from` of its size to its full
// size with the cafe's smoothstep over `seconds`, in game time or, for panels shown while the game is
// paused, in real time. Only x and y scale; its full size is its scale the first time it is shown.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace velmo {

class PopIn : public Behaviour {
  VELMO_CLASS(PopIn)
 public:
  float from = 0.6f;      // share of the full size it starts at
  float seconds = 0.18f;  // length of the pop
  bool realTime = false;  // true: runs while the game is paused (the pause panel)

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  bool running() const { return running_; }

 private:
  bool haveFull_ = false, running_ = false;
  Vec3 full_{1, 1, 1};
  float t_ = 0;
};

}  // namespace velmo
