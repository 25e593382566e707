/*
 * A press travels from Update through managePlayerDrag to one of two thin wrappers, and MakeItem
 * does the work for both: it copies the template, labels the copy by name and tag, passes the id
 * to its SideRequestMover and closes the source. Two gates hold back the next item: the shared
 * Hand::itemIsInHand, which is set here but not cleared here, and this source's own canCreate,
 * which reactivate opens again.
 */
#include "cafe/play/SideRequestsController.h"

#include "cafe/play/CafeCommon.h"
#include "cafe/play/CafeInput.h"
#include "cafe/play/IngredientsController.h"
#include "cafe/play/MainGameController.h"
#include "cafe/play/SideRequestMover.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/world/Collider.h"

namespace velmo {

void SideRequestsController::Describe(ClassBuilder<SideRequestsController>& c) {
  c.VELMO_STATIC(canDeliverSideRequest)
      .VELMO_FIELD(sideRequestsArray)
      .VELMO_FIELD(sideReqID)
      .VELMO_FIELD(needsProcess)
      .VELMO_FIELD(beforeAfterMat)
      .VELMO_MEMBER(delayTime)
      .VELMO_MEMBER(canCreate)
      .VELMO_FIELD(itemPick)
      .VELMO_MEMBER(handedOut);
}

using Hand = IngredientsController;

void SideRequestsController::Start() {
  canDeliverSideRequest = false;
  // Replaces any delayTime set before the start.
  delayTime = 1;
  if (needsProcess && !beforeAfterMat.empty())
    if (Renderer* r = go().GetComponent<Renderer>()) r->setMaterial(beforeAfterMat[0]);
}

void SideRequestsController::Update() { StartCoroutine(managePlayerDrag()); }

Task SideRequestsController::managePlayerDrag() {
  if (!CafeInput::Press()) co_return;
  RaycastHit hit;
  // Sources test the same press, and the match is by name, so a source goes on only when the
  // object hit carries its own name.
  if (!CafeInput::Pick(hit) || hit.gameObject->tag != "sideRequest" || hit.gameObject->name != go().name ||
      Hand::itemIsInHand)
    co_return;
  if (needsProcess) createRawSideRequest();
  else createSideRequest();
}

void SideRequestsController::createSideRequest() {
  if (!canCreate || MainGameController::gameIsFinished) return;
  MakeItem(false);
}

void SideRequestsController::createRawSideRequest() {
  if (!canCreate || MainGameController::gameIsFinished) return;
  MakeItem(true);
}

GameObject* SideRequestsController::MakeItem(bool raw) {
  // Ids count from 1: with three entries, ids 1 to 3 reach entries 0 to 2, while 0 or 4 ends in
  // the warning. Returning here leaves canCreate and the hand untouched, so the source stays
  // ready.
  if (sideReqID < 1 || sideReqID > static_cast<int>(sideRequestsArray.size()) ||
      !sideRequestsArray[sideReqID - 1].proto) {
    Log::Warn("SideRequestsController on '" + go().Path() + "': no template for side request " +
              std::to_string(sideReqID));
    return nullptr;
  }
  const GameObject& proto = *sideRequestsArray[sideReqID - 1].proto;
  GameObject* item = Runtime::Instantiate(proto, go().position() + Vec3{0, 0, -1});
  if (!item) return nullptr;
  item->setLocalEulerAngles({0, 180, 0});
  item->name = raw ? proto.name + "-RAW" : proto.name;
  item->tag = raw ? "rawSideRequest" : "deliverySideRequest";
  if (!raw) {
    canDeliverSideRequest = true;
    if (auto* c = item->GetComponent<BoxCollider>()) c->setEnabled(false);
  }
  if (auto* m = item->GetComponent<SideRequestMover>()) {
    m->sideReqID = sideReqID;
    m->needsProcess = raw;
  }
  ++handedOut;
  playSfx(itemPick);
  // Closed before the coroutine starts, because reactivate only ever opens it again.
  canCreate = false;
  Hand::itemIsInHand = true;
  CafeInput::Claim();
  StartCoroutine(reactivate(), "reactivate");
  return item;
}

Task SideRequestsController::reactivate() {
  co_await WaitForSeconds{delayTime};
  canCreate = true;
}

void SideRequestsController::playSfx(const AudioClipRef& clip) { PlayOnOwnSource(go(), clip); }

}  // namespace velmo
