/*
 * Moves one side request from the hand to a customer, by way of the coffee maker if it needs
 * processing. An item that needs none is settled at its first release. A raw one is put into the
 * maker, waits there through processRawSideReq and is then dragged out by
 * followInputTimeIndependent. A null target marks a processed item that is ready or on its way to
 * a customer, and MakerFreed must run whenever such an item leaves for good, or the maker would
 * stay occupied.
 */
#include "cafe/play/SideRequestMover.h"

#include "cafe/play/CafeCommon.h"
#include "cafe/play/CafeInput.h"
#include "cafe/play/CoffeeMakerController.h"
#include "cafe/play/CustomerController.h"
#include "cafe/play/IngredientsController.h"
#include "cafe/play/SideRequestsController.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace velmo {

void SideRequestMover::Describe(ClassBuilder<SideRequestMover>& c) {
  c.VELMO_MEMBER(sideReqID)
      .VELMO_MEMBER(needsProcess)
      .VELMO_MEMBER(processFlag)
      .VELMO_MEMBER(isProcessing)
      .VELMO_MEMBER(isProcessed)
      .VELMO_MEMBER(isFinished)
      .VELMO_MEMBER(canGetDragged)
      .VELMO_FIELD(beforeAfterMat)
      .VELMO_MEMBER(processorMachine)
      .VELMO_MEMBER(target)
      .VELMO_MEMBER(minDeliveryDistance)
      .VELMO_MEMBER(myDistance)
      .VELMO_OP(setMaterial);
}

namespace {
using Hand = IngredientsController;
using Sources = SideRequestsController;
// Offsets from the maker: the first for a raw item put in, the second for a processed one that
// comes back after a missed drop.
constexpr Vec3 kFirstPlace{0.15f, -0.45f, -0.1f};
constexpr Vec3 kSecondPlace{0.35f, -0.35f, -0.1f};

CoffeeMakerController* MakerOf(const Handle<GameObject>& g) {
  return g ? g->GetComponent<CoffeeMakerController>() : nullptr;
}
void White(GameObject* g) {
  if (g)
    if (Renderer* r = g->GetComponent<Renderer>()) r->setColor({1, 1, 1, 1});
}
}  // namespace

void SideRequestMover::Awake() {
  isFinished = false;
  canGetDragged = true;
  minDeliveryDistance = 1;
  processorMachine = SceneManager::Get().FindWithTag("coffeeMaker");
  target = processorMachine;
}

void SideRequestMover::Update() {
  if (CafeInput::Hold() && canGetDragged) followInputPosition();
  if (CafeInput::Release() && !isFinished) {
    if (!needsProcess) {
      canGetDragged = false;
      Sources::canDeliverSideRequest = false;
      checkCorrectPlacement();
      // checkCorrectPlacement has destroyed the item, delivered or not, so Update stops here.
      return;
    }
    // True only until the item enters the maker; later releases belong to the drag coroutine.
    if (!processFlag) {
      canGetDragged = false;
      checkCorrectPlacementOnProcessor();
      if (!gameObject() || go().pendingDestroy()) return;
    }
  }
  if (!needsProcess) return;
  if (isProcessed && !Hand::itemIsInHand) manageSecondDrag();
  // target is null from the end of processing until a missed drop sets it back to the maker, so
  // there is nothing to tint in between.
  if (target && (!processFlag || isProcessed)) changeTargetsColor(target.get());
}

void SideRequestMover::followInputPosition() { CafeInput::Follow(go()); }

// One try only: the item is destroyed whether or not a customer was in reach.
void SideRequestMover::checkCorrectPlacement() {
  isFinished = true;
  if (CustomerController* c = CustomerController::WithinReach(&CustomerController::isCloseEnoughToSideRequest))
    c->receiveSideRequest(sideReqID);
  Runtime::Destroy(gameObject());
}

void SideRequestMover::changeTargetsColor(GameObject* to) {
  if (!to || !Hand::itemIsInHand) return;
  myDistance = CafeDistance(*to, go());
  if (Renderer* r = to->GetComponent<Renderer>())
    r->setColor(myDistance < minDeliveryDistance ? Color{0.5f, 0.5f, 0.5f, 1} : Color{1, 1, 1, 1});
}

void SideRequestMover::IntoMaker(Vec3 offset) {
  GameObject* m = processorMachine.get();
  if (!m) return;
  go().SetParent(m, true);
  go().setPosition(m->position() + offset);
}

void SideRequestMover::checkCorrectPlacementOnProcessor() {
  CoffeeMakerController* maker = MakerOf(processorMachine);
  GameObject* m = processorMachine.get();
  if (!maker) {
    Log::Warn(go().name + ": no coffee maker (tag \"coffeeMaker\") to put it in; it is thrown away");
    Runtime::Destroy(gameObject());
    return;
  }
  // An occupied maker costs the player the new item even if it was dropped far away.
  if (!maker->isEmpty) {
    White(m);
    Runtime::Destroy(gameObject());
    return;
  }
  isFinished = true;
  White(m);
  if (CafeDistance(*m, go()) < 1) {
    IntoMaker(kFirstPlace);
    // Read after IntoMaker, because the local scale is relative to the new parent. Each axis
    // shrinks to two thirds, so 0.9 becomes 0.6, and the item keeps that size when it is dragged
    // out.
    const Vec3 s = go().localScale();
    go().setLocalScale({s.x / 1.5f, s.y / 1.5f, s.z / 1.5f});
    StartCoroutine(processRawSideReq(), "processRawSideReq");
  } else {
    Runtime::Destroy(gameObject());
  }
}

void SideRequestMover::setMaterial(int index) {
  if (index < 0 || index >= static_cast<int>(beforeAfterMat.size())) return;
  if (Renderer* r = go().GetComponent<Renderer>()) r->setMaterial(beforeAfterMat[index]);
}

Task SideRequestMover::processRawSideReq() {
  processFlag = true;
  isProcessed = false;
  isProcessing = true;
  // Taken once, so changing the shared timer does not affect an item already in the maker.
  const float processTime = CoffeeMakerController::processTimer;
  if (CoffeeMakerController* maker = MakerOf(processorMachine)) {
    maker->isOn = true;
    maker->isEmpty = false;
    maker->playSfx();
  }
  // Summed in double with slack for the float frame time, so 5 s at 50 fps are exactly 250 frames.
  for (double t = 0; t < 1 - 1e-6;) {
    t += Time::deltaTime() / processTime;
    co_await NextFrame{};
  }
  isProcessed = true;
  isProcessing = false;
  go().tag = "sideRequest";  // the name keeps its "-RAW": no source answers to it
  // Only isOn is cleared. isEmpty stays false while the finished item waits, which keeps a second
  // raw item out.
  if (CoffeeMakerController* maker = MakerOf(processorMachine)) maker->isOn = false;
  setMaterial(1);
  target = nullptr;
}

void SideRequestMover::manageSecondDrag() {
  if (!CafeInput::Press()) return;
  RaycastHit hit;
  // The tag test rejects items that are still raw, as processRawSideReq sets "sideRequest" only at
  // the end.
  if (!CafeInput::Pick(hit) || hit.gameObject->tag != "sideRequest" || hit.gameObject->name != go().name) return;
  Hand::itemIsInHand = true;
  CafeInput::Claim();
  target = nullptr;
  StartCoroutine(followInputTimeIndependent(), "followInputTimeIndependent");
}

// Called when the item is served and when it is thrown away for lack of customers, but not after a
// missed drop, where the item returns to the maker and still fills it.
void SideRequestMover::MakerFreed() {
  if (CoffeeMakerController* maker = MakerOf(processorMachine)) maker->isEmpty = true;
  White(processorMachine.get());
  Sources::canDeliverSideRequest = false;
}

Task SideRequestMover::followInputTimeIndependent() {
  // The null target keeps the drag alive until its release is handled, even if the hand is already
  // reported empty.
  while (Hand::itemIsInHand || !target) {
    // Tag and flag are set again each frame, so they hold for the whole drag; a missed drop below
    // takes both back.
    go().tag = "deliverySideRequest";
    Sources::canDeliverSideRequest = true;
    followInputPosition();
    if (CafeInput::Release()) {
      // With no customer in the scene the item is discarded instead of going back to the maker.
      if (SceneManager::Get().FindGameObjectsWithTag("customer").empty()) {
        MakerFreed();
        Runtime::Destroy(gameObject());
        co_return;
      }
      if (CustomerController* c = CustomerController::WithinReach(&CustomerController::isCloseEnoughToSideRequest)) {
        c->receiveSideRequest(sideReqID);
        MakerFreed();
        Runtime::Destroy(gameObject(), 0.05);
        co_return;
      }
      go().tag = "sideRequest";
      Sources::canDeliverSideRequest = false;
      // A target that is no longer null lets the loop end when the hand is empty. The restored tag
      // allows another press to pick the item up.
      target = processorMachine;
      IntoMaker(kSecondPlace);
    }
    co_await NextFrame{};
  }
}

}  // namespace velmo
