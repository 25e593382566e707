/*
 * Carries one ingredient from the hand to the plate, the grill or the bin. Update handles the
 * first release: a ready item goes to checkCorrectPlacement, a raw one to
 * checkCorrectPlacementOnProcessor, which starts processRawIngredient. Once that has cooked the
 * item, a new press starts a second drag, to the plate or, if it burned, to the bin. target says
 * where the item is meant to go and also keeps the drag coroutines alive, and the tag tells
 * cooked, burned and plated items apart. The grill's flags must follow each step, because isEmpty
 * decides whether the next raw item is accepted.
 */
#include "cafe/play/ProductMover.h"

#include "cafe/play/CafeCommon.h"
#include "cafe/play/CafeInput.h"
#include "cafe/play/GrillController.h"
#include "cafe/play/IngredientsController.h"
#include "cafe/play/MainGameController.h"
#include "cafe/play/TrashBinController.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/world/Collider.h"

namespace velmo {

void ProductMover::Describe(ClassBuilder<ProductMover>& c) {
  c.VELMO_MEMBER(factoryID)
      .VELMO_MEMBER(needsProcess)
      .VELMO_MEMBER(processFlag)
      .VELMO_MEMBER(isProcessing)
      .VELMO_MEMBER(isProcessed)
      .VELMO_MEMBER(isOverburned)
      .VELMO_MEMBER(isFinished)
      .VELMO_MEMBER(canGetDragged)
      .VELMO_FIELD(beforeAfterMat)
      .VELMO_MEMBER(target)
      .VELMO_MEMBER(serverPlate)
      .VELMO_MEMBER(grill)
      .VELMO_MEMBER(trashBin)
      .VELMO_MEMBER(minDeliveryDistance)
      .VELMO_FIELD(money3dText)
      .VELMO_MEMBER(myDistance);
}

namespace {
using Level = MainGameController;
using Hand = IngredientsController;
constexpr Vec3 kOnGrill{0, 0.75f, -0.1f};

// Stacks items upward and toward negative z: item 0 sits at (0, 0, -0.1) from the plate, item 2 at
// (0, 0.7, -0.5).
Vec3 PlateSlot(const GameObject& plate, int n) { return plate.position() + Vec3{0, n * 0.35f, -(n * 0.2f + 0.1f)}; }
GrillController* GrillOf(const Handle<GameObject>& g) { return g ? g->GetComponent<GrillController>() : nullptr; }
void White(GameObject* g) {
  if (g)
    if (Renderer* r = g->GetComponent<Renderer>()) r->setColor({1, 1, 1, 1});
}
}  // namespace

void ProductMover::Start() {
  processFlag = isProcessing = isProcessed = isOverburned = isFinished = false;
  canGetDragged = true;
  minDeliveryDistance = 1;
  SceneManager& sm = SceneManager::Get();
  serverPlate = sm.FindWithTag("serverPlate");
  grill = sm.FindWithTag("grill");
  trashBin = sm.FindWithTag("trashbin");
  target = needsProcess ? grill : serverPlate;
}

void ProductMover::Update() {
  if (CafeInput::Hold() && canGetDragged) followInputPosition();
  if (CafeInput::Release() && !isFinished) {
    // Ends the first drag for good. Later moves come from the coroutines, so a cooking item does
    // not jump to the pointer on the next hold.
    canGetDragged = false;
    if (needsProcess) checkCorrectPlacementOnProcessor();
    else checkCorrectPlacement();
    // Either check may have destroyed this object, so nothing below may touch it.
    if (!gameObject() || go().pendingDestroy()) return;
  }
  // A full plate blocks both drags here, the one to the bin as well, and so does anything already
  // in the hand.
  if (needsProcess && isProcessed && !Level::deliveryQueueIsFull && !Hand::itemIsInHand) {
    if (!isOverburned) manageSecondDrag();
    else manageDiscard();
  }
  // Tints the target before cooking starts and again while a cooked item is bound for the plate,
  // but not during cooking.
  if (!processFlag || (isProcessed && target.get() == serverPlate.get())) changeTargetsColor(target.get());
}

void ProductMover::followInputPosition() { CafeInput::Follow(go()); }

void ProductMover::changeTargetsColor(GameObject* to) {
  if (!to || !Hand::itemIsInHand) return;
  myDistance = CafeDistance(*to, go());
  if (Renderer* r = to->GetComponent<Renderer>())
    r->setColor(myDistance < minDeliveryDistance ? Color{0.5f, 0.5f, 0.5f, 1} : Color{1, 1, 1, 1});
}

// The plate must exist; both callers check it first. The slot uses the count before it goes up, so
// the first item gets slot 0, and the content list keeps the order of landing, which is the order
// a recipe is given in. Disabling the component stops Update, so a landed item ignores later
// releases.
void ProductMover::PutOnPlate() {
  GameObject* plate = serverPlate.get();
  go().SetParent(plate, true);
  go().setPosition(PlateSlot(*plate, Level::deliveryQueueItems));
  ++Level::deliveryQueueItems;
  Level::deliveryQueueItemsContent.push_back(factoryID);
  White(plate);
  setEnabled(false);
}

void ProductMover::checkCorrectPlacement() {
  GameObject* plate = serverPlate.get();
  isFinished = true;
  if (plate && CafeDistance(*plate, go()) < 1) {
    PutOnPlate();
  } else {
    White(plate);  // the tint was for this item
    Runtime::Destroy(gameObject());
  }
}

void ProductMover::BackOnGrill() {
  GameObject* g = grill.get();
  if (!g) return;
  go().SetParent(g, true);
  go().setPosition(g->position() + kOnGrill);
}

void ProductMover::checkCorrectPlacementOnProcessor() {
  GrillController* gc = GrillOf(grill);
  GameObject* g = grill.get();
  isFinished = true;
  // An occupied grill destroys the raw item wherever it was dropped; distance counts only when the
  // grill is free.
  if (!gc || !gc->isEmpty) {
    White(g);
    Runtime::Destroy(gameObject());
    return;
  }
  if (CafeDistance(*g, go()) < 1) {
    BackOnGrill();
    White(g);
    StartCoroutine(processRawIngredient(), "processRawIngredient");
  } else {
    White(g);
    Runtime::Destroy(gameObject());
  }
}

void ProductMover::ShowMaterial(int index) {
  // An item with too few materials keeps its present look. Only the upper bound is tested, so
  // callers must not pass a negative index.
  if (index >= static_cast<int>(beforeAfterMat.size())) return;
  if (Renderer* r = go().GetComponent<Renderer>()) r->setMaterial(beforeAfterMat[index]);
}

Task ProductMover::processRawIngredient() {
  processFlag = true;
  isProcessed = false;
  isOverburned = false;
  isProcessing = true;
  // Read once at the start, so a later change to the grill's timers affects only items put on
  // afterwards.
  const float cookTime = GrillController::grillTimer, warmTime = GrillController::grillKeepWarmTimer;
  if (GrillController* gc = GrillOf(grill)) {
    gc->isOn = true;
    gc->isEmpty = false;
    gc->playSfx(gc->frySfx);
  }
  // Summed in double with slack for the float frame time, so 3 s at 50 fps are exactly 150 frames.
  for (double t = 0; t < 1 - 1e-6;) {
    t += Time::deltaTime() / cookTime;
    co_await NextFrame{};
  }
  isProcessing = false;
  isProcessed = true;
  isOverburned = false;
  if (GrillController* gc = GrillOf(grill)) {
    gc->isWarm = true;
    gc->playSfx(gc->readySfx);
  }
  go().tag = "ingredient";
  // Drops the last four characters, so a name like "X-RAW" becomes "X". Shorter names stay as they
  // are.
  if (go().name.size() >= 4) go().name.resize(go().name.size() - 4);
  ShowMaterial(1);
  target = serverPlate;
  // The burn clock stands while anything is carried and runs on after the item went to the plate.
  // The burn is decided a frame after the clock completes: an item picked up in that frame saves it.
  for (double v = 0; v < 1 - 1e-6;) {
    if (!Hand::itemIsInHand) v += Time::deltaTime() / warmTime;
    Log::Info("Time to OverBurn: " + std::to_string(1 - v));
    co_await NextFrame{};
  }
  // The plate tag is set by followInputTimeIndependent. Without this test an item already served
  // onto the plate would turn burned there and mark the freed grill as occupied.
  if (go().tag == "deliveryQueueItem" || Hand::itemIsInHand) co_return;
  isProcessing = false;
  isProcessed = true;
  isOverburned = true;
  ShowMaterial(2);
  if (GrillController* gc = GrillOf(grill)) {
    gc->playSfx(gc->overburnSfx);
    gc->isEmpty = false;
    gc->isWarm = false;
    gc->isOn = true;
    gc->isOverburned = true;
  }
  go().tag = "overburnedIngredient";
  target = trashBin;
}

void ProductMover::manageSecondDrag() {
  if (!CafeInput::Press()) return;
  RaycastHit hit;
  if (!CafeInput::Pick(hit) || hit.gameObject->tag != "ingredient" || hit.gameObject->name != go().name) return;
  Hand::itemIsInHand = true;
  CafeInput::Claim();
  target = serverPlate;
  StartCoroutine(followInputTimeIndependent(), "followInputTimeIndependent");
}

Task ProductMover::followInputTimeIndependent() {
  // The second condition keeps the drag going until its release has been handled here, even if
  // itemIsInHand turns false first. After a miss target is the grill, so the loop ends once the
  // hand is empty.
  while (Hand::itemIsInHand || target.get() == serverPlate.get()) {
    followInputPosition();
    if (CafeInput::Release()) {
      GameObject* plate = serverPlate.get();
      if (plate && CafeDistance(*plate, go()) <= 1) {
        Log::Info("Landed on Plate in: " + std::to_string(Time::time()));
        if (GrillController* gc = GrillOf(grill)) {
          // The grill becomes free only now. An item dropped elsewhere goes back to it, so its
          // place must stay reserved during the drag.
          gc->isEmpty = true;
          gc->isWarm = false;
          gc->isOn = false;
        }
        // EmptyPlate finds items by this tag, and the burn clock of this item reads it to stop
        // without burning.
        go().tag = "deliveryQueueItem";
        if (auto* c = go().GetComponent<MeshCollider>()) c->setEnabled(false);
        PutOnPlate();
        co_return;
      }
      target = grill;
      BackOnGrill();
    }
    co_await NextFrame{};
  }
}

void ProductMover::manageDiscard() {
  if (!CafeInput::Press()) return;
  RaycastHit hit;
  if (!CafeInput::Pick(hit) || hit.gameObject->tag != "overburnedIngredient" || hit.gameObject->name != go().name)
    return;
  Hand::itemIsInHand = true;
  CafeInput::Claim();
  target = trashBin;
  StartCoroutine(discardIngredient(), "discardIngredient");
}

Task ProductMover::discardIngredient() {
  while (Hand::itemIsInHand || target.get() == trashBin.get()) {
    followInputPosition();
    GameObject* bin = trashBin.get();
    auto* tc = bin ? bin->GetComponent<TrashBinController>() : nullptr;
    // With no bin the distance is infinite, so a release returns the item to the grill, and bin is
    // known to exist wherever d <= 1 holds.
    const float d = bin ? CafeDistance(*bin, go()) : INFINITY;
    if (tc) tc->updateDoorState(d <= 1);
    if (CafeInput::Release()) {
      if (d <= 1) {
        if (tc) tc->playSfx(tc->deleteSfx);
        Level::totalMoneyMade -= Level::globalTrashLoss;
        SpawnMoneyText(money3dText, bin->position() + Vec3{0, 0, -0.8f}, "- " + std::to_string(Level::globalTrashLoss));
        // Clears the burned state along with the rest, so the grill can take a raw item again.
        // Until this point a burned item blocks it.
        if (GrillController* gc = GrillOf(grill)) {
          gc->isEmpty = true;
          gc->isWarm = gc->isOn = gc->isOverburned = false;
        }
        Runtime::Destroy(gameObject());
        co_return;
      }
      // Ends the loop once the hand is empty; the item keeps its burned tag, so a new press can
      // pick it up again.
      target = grill;
      BackOnGrill();
    }
    co_await NextFrame{};
  }
}

}  // namespace velmo
