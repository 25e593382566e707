/*
 * Lets the player drag the serving plate and settles what a release does. A press on the plate
 * starts createDeliveryPackage, which follows the pointer each frame until the release, hands the
 * pile to a customer in reach and then calls resetPosition. That method charges for the bin if
 * items are left, puts the plate back and blocks it until reactivate runs. The pile itself is kept
 * in MainGameController's static fields.
 */
#include "cafe/play/PlateController.h"

#include "cafe/play/CafeCommon.h"
#include "cafe/play/CafeInput.h"
#include "cafe/play/CustomerController.h"
#include "cafe/play/IngredientsController.h"
#include "cafe/play/MainGameController.h"
#include "cafe/play/TrashBinController.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/world/Renderer.h"

namespace velmo {

void PlateController::Describe(ClassBuilder<PlateController>& c) {
  c.VELMO_STATIC(canDeliverOrder)
      .VELMO_MEMBER(initialPosition)
      .VELMO_MEMBER(trashbin)
      .VELMO_FIELD(trashSfx)
      .VELMO_FIELD(money3dText)
      .VELMO_MEMBER(deliveries)
      .VELMO_OP(resetPosition);
}

using Level = MainGameController;

void PlateController::Start() {
  canDeliverOrder = true;
  initialPosition = go().position();
  trashbin = SceneManager::Get().FindWithTag("trashbin");
}

void PlateController::Update() { manageDeliveryDrag(); }

void PlateController::manageDeliveryDrag() {
  if (!CafeInput::Press()) return;
  RaycastHit hit;
  if (!CafeInput::Pick(hit) || hit.gameObject->tag != "serverPlate" || hit.gameObject->name != go().name ||
      IngredientsController::itemIsInHand)
    return;
  // The press is claimed only if a drag can really start. With an empty or resting plate the
  // coroutine started below ends at its first loop check.
  if (canDeliverOrder && Level::deliveryQueueItems >= 1) CafeInput::Claim();
  StartCoroutine(createDeliveryPackage());
}

void PlateController::SetAlpha(float a) {
  if (Renderer* r = go().GetComponent<Renderer>()) r->setAlpha(a);
}

// Works on class-wide state and on tags, so it needs no plate instance. The count, the full flag,
// the content list and the tagged objects have to change together, or the next item would land in
// the wrong slot.
void PlateController::EmptyPlate() {
  Level::deliveryQueueItems = 0;
  Level::deliveryQueueIsFull = false;
  Level::deliveryQueueItemsContent.clear();
  for (GameObject* item : SceneManager::Get().FindGameObjectsWithTag("deliveryQueueItem")) Runtime::Destroy(item);
}

Task PlateController::createDeliveryPackage() {
  while (canDeliverOrder && Level::deliveryQueueItems >= 1) {
    CafeInput::Follow(go());
    SetAlpha(0.5f);
    if (CafeInput::Release()) {
      if (releasedFrame_ == Time::frameCount()) co_return;  // another step took this release
      releasedFrame_ = Time::frameCount();
      const auto customers = SceneManager::Get().FindGameObjectsWithTag("customer");
      if (customers.empty()) {
        resetPosition();
        co_return;
      }
      if (CustomerController* served = CustomerController::WithinReach(&CustomerController::isCloseEnoughToDelivery)) {
        // A copy, so the customer's order does not depend on the shared list that EmptyPlate
        // clears right after.
        const std::vector<int> content = Level::deliveryQueueItemsContent;
        for (size_t i = 0; i < content.size(); ++i)
          Log::Info("Delivery Items ID " + std::to_string(i) + " = " + std::to_string(content[i]));
        ++deliveries;
        served->receiveOrder(content);
        // Has to come before resetPosition: with the count at 0, a plate served close to the bin
        // is not charged as trash.
        EmptyPlate();
      }
      resetPosition();
    }
    co_await NextFrame{};
  }
}

void PlateController::resetPosition() {
  auto* bin = trashbin ? trashbin->GetComponent<TrashBinController>() : nullptr;
  // Only a plate with something left on it pays for the bin.
  if (bin && bin->isCloseEnoughToTrashbin && Level::deliveryQueueItems > 0) {
    playSfx(trashSfx);
    // With the default loss of 15, 40 earned becomes 25 and the text reads "- 15". Nothing stops
    // the total from going below zero.
    Level::totalMoneyMade -= Level::globalTrashLoss;
    SpawnMoneyText(money3dText, bin->go().position() + Vec3{0, 0, -0.8f},
                   "- " + std::to_string(Level::globalTrashLoss));
    EmptyPlate();
  }
  Log::Info("Back to where we belong");
  go().setPosition(initialPosition);
  SetAlpha(1);
  // Also ends the drag loop, which tests this flag again on the next frame.
  canDeliverOrder = false;
  StartCoroutine(reactivate(), "reactivate");
}

Task PlateController::reactivate() {
  co_await WaitForSeconds{0.25};
  canDeliverOrder = true;
}

void PlateController::playSfx(const AudioClipRef& clip) { PlayOnOwnSource(go(), clip); }

}  // namespace velmo
