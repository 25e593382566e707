// A place a dragged item may land on (the world demo's plates). The item in hand tints the target it
// is near and, released there, lands on it; the target only shows the tint and counts what landed.
// - Needs a Renderer on its object for the tint; without one it still takes items (one log line).
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace velmo {

class DropTarget : public Behaviour {
  VELMO_CLASS(DropTarget)
 public:
  Color nearColor{0.5f, 0.5f, 0.5f, 1};  // renderer colour while an item in hand is near
  bool isNear = false;                   // an item in hand is near now
  int landed = 0;                        // items that landed here in this run

  // Tints (true) or restores the colour the renderer had when the target woke (false).
  void SetNear(bool on);

  void Awake() override;

 private:
  Color restColor_{1, 1, 1, 1};
};

}  // namespace velmo
