// One cafe customer (a copy of a customer template): it draws its order when it is created, walks in
// along x to its seat, shows a request bubble with the product and its ingredients and a patience bar,
// and waits to be served by the plate (or a side request, or a candy). Served in full it pays the price,
// a tip of the patience left and the shop bonus, and walks out; a wrong item or running out of patience
// sends it away unpaid. Its seat is freed when it has walked off the screen.
// - Once it pays or starts leaving it takes nothing more: it stops measuring its distance to the plate,
//   the drinks and the candies, and WithinReach passes it over.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Refs.h"
#include "engine/world/Renderer.h"

namespace velmo {

class CustomerController : public Behaviour {
  VELMO_CLASS(CustomerController)
 public:
  // --- order
  int customerNeeds = 0;  // index into availableProducts; 0 in the template: drawn at set-up
  int customerSideReq = -1;
  bool isOnlyAskingForDrink = false;
  int productIngredients = 0;
  std::vector<int> productIngredientsIDs;
  // --- progress
  bool mainOrderIsFulfilled = false, sideRequestIsFulfilled = false, isOnSeat = false, isLeaving = false;
  // --- patience (seconds)
  float customerPatience = 30;
  float currentCustomerPatience = 0;
  float creationTime = 0;
  bool patienceBarSliderFlag = false;
  Handle<GameObject> patienceBarFG, patienceBarBG;
  // --- mood: 0 calm, 1 impatient, 2 paid, 3 wrong order
  std::vector<Material> customerMoods;
  int moodIndex = 0;
  // --- walking
  float speed = 3;
  float timeVariance = 0;
  Vec3 startingPosition{};
  Vec3 destination{};
  int mySeat = 0;
  // --- pictures
  Handle<GameObject> requestBubble, positionDummy;
  std::vector<Handle<GameObject>> helperIngredientDummies;
  bool showProductIngredientHelpers = true;
  Handle<GameObject> productImage, sideReq;
  std::vector<Handle<GameObject>> helperIngredients;
  // --- catalogues
  std::vector<TemplateRef> availableProducts, availableIngredients, availableSideReqs;
  // --- serving
  bool isCloseEnoughToDelivery = false, isCloseEnoughToCandy = false, isCloseEnoughToSideRequest = false;
  float distanceToDelivery = 0, frameDistanceToDelivery = 0, distanceToCandy = 0, distanceToSideRequest = 0,
        frameDistanceToSideRequest = 0;
  Handle<GameObject> gameController, deliveryPlate, deliveryCandy, deliverySideRequest;
  std::string customerName;
  TemplateRef money3dText;
  AudioClipRef orderIsOkSfx, orderIsNotOkSfx, receivedSomethingGoodSfx;

  void Awake() override;  // set-up, while the customer is being created
  void Update() override;
  void LateUpdate() override;

  void receiveOrder(const std::vector<int>& items);
  void receiveSideRequest(int n);
  void receiveCandy();
  void fillCustomerPatience();
  void settle();
  void orderIsCorrect();
  void OrderIsIncorrect();
  void updateCustomerMood();
  // customerPatience with the hub's "more patience" assist: the seconds this customer waits.
  float Patience() const;
  void checkDistanceToDelivery();
  void checkDistanceToCandy();
  void checkDistanceToSideRequest();
  void playSfx(const AudioClipRef& clip);
  // The customer a released plate, drink or candy goes to: the last one found by the tag "customer"
  // with that closeness flag set that is not leaving; null when there is none.
  static CustomerController* WithinReach(bool CustomerController::*closeness);
  void leaveNow();  // starts the leave step (bindable)
  Task leave();
  Task goToSeat();
  Task patienceBar();
  Task animate(float time, GameObject* obj, float in, float out);

 private:
  void DrawOrder();
  void MakePictures();
  void Tint(bool close);
  int PriceOfOrder() const;
};

}  // namespace velmo
