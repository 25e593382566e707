/*
 * Start looks up the plate and shows the closed lid; while PlateController::canDeliverOrder is
 * set, each Update measures the distance to the plate and picks the lid picture from it.
 */
#include "cafe/play/TrashBinController.h"

#include "cafe/play/CafeCommon.h"
#include "cafe/play/PlateController.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/world/Renderer.h"

namespace velmo {

void TrashBinController::Describe(ClassBuilder<TrashBinController>& c) {
  c.VELMO_FIELD(deleteSfx)
      .VELMO_MEMBER(deliveryPlate)
      .VELMO_FIELD(state)
      .VELMO_MEMBER(isCloseEnoughToTrashbin)
      .VELMO_MEMBER(myDistance)
      .VELMO_OP(updateDoorState);
}

void TrashBinController::Start() {
  deliveryPlate = SceneManager::Get().FindWithTag("serverPlate");
  isCloseEnoughToTrashbin = false;
  updateDoorState(false);
}

void TrashBinController::Update() {
  // With the flag down nothing is measured, and the lid keeps the picture last set here or by an
  // outside call to updateDoorState.
  if (PlateController::canDeliverOrder) checkDistanceToDelivery();
}

void TrashBinController::checkDistanceToDelivery() {
  GameObject* plate = deliveryPlate.get();
  if (!plate) return;
  myDistance = CafeDistance(go(), *plate);
  // Strictly less: 1.9 opens the lid, exactly 2 closes it.
  isCloseEnoughToTrashbin = myDistance < 2;
  updateDoorState(isCloseEnoughToTrashbin);
}

void TrashBinController::updateDoorState(bool open) {
  const size_t i = open ? 1 : 0;
  // With a single picture in the list, a call to open changes nothing.
  if (i >= state.size()) return;
  if (Renderer* r = go().GetComponent<Renderer>()) r->setSprite(state[i]);
}

void TrashBinController::playSfx(const AudioClipRef& clip) { PlayOnOwnSource(go(), clip); }

}  // namespace velmo
