/*
 * Turns a press on this source into a new item in the player's hand. Update checks the pointer,
 * the two create methods decide whether an item may be made now, and MakeItem builds it and starts
 * the rest period. The class-wide itemIsInHand keeps the sources from handing out two items for
 * one press.
 */
#include "cafe/play/IngredientsController.h"

#include "cafe/play/CafeCommon.h"
#include "cafe/play/CafeInput.h"
#include "cafe/play/MainGameController.h"
#include "cafe/play/ProductMover.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/world/Collider.h"
#include "host/AdShow.h"

namespace velmo {

void IngredientsController::Describe(ClassBuilder<IngredientsController>& c) {
  c.VELMO_STATIC(itemIsInHand)
      .VELMO_FIELD(ingredientsArray)
      .VELMO_FIELD(factoryID)
      .VELMO_FIELD(needsProcess)
      .VELMO_MEMBER(delayTime)
      .VELMO_MEMBER(canCreate)
      .VELMO_FIELD(itemPick)
      .VELMO_MEMBER(handedOut);
}

void IngredientsController::Start() {
  itemIsInHand = false;
  delayTime = 1;
}

void IngredientsController::Update() { managePlayerDrag(); }

void IngredientsController::managePlayerDrag() {
  if (CafeInput::Press()) {
    RaycastHit hit;
    // Every source tests the same press, so the picked object must carry this one's name as well
    // as the tag.
    if (CafeInput::Pick(hit) && hit.gameObject->tag == "ingredient" && hit.gameObject->name == go().name &&
        !itemIsInHand) {
      AdShow::AdInGame();
      if (needsProcess) createRawIngredient();
      else createIngredient();
    }
  }
  if (CafeInput::Release()) itemIsInHand = false;
}

void IngredientsController::createIngredient() {
  // A ready item needs room on the plate, so a full queue refuses it; a raw item is bound for the
  // grill and skips that test.
  if (!canCreate || MainGameController::gameIsFinished || MainGameController::deliveryQueueIsFull) return;
  MakeItem(false);
}

void IngredientsController::createRawIngredient() {
  if (!canCreate || MainGameController::gameIsFinished) return;
  MakeItem(true);
}

GameObject* IngredientsController::MakeItem(bool raw) {
  // Numbers start at 1: with four templates, 1 to 4 are valid and 4 reads entry 3. This check
  // comes before any state changes, so a failed attempt costs no rest period.
  if (factoryID < 1 || factoryID > static_cast<int>(ingredientsArray.size()) ||
      !ingredientsArray[factoryID - 1].proto) {
    Log::Warn("IngredientsController on '" + go().Path() + "': no template for ingredient " +
              std::to_string(factoryID));
    return nullptr;
  }
  const GameObject& proto = *ingredientsArray[factoryID - 1].proto;
  canCreate = false;
  itemIsInHand = true;
  CafeInput::Claim();
  GameObject* item = Runtime::Instantiate(proto, go().position() + Vec3{0, 0, -1});
  item->setLocalEulerAngles({90, 180, 0});
  item->name = raw ? proto.name + "-RAW" : proto.name;
  item->tag = raw ? "rawIngredient" : "deliveryQueueItem";
  if (!raw)
    if (auto* c = item->GetComponent<MeshCollider>()) c->setEnabled(false);
  if (auto* m = item->GetComponent<ProductMover>()) {
    m->factoryID = factoryID;
    m->needsProcess = raw;
  }
  // Replaces the template's own scale, so every item comes out the same size.
  item->setLocalScale({0.17f, 0.01f, 0.135f});
  ++handedOut;
  playSfx(itemPick);
  StartCoroutine(reactivate(), "reactivate");
  return item;
}

Task IngredientsController::reactivate() {
  co_await WaitForSeconds{delayTime};
  canCreate = true;
}

void IngredientsController::playSfx(const AudioClipRef& clip) { PlayOnOwnSource(go(), clip); }

}  // namespace velmo
