/*
 * Runs one round of the cafe: sets up the shared state, keeps the clock, sends in customers and
 * decides the ending. Init reads the mode and goals from the store; after that Update drives
 * everything, refreshing the clock before it checks for a win or loss. Most of the round's state
 * is static, so other classes read it without holding this object. Customers arrive one at a time,
 * gated by canCreateNewCustomer and by a free seat.
 */
#include "cafe/play/MainGameController.h"

#include <cmath>
#include <cstdio>

#include "cafe/play/CafeCommon.h"
#include "cafe/play/CustomerController.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "engine/world/TextMesh.h"
#include "host/AdShow.h"
#include "hub/Assists.h"

namespace velmo {

void MainGameController::Describe(ClassBuilder<MainGameController>& c) {
  c.VELMO_STATIC(gameMode)
      .VELMO_STATIC(requiredBalance)
      .VELMO_STATIC(gameTime)
      .VELMO_STATIC(totalMoneyMade)
      .VELMO_STATIC(gameIsFinished)
      .VELMO_STATIC(canUseCandy)
      .VELMO_STATIC(globalTrashLoss)
      .VELMO_STATIC(deliveryQueueItems)
      .VELMO_STATIC(maxSlotState)
      .VELMO_STATIC(deliveryQueueIsFull)
      .VELMO_STATIC(deliveryQueueItemsContent)
      .VELMO_FIELD(freeplayGoalBallance)
      .VELMO_MEMBER(availableTime)
      .VELMO_FIELD(customers)
      .VELMO_FIELD(availableSeatForCustomers)
      .VELMO_FIELD(seatPositions)
      .VELMO_FIELD(additionalItems)
      .VELMO_FIELD(endGamePlane)
      .VELMO_FIELD(endGameTextures)
      .VELMO_FIELD(nextButton)
      .VELMO_FIELD(moneyText)
      .VELMO_FIELD(missionText)
      .VELMO_FIELD(timeText)
      .VELMO_FIELD(timeEndSfx)
      .VELMO_FIELD(winSfx)
      .VELMO_FIELD(loseSfx)
      .VELMO_MEMBER(remainingTime)
      .VELMO_MEMBER(minutes)
      .VELMO_MEMBER(seconds)
      .VELMO_MEMBER(delay)
      .VELMO_MEMBER(canCreateNewCustomer)
      .VELMO_MEMBER(freeSeatIndex)
      .VELMO_MEMBER(freeplayGoalReached);
}

// Null when no object has the tag or the tagged one lacks this component, so callers must check.
MainGameController* MainGameController::Find() {
  GameObject* g = SceneManager::Get().FindWithTag("GameController");
  return g ? g->GetComponent<MainGameController>() : nullptr;
}

void MainGameController::Awake() { Init(); }

void MainGameController::Init() {
  // Customer patience counts frames of this rate.
  Time::setTargetFrameRate(50);
  // Static values outlive the scene, so each round has to reset them; a gameIsFinished left true
  // would stop the clock and the customers from the first frame.
  maxSlotState = 6;
  deliveryQueueIsFull = false;
  deliveryQueueItems = 0;
  deliveryQueueItemsContent.clear();
  totalMoneyMade = 0;
  gameIsFinished = false;
  freeplayGoalReached = false;

  if (GameObject* b = nextButton.get()) b->SetActive(false);
  seconds = minutes = 0;
  delay = 11;
  // Stays down until firstStart raises it after 2 seconds, which holds back the first customer.
  canCreateNewCustomer = false;
  availableSeatForCustomers.assign(seatPositions.size(), true);

  Store& store = Store::Get();
  // Shop keys count from 1: additionalItems[0] is shown when "shopItem-1" is 1.
  for (size_t j = 0; j < additionalItems.size(); ++j)
    if (GameObject* d = additionalItems[j].get()) d->SetActive(store.GetInt("shopItem-" + std::to_string(j + 1)) == 1);

  gameMode = store.HasKey("gameMode") ? store.GetString("gameMode") : "FREEPLAY";
  if (gameMode == "CAREER") {
    requiredBalance = store.GetInt("careerGoalBallance");
    availableTime = static_cast<int>(Assists::LevelTime(static_cast<float>(store.GetInt("careerAvailableTime"))));
    // A level stored before the career map wrote this key keeps the candies free play has.
    canUseCandy = !store.HasKey("canUseCandy") || store.GetInt("canUseCandy") == 1;
  } else {
    // The unknown text stays in gameMode; that works because the clock and the win check compare
    // only with "CAREER" and treat everything else as free play.
    if (gameMode != "FREEPLAY")
      Log::Warn("MainGameController: stored \"gameMode\" is \"" + Log::Cut(gameMode) + "\"; playing it as free play");
    requiredBalance = freeplayGoalBallance;
    gameTime = 0;
    canUseCandy = true;
  }
}

void MainGameController::Start() { StartCoroutine(firstStart(), "firstStart"); }

Task MainGameController::firstStart() {
  co_await WaitForSeconds{2};
  canCreateNewCustomer = true;
}

void MainGameController::Update() {
  // Recomputed once a frame, so a change to deliveryQueueItems shows in the flag at the next
  // Update.
  deliveryQueueIsFull = deliveryQueueItems >= maxSlotState;
  if (!gameIsFinished) {
    // Must come before the win check: Init does not reset gameTime in career mode, so the check
    // would otherwise see the last round's value, perhaps 0, and end the level at once.
    manageClock();
    manageGuiTexts();
    StartCoroutine(checkGameWinState());
  }
  // monitorAvailableSeats also fills freeSeatIndex, so it has to run before the random pick; its
  // false result keeps the pick from drawing on an empty list.
  if (canCreateNewCustomer && !gameIsFinished && monitorAvailableSeats())
    createCustomer(freeSeatIndex[Random::Int(0, static_cast<int>(freeSeatIndex.size()) - 1)]);
}

// Career counts down and free play counts up. gameTime is cut to whole seconds while the display
// rounds up: with 60 seconds available and 12.3 gone, 47.7 remain, so gameTime is 47 and the text
// reads "00 : 48". In free play 75.2 seconds gives 75 and "01 : 16".
void MainGameController::manageClock() {
  const double t = Time::timeSinceLevelLoad();
  double shown = t;
  if (gameMode == "CAREER") {
    const double r = availableTime - t;
    gameTime = static_cast<int>(std::trunc(r));
    shown = r;
  } else {
    gameTime = static_cast<int>(std::trunc(t));
  }
  const int c = static_cast<int>(std::ceil(shown));
  seconds = c % 60;
  minutes = c / 60;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d : %02d", minutes, seconds);
  remainingTime = buf;
  SetText(timeText, remainingTime);
}

void MainGameController::manageGuiTexts() {
  SetText(moneyText, std::to_string(totalMoneyMade));
  SetText(missionText, std::to_string(requiredBalance));
}

void MainGameController::SetText(const Handle<GameObject>& holder, const std::string& text) {
  if (GameObject* g = holder.get())
    if (auto* t = g->GetComponent<TextMesh>()) t->setText(text);
}

Task MainGameController::checkGameWinState() {
  // Update starts one of these every frame, so this guard, with the flag set before the wait
  // below, keeps an ending from being handled twice.
  if (gameIsFinished) co_return;
  Store& store = Store::Get();
  if (gameMode == "CAREER") {
    // Money at the goal wins, also in the frame the seconds left reach 0.
    if (totalMoneyMade >= requiredBalance) {
      AdShow::AdWin();
      saveCareerProgress();
      store.SetInt("PlayerMoney", SaturatingAdd(store.GetInt("PlayerMoney"), store.GetInt("careerPrize")));
      Log::Info("Wow, You beat the level! :)");
      gameIsFinished = true;
      Assists::ShowMark(endGamePlane.get());
      if (GameObject* p = endGamePlane.get()) p->SetActive(true);
      if (endGameTextures.size() > 0)
        if (GameObject* w = endGameTextures[0].get()) w->SetActive(true);
      playNormalSfx(winSfx);
      // Each win writes its time in seconds under the level's own key, such as "Level-3", whether
      // or not it beats the earlier one.
      store.SetFloat("Level-" + std::to_string(store.GetInt("careerLevelID")),
                     static_cast<float>(Time::timeSinceLevelLoad()));
      if (GameObject* b = nextButton.get()) b->SetActive(true);
    } else if (gameTime <= 0) {
      AdShow::AdLost();
      Log::Info("Time is up! You have failed :(");
      gameIsFinished = true;
      Assists::ShowMark(endGamePlane.get());
      if (GameObject* p = endGamePlane.get()) p->SetActive(true);
      if (endGameTextures.size() > 1)
        if (GameObject* l = endGameTextures[1].get()) l->SetActive(true);
      playNormalSfx(timeEndSfx);
      // Gives the time-up sound 2 seconds before the losing sound follows on the same object.
      co_await WaitForSeconds{2};
      playNormalSfx(loseSfx);
    }
    co_return;
  }
  // Free play never ends: the goal is announced once each time the money rises to it.
  if (totalMoneyMade >= requiredBalance) {
    if (!freeplayGoalReached) {
      Log::Info("Wow, You beat the goal in freeplay mode. But You can continue... :)");
      playNormalSfx(winSfx);
    }
    freeplayGoalReached = true;
  } else {
    freeplayGoalReached = false;
  }
}

bool MainGameController::monitorAvailableSeats() {
  freeSeatIndex.clear();
  for (size_t i = 0; i < availableSeatForCustomers.size(); ++i)
    if (availableSeatForCustomers[i]) freeSeatIndex.push_back(static_cast<int>(i));
  return !freeSeatIndex.empty();
}

void MainGameController::createCustomer(int seatIndex) {
  // Lowered before the early returns below, so a missing template is logged once per delay and not
  // every frame.
  canCreateNewCustomer = false;
  StartCoroutine(reactiveCustomerCreation(), "reactiveCustomerCreation");
  if (customers.empty()) {
    Log::Warn("MainGameController: no customer templates; nobody comes");
    return;
  }
  const TemplateRef& pick = customers[Random::Int(0, static_cast<int>(customers.size()) - 1)];
  if (!pick.proto) {
    Log::Warn("MainGameController: customer template '" + pick.path + "' is missing");
    return;
  }
  if (seatIndex < 0 || seatIndex >= static_cast<int>(availableSeatForCustomers.size())) return;
  // Taken at once, so the next customer cannot be given the same seat.
  availableSeatForCustomers[seatIndex] = false;
  GameObject* c = Runtime::Instantiate(*pick.proto, Vec3{-11, 0.8f, 0.2f});
  if (!c) return;
  c->setLocalEulerAngles({0, 180, 0});
  if (auto* cc = c->GetComponent<CustomerController>()) {
    // The customer's Awake has already run during creation, so its set-up cannot rely on the seat
    // or destination given here.
    cc->mySeat = seatIndex;
    cc->destination = seatIndex < static_cast<int>(seatPositions.size()) ? seatPositions[seatIndex] : Vec3{};
  }
}

Task MainGameController::reactiveCustomerCreation() {
  // With delay at 11, arrivals are at least 11 seconds apart, and longer when no seat is free.
  co_await WaitForSeconds{static_cast<double>(delay)};
  canCreateNewCustomer = true;
}

void MainGameController::saveCareerProgress() {
  Store& store = Store::Get();
  const int level = store.GetInt("careerLevelID");
  const int advance = store.GetInt("userLevelAdvance");
  // Progress moves one step, and only for a level beyond it: winning level 3 with progress 2
  // stores 3, while replaying level 2 afterwards changes nothing.
  if (advance < level) store.SetInt("userLevelAdvance", advance + 1);
}

void MainGameController::playNormalSfx(const AudioClipRef& clip) { PlayOnOwnSource(go(), clip); }

}  // namespace velmo
