// On the candy template: the candy follows the pointer while it is carried and, at its release, goes to
// the last customer within reach that is not leaving, using up one candy; one released anywhere else is
// lost without counting.
#pragma once

#include "engine/Component.h"

namespace velmo {

class CandyMover : public Behaviour {
  VELMO_CLASS(CandyMover)
 public:
  bool canGetDragged = true;

  void Update() override;
  void followInputPosition();
  void checkCorrectPlacement();
};

}  // namespace velmo
