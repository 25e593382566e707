/*
 * Plays one customer's visit from walk-in to exit. Awake draws the order, builds its pictures and
 * starts the walk; on the seat, patience drains in a coroutine while LateUpdate measures how near
 * the carried plate, candy or drink is. A dropped candy finds its customer through WithinReach,
 * and the receive methods refill patience, mark parts of the order fulfilled or end the visit. A
 * complete order leads to settle, which pays; settle, a wrong delivery and spent patience all meet
 * in leave, which sets isLeaving, walks the customer off and frees the seat.
 */
#include "cafe/play/CustomerController.h"

#include <cmath>
#include <sstream>

#include "cafe/play/CafeCommon.h"
#include "cafe/play/CandyController.h"
#include "cafe/play/MainGameController.h"
#include "cafe/play/PlateController.h"
#include "cafe/play/ProductManager.h"
#include "cafe/play/ProductMover.h"
#include "cafe/play/SideRequestMover.h"
#include "cafe/play/SideRequestsController.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "hub/Assists.h"

namespace velmo {

void CustomerController::Describe(ClassBuilder<CustomerController>& c) {
  c.VELMO_FIELD(customerNeeds)
      .VELMO_MEMBER(customerSideReq)
      .VELMO_MEMBER(isOnlyAskingForDrink)
      .VELMO_MEMBER(productIngredients)
      .VELMO_MEMBER(productIngredientsIDs)
      .VELMO_MEMBER(mainOrderIsFulfilled)
      .VELMO_MEMBER(sideRequestIsFulfilled)
      .VELMO_MEMBER(isOnSeat)
      .VELMO_MEMBER(isLeaving)
      .VELMO_FIELD(customerPatience)
      .VELMO_MEMBER(currentCustomerPatience)
      .VELMO_MEMBER(creationTime)
      .VELMO_MEMBER(patienceBarSliderFlag)
      .VELMO_FIELD(patienceBarFG)
      .VELMO_FIELD(patienceBarBG)
      .VELMO_FIELD(customerMoods)
      .VELMO_MEMBER(moodIndex)
      .VELMO_FIELD(speed)
      .VELMO_MEMBER(timeVariance)
      .VELMO_MEMBER(startingPosition)
      .VELMO_MEMBER(destination)
      .VELMO_MEMBER(mySeat)
      .VELMO_FIELD(requestBubble)
      .VELMO_FIELD(positionDummy)
      .VELMO_FIELD(helperIngredientDummies)
      .VELMO_FIELD(showProductIngredientHelpers)
      .VELMO_MEMBER(productImage)
      .VELMO_MEMBER(sideReq)
      .VELMO_MEMBER(helperIngredients)
      .VELMO_FIELD(availableProducts)
      .VELMO_FIELD(availableIngredients)
      .VELMO_FIELD(availableSideReqs)
      .VELMO_MEMBER(isCloseEnoughToDelivery)
      .VELMO_MEMBER(isCloseEnoughToCandy)
      .VELMO_MEMBER(isCloseEnoughToSideRequest)
      .VELMO_MEMBER(distanceToDelivery)
      .VELMO_MEMBER(frameDistanceToDelivery)
      .VELMO_MEMBER(distanceToCandy)
      .VELMO_MEMBER(distanceToSideRequest)
      .VELMO_MEMBER(frameDistanceToSideRequest)
      .VELMO_MEMBER(gameController)
      .VELMO_MEMBER(deliveryPlate)
      .VELMO_MEMBER(deliveryCandy)
      .VELMO_MEMBER(deliverySideRequest)
      .VELMO_MEMBER(customerName)
      .VELMO_FIELD(money3dText)
      .VELMO_FIELD(orderIsOkSfx)
      .VELMO_FIELD(orderIsNotOkSfx)
      .VELMO_FIELD(receivedSomethingGoodSfx)
      .VELMO_OP(receiveSideRequest)
      .VELMO_OP(receiveCandy)
      .VELMO_OP(fillCustomerPatience)
      .VELMO_OP(settle)
      .VELMO_OP(orderIsCorrect)
      .VELMO_OP(OrderIsIncorrect)
      .VELMO_OP(leaveNow);
}

namespace {
// Stream output drops trailing zeros: 30 reads "30", where std::to_string would give "30.000000".
std::string ShortNumber(float v) {
  std::ostringstream o;
  o << v;
  return o.str();
}
void Show(const Handle<GameObject>& g, bool on) {
  if (GameObject* o = g.get()) o->SetActive(on);
}
// Hides only the drawing; the object stays active, unlike with Show.
void RendererOn(GameObject* g, bool on) {
  if (!g) return;
  if (Renderer* r = g->GetComponent<Renderer>()) r->setEnabled(on);
}
}  // namespace

void CustomerController::Awake() {
  Show(requestBubble, false);
  Show(patienceBarFG, false);
  Show(patienceBarBG, false);
  mainOrderIsFulfilled = sideRequestIsFulfilled = isOnSeat = isLeaving = false;
  isCloseEnoughToDelivery = isCloseEnoughToCandy = isCloseEnoughToSideRequest = false;
  moodIndex = 0;
  customerSideReq = -1;
  currentCustomerPatience = Patience();
  // The clock for the tip starts here, so the walk to the seat already costs tip, while patience
  // drains only once the customer sits.
  creationTime = static_cast<float>(Time::time());
  startingPosition = go().position();
  gameController = SceneManager::Get().FindWithTag("GameController");
  deliveryPlate = SceneManager::Get().FindWithTag("serverPlate");

  customerName = "Customer_" + std::to_string(Random::Int(100, 9999));
  go().name = customerName;
  // The order must be drawn before the pictures: MakePictures reads customerNeeds, customerSideReq
  // and the ingredient list that DrawOrder fills. The name is set earlier because both use it in
  // their messages.
  DrawOrder();
  MakePictures();
  StartCoroutine(goToSeat(), "goToSeat");
}

void CustomerController::DrawOrder() {
  const int products = static_cast<int>(availableProducts.size());
  // 0 counts as "not chosen" and is replaced by a draw; any other value set beforehand is kept and
  // only checked against the range below.
  if (customerNeeds == 0) {
    Store& store = Store::Get();
    if (store.GetString("gameMode") == "CAREER") {
      const int offered = store.GetInt("availableProducts");
      if (offered > 0) {
        const int i = Random::Int(0, offered - 1);
        // Stored product numbers start at 1 and the list index at 0, so a stored 4 orders
        // availableProducts[3].
        customerNeeds = store.GetInt("careerProduct_" + std::to_string(i)) - 1;
      } else {
        Log::Warn(customerName + ": the career level offers no products (\"availableProducts\" is " +
                  std::to_string(offered) + "); drawing from every product");
        customerNeeds = products > 0 ? Random::Int(0, products - 1) : 0;
      }
    } else if (products > 0) {
      customerNeeds = Random::Int(0, products - 1);
    }
  }
  // The lookups further down index availableProducts with customerNeeds after checking only that
  // the list is not empty, so the index has to be forced into range here.
  if (products > 0 && (customerNeeds < 0 || customerNeeds >= products)) {
    Log::Warn(customerName + ": product " + std::to_string(customerNeeds + 1) + " does not exist; ordering product 1");
    customerNeeds = 0;
  }

  const int sides = static_cast<int>(availableSideReqs.size());
  if (Random::Value() > 0.3f && sides > 0) customerSideReq = Random::Int(0, sides - 1);
  // A second, independent draw that overrides the first. With even draws from 0 to 1, 25% want
  // only a drink, 0.75 * 0.7 = 52.5% want a product and a drink, and 22.5% want only the product.
  // Without side requests in the list everyone wants just a product.
  if (Random::Value() > 0.75f && sides > 0) {
    // Counting the main order as done from the start lets LateUpdate settle as soon as the drink
    // arrives.
    mainOrderIsFulfilled = true;
    isOnlyAskingForDrink = true;
    customerSideReq = Random::Int(0, sides - 1);
    Log::Info(customerName + " only wants a drink! (no main order)");
  }
  const ProductManager* product = nullptr;
  if (products > 0 && availableProducts[customerNeeds].proto)
    product = availableProducts[customerNeeds].proto->GetComponent<ProductManager>();
  if (!isOnlyAskingForDrink) {
    const std::string productName = products > 0 && availableProducts[customerNeeds].proto
                                        ? availableProducts[customerNeeds].proto->name
                                        : "(none)";
    Log::Info(customerName + " would like a " + productName + " and can wait for " + ShortNumber(Patience()) +
              " seconds");
    if (customerSideReq >= 0 && availableSideReqs[customerSideReq].proto)
      Log::Info(customerName + " also likes a " + availableSideReqs[customerSideReq].proto->name);
  }
  productIngredientsIDs.clear();
  productIngredients = 0;
  if (product) {
    // The smaller of the declared count and the real list length, so the copy and later loops stay
    // inside the list: 4 declared with 3 IDs gives 3.
    productIngredients = std::min<int>(product->totalIngredients, static_cast<int>(product->ingredientsIDs.size()));
    productIngredientsIDs.assign(product->ingredientsIDs.begin(), product->ingredientsIDs.begin() + productIngredients);
  } else {
    Log::Warn(customerName + ": no product template to order from");
  }
}

// Fills the bubble with copies of the ordered templates. Scales are set after SetParent because a
// local scale counts relative to the parent. A missing template or place costs only its own
// picture, not the order.
void CustomerController::MakePictures() {
  GameObject* bubble = requestBubble.get();
  GameObject* dummy = positionDummy.get();
  if (!bubble || !dummy) {
    Log::Warn(customerName + ": requestBubble or positionDummy is not set; no request is shown");
    return;
  }
  const Vec3 at = dummy->position();
  const int products = static_cast<int>(availableProducts.size());
  if (products > 0 && availableProducts[customerNeeds].proto) {
    GameObject* pic = Runtime::Instantiate(*availableProducts[customerNeeds].proto, at);
    pic->setLocalEulerAngles({90, 180, 0});
    pic->name = "customerNeeds";
    pic->SetParent(bubble, true);
    pic->setLocalScale({0.18f, 0.1f, 0.13f});
    productImage = pic;
  }
  if (customerSideReq >= 0 && availableSideReqs[customerSideReq].proto) {
    GameObject* side = Runtime::Instantiate(*availableSideReqs[customerSideReq].proto, at + Vec3{0, -0.65f, 0});
    side->setLocalEulerAngles({0, 180, 0});
    // Product and drink share the bubble: the product moves up 0.4 while the drink sits 0.65 below
    // the dummy. A drink-only customer gets the drink in the middle instead, with the product
    // switched off.
    if (GameObject* p = productImage.get()) p->setPosition(p->position() + Vec3{0, 0.4f, 0});
    side->SetParent(bubble, true);
    side->setLocalScale({0.7f, 0.7f, 0.001f});
    if (auto* m = side->GetComponent<SideRequestMover>()) {
      if (m->beforeAfterMat.size() > 1) m->setMaterial(1);  // the finished look
      // The copy brings the template's mover with it; switched off, it stays a picture in the
      // bubble. The ingredient icons below get the same treatment.
      m->setEnabled(false);
    }
    sideReq = side;
    if (isOnlyAskingForDrink) {
      side->setPosition(at);
      if (GameObject* p = productImage.get()) p->SetActive(false);
    }
  }
  helperIngredients.clear();
  for (int i = 0; i < productIngredients; ++i) {
    const int id = productIngredientsIDs[i];
    // Ingredient IDs start at 1, so ID 3 takes availableIngredients[2] and ID 0 is refused.
    if (id < 1 || id > static_cast<int>(availableIngredients.size()) || !availableIngredients[id - 1].proto) {
      Log::Warn(customerName + ": ingredient " + std::to_string(id) + " has no template; its icon is left out");
      continue;
    }
    if (i >= static_cast<int>(helperIngredientDummies.size()) || !helperIngredientDummies[i].get()) {
      Log::Warn(customerName + ": no place for ingredient icon " + std::to_string(i));
      continue;
    }
    GameObject* icon =
        Runtime::Instantiate(*availableIngredients[id - 1].proto, helperIngredientDummies[i]->position());
    icon->setLocalEulerAngles({90, 180, 0});
    icon->tag = "ingIcon";
    icon->name = "helperIngredient #" + std::to_string(i);
    if (auto* m = icon->GetComponent<ProductMover>()) m->setEnabled(false);
    icon->SetParent(bubble, true);
    // A drink-only customer's bubble shows the drink alone, not the recipe of a product it never asks for.
    if (!showProductIngredientHelpers || isOnlyAskingForDrink) RendererOn(icon, false);
    // Skipped icons leave no gap, so this list can be shorter than productIngredients and its
    // positions need not match the recipe's.
    helperIngredients.emplace_back(icon);
  }
}

Task CustomerController::goToSeat() {
  // Up to one second of shift in the sine below, so customers walking in together do not bob in
  // step.
  timeVariance = Random::Value();
  while (true) {
    Vec3 p = go().position();
    p.x += Time::deltaTime() * speed;
    p.y = startingPosition.y - 0.25f + std::sin((static_cast<float>(Time::time()) + timeVariance) * 10) * 0.125f;
    go().setPosition(p);
    // The walk only goes right and is tested after the step, so the customer may stop up to one
    // frame's step past destination.x.
    if (p.x >= destination.x) break;
    co_await NextFrame{};
  }
  isOnSeat = true;
  // Update sees this flag, clears it and starts the drain once; patience does not run during the
  // walk.
  patienceBarSliderFlag = true;
  Show(requestBubble, true);
  Show(patienceBarFG, true);
  Show(patienceBarBG, true);
}

void CustomerController::Update() {
  if (patienceBarSliderFlag) {
    patienceBarSliderFlag = false;
    StartCoroutine(patienceBar(), "patienceBar");
  }
  updateCustomerMood();
}

// The waiting time after the player's assist. Drain, bar and mood use this value, while the tip
// uses the plain customerPatience.
float CustomerController::Patience() const { return Assists::Patience(customerPatience); }

void CustomerController::updateCustomerMood() {
  // Index 1 applies from half the patience down: with 30, at 15 or less. Once the customer is
  // leaving, the index is frozen, so the 2 from settle or the 3 from OrderIsIncorrect stays
  // visible.
  if (!isLeaving) moodIndex = currentCustomerPatience <= Patience() * 0.5f ? 1 : 0;
  if (moodIndex >= 0 && moodIndex < static_cast<int>(customerMoods.size()))
    if (Renderer* r = go().GetComponent<Renderer>()) r->setMaterial(customerMoods[moodIndex]);
}

// Drains patience to zero and then sends the customer away. It reads the member anew each frame,
// so a candy's refill simply prolongs the loop.
Task CustomerController::patienceBar() {
  const float F = static_cast<float>(Time::targetFrameRate());
  while (currentCustomerPatience > 0) {
    const float dt = Time::deltaTime();
    // At the target rate dt * F is 1, so a frame costs 0.02 and a second F * 0.02. At a target of
    // 50 that is 1 per second; at 60 it is 1.2, and 30 patience lasts 25 s.
    currentCustomerPatience -= dt * F * 0.02f;
    if (GameObject* bar = patienceBarFG.get()) {
      Vec3 s = bar->localScale();
      // Matched to the drain: 30 patience takes 30 / 0.02 = 1500 such frames, each taking 0.02 /
      // 30 off the scale, so a bar that starts at 1 reaches 0 together with the patience.
      s.x -= 0.02f / Patience() * dt * F;
      bar->setLocalScale(s);
      Vec3 p = bar->position();
      p.y -= 0.021f / Patience() * dt * F;
      bar->setPosition(p);
    }
    co_await NextFrame{};
  }
  RendererOn(patienceBarFG.get(), false);
  // This loop also runs on for a customer that has already paid; leave then returns at once
  // because isLeaving is set.
  StartCoroutine(leave(), "leave");
}

void CustomerController::receiveCandy() {
  if (isLeaving) {
    Log::Info(go().name + " is leaving and takes no candy");
    return;
  }
  Log::Info(go().name + " received a candy!");
  playSfx(receivedSomethingGoodSfx);
  fillCustomerPatience();
}

// Restores the waiting time and the full bar, a scale of 1 at local x 0. creationTime is left
// alone, so a candy buys time but no tip.
void CustomerController::fillCustomerPatience() {
  currentCustomerPatience = Patience();
  if (GameObject* bar = patienceBarFG.get()) {
    Vec3 s = bar->localScale();
    bar->setLocalScale({1, s.y, s.z});
    Vec3 p = bar->localPosition();
    bar->setLocalPosition({0, p.y, p.z});
  }
}

// Measures after the Updates of the frame, when carried things have moved; a release handled in
// Update therefore acts on the result of an earlier frame.
void CustomerController::LateUpdate() {
  if (isLeaving) {
    // Paid or on its way out: it takes nothing more, so nothing is dropped on it.
    isCloseEnoughToDelivery = isCloseEnoughToCandy = isCloseEnoughToSideRequest = false;
    return;
  }
  if (PlateController::canDeliverOrder) checkDistanceToDelivery();
  checkDistanceToCandy();
  checkDistanceToSideRequest();
  // Settles orders that have both parts, in whichever order they came. An order without a side
  // request is settled directly in orderIsCorrect.
  if (sideRequestIsFulfilled && mainOrderIsFulfilled && !isLeaving) settle();
}

void CustomerController::checkDistanceToDelivery() {
  GameObject* plate = deliveryPlate.get();
  if (!plate) return;
  distanceToDelivery = CafeDistance(go(), *plate);
  // Being near the bubble counts as well as being near the customer. Without a bubble the infinite
  // distance fails the test, so only the customer's own distance decides.
  frameDistanceToDelivery = requestBubble.get() ? CafeDistance(*requestBubble.get(), *plate) : INFINITY;
  isCloseEnoughToDelivery = distanceToDelivery < 1 || frameDistanceToDelivery < 1;
  Tint(isCloseEnoughToDelivery);
}

void CustomerController::checkDistanceToCandy() {
  if (!CandyController::canDeliverCandy) return;
  // Looked up once per candy: the handle tests false when its candy is destroyed, and the next one
  // is then searched for by tag.
  if (!deliveryCandy) deliveryCandy = SceneManager::Get().FindWithTag("deliveryCandy");
  GameObject* candy = deliveryCandy.get();
  if (!candy) return;
  distanceToCandy = CafeDistance(go(), *candy);
  isCloseEnoughToCandy = distanceToCandy < 2;
  Tint(isCloseEnoughToCandy);
}

void CustomerController::checkDistanceToSideRequest() {
  // A customer who asked for no side request never becomes close to one, so a drink dropped there
  // does not count as a wrong delivery.
  if (!SideRequestsController::canDeliverSideRequest || customerSideReq < 0) return;
  // A finished drink is tagged for delivery only while it is carried, so look again whenever the one
  // held is gone or no longer on its way.
  if (!deliverySideRequest || deliverySideRequest->tag != "deliverySideRequest")
    deliverySideRequest = SceneManager::Get().FindWithTag("deliverySideRequest");
  GameObject* item = deliverySideRequest.get();
  if (!item) return;
  distanceToSideRequest = CafeDistance(go(), *item);
  frameDistanceToSideRequest = requestBubble.get() ? CafeDistance(*requestBubble.get(), *item) : INFINITY;
  isCloseEnoughToSideRequest = distanceToSideRequest < 2 || frameDistanceToSideRequest < 2;
  Tint(isCloseEnoughToSideRequest);
}

// The member pointer picks which closeness flag to test, so one search serves plate, candy and
// side request. With several customers in reach the last one in the tag search wins, not the
// nearest; null means nobody can take the item.
CustomerController* CustomerController::WithinReach(bool CustomerController::*closeness) {
  CustomerController* found = nullptr;
  for (GameObject* g : SceneManager::Get().FindGameObjectsWithTag("customer"))
    if (auto* c = g->GetComponent<CustomerController>(); c && c->*closeness && !c->isLeaving) found = c;
  return found;
}

void CustomerController::Tint(bool close) {
  if (Renderer* r = go().GetComponent<Renderer>()) r->setColor(close ? Color{0.5f, 0.5f, 0.5f, 1} : Color{1, 1, 1, 1});
}

void CustomerController::receiveOrder(const std::vector<int>& items) {
  if (isLeaving) {
    Log::Info(go().name + " is leaving and takes no plate");
    return;
  }
  // Compares length, content and sequence: for a recipe of 1, 4, 2 a plate stacked 1, 2, 4 is
  // wrong, and so is an unfinished one.
  const bool correct = items == productIngredientsIDs;
  if (correct) orderIsCorrect();
  else OrderIsIncorrect();
}

void CustomerController::orderIsCorrect() {
  Log::Info("Order is correct.");
  // Nothing else is awaited, so the customer pays at once. Otherwise the product's pictures
  // disappear, the drink stays in the bubble, and LateUpdate settles when both flags are set.
  if (customerSideReq < 0) {
    settle();
    return;
  }
  RendererOn(productImage.get(), false);
  for (auto& h : helperIngredients) RendererOn(h.get(), false);
  mainOrderIsFulfilled = true;
  playSfx(receivedSomethingGoodSfx);
}

void CustomerController::OrderIsIncorrect() {
  Log::Info("Order is not correct.");
  // Set before leave starts, because the mood is no longer recomputed once isLeaving is true.
  moodIndex = 3;
  playSfx(orderIsNotOkSfx);
  StartCoroutine(leave(), "leave");
}

void CustomerController::receiveSideRequest(int n) {
  Log::Info(go().name + " received a side-request, ID: " + std::to_string(n - 1) +
            " - Original request ID was: " + std::to_string(customerSideReq));
  if (isLeaving) return;
  // n counts from 1 and customerSideReq from 0, so request 2 is met by n = 3. A wrong item ends
  // the visit unpaid, even when the plate was already accepted.
  if (n != customerSideReq + 1) {
    OrderIsIncorrect();
    return;
  }
  RendererOn(sideReq.get(), false);
  playSfx(receivedSomethingGoodSfx);
  sideRequestIsFulfilled = true;
}

// Gives 0 when the ordered product has no template, and a flat 100 when the template has no
// ProductManager to name a price.
int CustomerController::PriceOfOrder() const {
  if (customerNeeds < 0 || customerNeeds >= static_cast<int>(availableProducts.size()) ||
      !availableProducts[customerNeeds].proto)
    return 0;
  const auto* p = availableProducts[customerNeeds].proto->GetComponent<ProductManager>();
  return p ? p->price : 100;
}

void CustomerController::settle() {
  if (isLeaving) return;  // a customer pays once
  moodIndex = 2;
  // The tip counts against the customer's own patience, with or without the assist: more patience
  // gives the player time, not money.
  const double left = customerPatience - (Time::time() - creationTime);
  // The tip is the unused part of the patience in whole coins: 30 patience settled 13.5 s after
  // creation leaves 16.5, which rounds to 16.
  const int tip = static_cast<int>(std::nearbyint(left));  // halves to the even number
  Store& store = Store::Get();
  const int bonus = (store.GetInt("shopItem-1") == 1 ? 2 : 0) + (store.GetInt("shopItem-2") == 1 ? 5 : 0) +
                    (store.GetInt("shopItem-3") == 1 ? 8 : 0);
  // With shop items 1 and 3 bought the bonus is 2 + 8 = 10; a tip of 16 and a price of 50 make 76.
  const int payment = bonus + tip + PriceOfOrder();
  MainGameController::totalMoneyMade += payment;
  SpawnMoneyText(money3dText, go().position() + Vec3{0, 0, -0.8f}, std::to_string(payment));
  Log::Info("FinalMoney: " + std::to_string(payment));
  playSfx(orderIsOkSfx);
  StartCoroutine(leave(), "leave");
}

void CustomerController::leaveNow() { StartCoroutine(leave(), "leave"); }

Task CustomerController::leave() {
  // Several paths can start this for the same customer; the first one sets the flag and the rest
  // end here, so the seat is freed once.
  if (isLeaving) co_return;
  isLeaving = true;
  StartCoroutine(animate(0, patienceBarBG.get(), 0.7f, 0.8f));
  co_await WaitForSeconds{0.3};
  // The bubble follows the patience bar's background by 0.3 s, and the walk begins 0.4 s after
  // that, while the bubble is still shrinking.
  StartCoroutine(animate(0, requestBubble.get(), 0.75f, 0.95f));
  co_await WaitForSeconds{0.4};
  while (go().position().x < 10) {
    Vec3 p = go().position();
    p.x += Time::deltaTime() * speed;
    p.y = startingPosition.y - 0.25f + std::sin(static_cast<float>(Time::time()) * 10) * 0.125f;
    go().setPosition(p);
    if (p.x >= 10) break;
    co_await NextFrame{};
  }
  if (auto* gc = gameController.get() ? gameController->GetComponent<MainGameController>() : nullptr) {
    // The seat is given back only after the customer has reached x = 10, so nobody is sent to it
    // while this one is still walking off. The range check skips a seat number the controller does
    // not have.
    if (mySeat >= 0 && mySeat < static_cast<int>(gc->availableSeatForCustomers.size()))
      gc->availableSeatForCustomers[mySeat] = true;
  }
  Runtime::Destroy(gameObject());
}

Task CustomerController::animate(float /*time*/, GameObject* obj, float in, float out) {
  if (!obj) co_return;
  // The object can be destroyed between two frames, so after each wait it is reached through this
  // handle instead of the raw pointer.
  Handle<GameObject> target(obj);
  for (float t = 0; t <= 1;) {
    // A rate of 10 per second makes the widening last about 0.1 s; the shrink below runs at 2 per
    // second, about 0.5 s. The last step passes 1, and CafeSmoothstep's clamp makes it end on the
    // target width.
    t += Time::deltaTime() * 10;
    if (!target) co_return;
    Vec3 s = target->localScale();
    target->setLocalScale({CafeSmoothstep(in, out, t), s.y, s.z});
    co_await NextFrame{};
  }
  // Goes on to shrink only if the width is still at the peak; something else narrowing it in
  // between ends the animation.
  if (!target || target->localScale().x < out) co_return;
  for (float r = 0; r <= 1;) {
    r += Time::deltaTime() * 2;
    if (!target) co_return;
    Vec3 s = target->localScale();
    const float x = CafeSmoothstep(out, 0.01f, r);
    target->setLocalScale({x, s.y, s.z});
    // Switched off at the end of the shrink, since a width of 0.01 would still be drawn as a
    // sliver.
    if (x <= 0.01f) target->SetActive(false);
    co_await NextFrame{};
  }
}

// All of a customer's sounds share one source, so one asked for while another still plays is
// dropped.
void CustomerController::playSfx(const AudioClipRef& clip) { PlayOnOwnSource(go(), clip); }

}  // namespace velmo
