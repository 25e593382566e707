/*
 * Hands out candies and keeps their count. A press in Update either creates a candy, which marks
 * the hand as full and tells customers to measure their distance, or asks for a video; LateUpdate
 * then redraws the count, icon and button. The candy itself lowers availableCandy when a customer
 * takes it, so this class only resets the count and adds to it.
 */
#include "cafe/play/CandyController.h"

#include "cafe/play/CafeCommon.h"
#include "cafe/play/CafeInput.h"
#include "cafe/play/IngredientsController.h"
#include "cafe/play/MainGameController.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/world/Collider.h"
#include "engine/world/Renderer.h"
#include "engine/world/TextMesh.h"
#include "host/AdShow.h"
#include "host/ClientIdeSystem.h"

namespace velmo {

void CandyController::Describe(ClassBuilder<CandyController>& c) {
  c.VELMO_STATIC(canDeliverCandy)
      .VELMO_STATIC(availableCandy)
      .VELMO_FIELD(candyGO)
      .VELMO_FIELD(ingameCandyIcon)
      .VELMO_FIELD(availableCandyText)
      .VELMO_FIELD(buyMoreCandyBtn)
      .VELMO_FIELD(delayTime)
      .VELMO_MEMBER(canCreate)
      .VELMO_MEMBER(canBuyCandy)
      .VELMO_FIELD(itemPick)
      .VELMO_FIELD(checkout)
      .VELMO_MEMBER(videosAsked)
      .VELMO_OP(askCandyVideo);
}

using Hand = IngredientsController;

void CandyController::Start() {
  // The two class-wide values outlive a scene, so each level has to reset them here.
  canDeliverCandy = false;
  canCreate = true;
  canBuyCandy = false;
  availableCandy = kCandiesPerLevel;
  // Start runs after every object of the scene was set up, the level controller's Init included.
  if (!MainGameController::canUseCandy) go().SetActive(false);
}

void CandyController::Update() { managePlayerDrag(); }

// After every object's frame, so a candy used this frame is already counted: the button then shows
// from the next frame.
void CandyController::LateUpdate() { updateAvailableCandies(); }

void CandyController::managePlayerDrag() {
  if (!CafeInput::Press()) return;
  RaycastHit hit;
  if (!CafeInput::Pick(hit)) return;
  if (hit.gameObject->tag == "candy" && !Hand::itemIsInHand && availableCandy > 0) createCandy();
  else if (hit.gameObject->tag == "buyMoreCandy") askCandyVideo();
}

void CandyController::updateAvailableCandies() {
  if (GameObject* t = availableCandyText.get())
    if (auto* text = t->GetComponent<TextMesh>()) text->setText("x" + std::to_string(availableCandy));
  if (GameObject* b = buyMoreCandyBtn.get()) b->SetActive(canBuyCandy);
  if (GameObject* icon = ingameCandyIcon.get())
    if (Renderer* r = icon->GetComponent<Renderer>()) r->setAlpha(availableCandy <= 0 ? 0.5f : 1);
  // Set after the button was switched, so the button follows the count one frame late, while the
  // icon fades at once.
  canBuyCandy = availableCandy <= 0;
}

void CandyController::askCandyVideo() {
  ++videosAsked;
  // The answer can come after the scene and this jar are gone, so the callback holds a handle
  // instead of `this`. The count is class-wide and grows either way; only the sound needs a living
  // jar.
  Handle<GameObject> jar(gameObject());
  ClientIdeSystem::Control("ADShowVideo", std::string("buy"), true, BoolCallback([jar](bool watched) {
                             if (!watched) {
                               AdShow::AdAlert("奖励获取失败", "Watch videos to earn rewards");
                               return;
                             }
                             AdShow::AdAlert("解锁成功", " Unlocked for successfully");
                             Log::Info("Bought 5 candy!");
                             availableCandy += kCandiesPerVideo;
                             if (GameObject* j = jar.get())
                               if (auto* c = j->GetComponent<CandyController>()) c->playSfx(c->checkout);
                           }));
}

void CandyController::createCandy() {
  // A moving touch reports a press in frame after frame, so the pause set below keeps one gesture
  // from handing out a row of candies.
  if (!canCreate || MainGameController::gameIsFinished) return;
  if (!candyGO.proto) {
    Log::Warn("CandyController on '" + go().Path() + "': candyGO is not set; no candy is handed out");
    return;
  }
  GameObject* candy = Runtime::Instantiate(*candyGO.proto, go().position() + Vec3{0, 0, -1});
  if (!candy) return;
  candy->setLocalEulerAngles({180, 180, 0});
  candy->name = "DeliveryCandy";
  // Customers look the candy up by this tag, and only while canDeliverCandy is true; both are
  // needed for a delivery.
  candy->tag = "deliveryCandy";
  canDeliverCandy = true;
  // With its collider on, the carried candy could itself be what a Pick under the pointer hits.
  if (auto* c = candy->GetComponent<BoxCollider>()) c->setEnabled(false);
  candy->setLocalScale({1.3f, 1.3f, 0.001f});
  playSfx(itemPick);
  canCreate = false;
  Hand::itemIsInHand = true;
  // In tap-to-carry mode this turns the click into a carry. Without it the next frame would report
  // a release and the candy would be dropped at once.
  CafeInput::Claim();
  StartCoroutine(reactivate(), "reactivate");
}

Task CandyController::reactivate() {
  co_await WaitForSeconds{delayTime};
  canCreate = true;
}

void CandyController::playSfx(const AudioClipRef& clip) { PlayOnOwnSource(go(), clip); }

}  // namespace velmo
