/*
 * Carries a candy with the pointer and settles its drop. The reach test at release uses the
 * closeness customers measured in an earlier LateUpdate, not the position of this frame.
 */
#include "cafe/play/CandyMover.h"

#include "cafe/play/CafeInput.h"
#include "cafe/play/CandyController.h"
#include "cafe/play/CustomerController.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace velmo {

void CandyMover::Describe(ClassBuilder<CandyMover>& c) { c.VELMO_MEMBER(canGetDragged); }

void CandyMover::Update() {
  if (CafeInput::Hold() && canGetDragged) followInputPosition();
  if (CafeInput::Release()) checkCorrectPlacement();
}

void CandyMover::followInputPosition() { CafeInput::Follow(go()); }

void CandyMover::checkCorrectPlacement() {
  // Release stays true in the frames after the drop, so a candy already marked for removal must
  // not be delivered and counted again.
  if (go().pendingDestroy()) return;
  canGetDragged = false;
  CandyController::canDeliverCandy = false;
  if (CustomerController* c = CustomerController::WithinReach(&CustomerController::isCloseEnoughToCandy)) {
    c->receiveCandy();
    --CandyController::availableCandy;
  }
  Runtime::Destroy(gameObject());
}

}  // namespace velmo
