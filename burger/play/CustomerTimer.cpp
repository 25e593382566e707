/*
 * Counts down a customer's patience in one-second steps and shows it on the bar and in the
 * figure's mood. StartCustomerTimer sets the shared customerActive flag and starts the Count
 * coroutine, which runs while that flag and gameActive hold. When patience runs out, Count reports
 * the angry departure, refills the timer and schedules the next order and the next count. The
 * flags live in LevelGenerator as statics, so clearing one elsewhere also ends the count at its
 * next check.
 */
#include "burger/play/CustomerTimer.h"

#include <cmath>

#include <algorithm>
#include <string>

#include "burger/menus/SoundManager.h"
#include "burger/play/LevelGenerator.h"
#include "engine/Animator.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneQuery.h"
#include "engine/Task.h"
#include "engine/ui/Image.h"
#include "hub/Assists.h"

namespace velmo {

void CustomerTimer::Describe(ClassBuilder<CustomerTimer>& c) {
  c.VELMO_FIELD(counterTime)
      .VELMO_FIELD(MyGreen)
      .VELMO_MEMBER(counterTimeStart)
      .VELMO_MEMBER(timeUnit)
      .VELMO_MEMBER(timerImage)
      .VELMO_MEMBER(Character)
      .VELMO_MEMBER(CharacterChangerObject)
      .VELMO_MEMBER(CorrectHolder)
      .VELMO_OP(StartCustomerTimer)
      .VELMO_OP(StopCustomerTimer)
      .VELMO_OP(ContinueCustomerTimer)
      .VELMO_OP(ResetCustomerTimer)
      .VELMO_OP(AddTime)
      .VELMO_OP(TimeFreeze)
      .VELMO_OP(GenerateNewOrder);
}

namespace {

constexpr const char* kWho = "CustomerTimer";
// The name under which the count is started and stopped; both calls must use the same one, or a
// stop would miss the running count.
constexpr const char* kCount = "CustomerTimerCount";
constexpr SceneQuery kScene{kWho};

// Whole seconds: the count goes down one a second and a customer leaves when it reaches 0.
float RefillPatience() {
  // Happy time is looked up at each refill, so a change during a count doesn't alter the seconds
  // already given.
  return std::round(Assists::Patience(LevelGenerator::happyTimePowerActive ? CustomerTimer::kHappyTimePatience
                                                                           : CustomerTimer::kPatience));
}

}  // namespace

// The limits lie just under the thirds: with 12 seconds, 8 left (0.667) still shows the full
// colour, 7 left (0.583) is yellow, 4 left (0.333) is still yellow and 3 left (0.25) is red.
Color CustomerTimer::BarColour(float fill, Color full) {
  if (fill < 0.33f) return {0.93f, 0.13f, 0.1f, 1};
  if (fill < 0.66f) return {1, 0.85f, 0.1f, 1};
  return full;
}

void CustomerTimer::Start() {
  if (Image* img = gameObject()->GetComponent<Image>()) timerImage = img;
  else Log::Warn(std::string(kWho) + ": \"" + gameObject()->Path() + "\" has no Image for the bar");
  if (GameObject* g = kScene.Find("CharacterHolder/AnimationHolder")) Character = g->GetComponent<Animator>();
  CharacterChangerObject = kScene.Find("CharacterHolder");
  CorrectHolder = kScene.Find("CorrectHolder");
  // With more patience the bar drains as much slower, so it still empties when the customer leaves.
  if (counterTime > 0) timeUnit = 100.0f / std::round(Assists::Patience(counterTime));
  else
    Log::Warn(std::string(kWho) + ": scene patience " + std::to_string(counterTime) +
              " is not positive; the bar keeps " + std::to_string(timeUnit) + "% a second");
  // Must come after timeUnit is worked out, because it overwrites the scene's value that the rate
  // is derived from.
  counterTime = counterTimeStart = RefillPatience();
}

void CustomerTimer::SetFill(float fill) {
  if (Image* img = timerImage.get()) {
    img->setFillAmount(fill);
    // The colour is taken from the fill read back from the image, so it matches what the bar
    // holds.
    img->setColor(BarColour(img->fillAmount(), MyGreen));
  }
}

void CustomerTimer::StartCustomerTimer() {
  // Set before the count starts, since Count tests this flag first and would end at once.
  LevelGenerator::customerActive = true;
  RestartCount();
}

// Leaves the seconds and the bar as they are, so the remaining patience is kept.
void CustomerTimer::StopCustomerTimer() {
  StopCoroutine(kCount);
  LevelGenerator::customerActive = false;
}

// Doesn't touch customerActive: if the flag is false, the new count ends without taking a second.
void CustomerTimer::ContinueCustomerTimer() { RestartCount(); }

void CustomerTimer::RestartCount() {
  // A pause ends the count only at its next second; resumed before that, the old count would still
  // be waiting and a second one would count beside it.
  StopCoroutine(kCount);
  StartCoroutine(Count(), kCount);
}

Task CustomerTimer::Count() {
  while (LevelGenerator::customerActive && LevelGenerator::gameActive) {
    co_await WaitForSeconds{1};                                                     // game time
    if (!LevelGenerator::customerActive || !LevelGenerator::gameActive) co_return;  // halted meanwhile
    // timeUnit is a percentage and the fill a fraction, so 8.33 a second takes 0.083 off the bar.
    if (Image* img = timerImage.get()) SetFill(img->fillAmount() - timeUnit * 0.01f);
    counterTime -= 1;
    Animator* mood = Character.get();
    if (counterTime > 0) {
      // From 12 seconds, the customer is idle at 11 to 8, nervous at 7 to 4 and mad at 3 to 1, and
      // leaves at 0. The mad sound is played again on each of the mad seconds.
      if (counterTime < 4) {
        if (SoundManager* s = SoundManager::Instance()) s->Play_CustomerMad();
        LevelGenerator::isMadCustomer = true;
        if (mood) mood->Play("CharacterMad");
      } else if (counterTime < 8) {
        if (mood) mood->Play("CharacterNervous");
      } else if (mood) {
        mood->Play("CharacterIdle");
      }
      continue;
    }
    // Patience used up: the customer leaves angry, the unfinished order is worth nothing.
    if (LevelGenerator::hintsPowerActive || LevelGenerator::tutorial)
      if (GameObject* table = kScene.Find("IngredientsHolder"))
        for (size_t i = 0; i < 14; ++i)
          if (GameObject* b = table->GetChild(i))
            if (GameObject* pic = b->GetChild(0))
              if (GameObject* hint = pic->GetChild(0)) hint->SetActive(false);
    if (SoundManager* s = SoundManager::Instance()) {
      s->Stop_CustomerMad();
      s->Play_CustomerMadDeparting();
    }
    if (mood) mood->Play("CharacterMadDeparting");
    // Called before Refill, while isMadCustomer and customerActive have not yet been reset.
    if (LevelGenerator* lg = LevelGenerator::InScene()) lg->CustomerLeftAngry();
    Refill();  // ResetCustomerTimer without stopping this very step, which ends here
    // The order comes 0.3 s after the departure and Refill starts the count at 0.7 s, so the new
    // order is up about 0.4 s before patience drains.
    Invoke(
        0.3, [this] { GenerateNewOrder(); }, "GenerateNewOrder");
    co_return;
  }
}

// For callers outside the count: the running count is stopped first, so it can't take a second
// from the fresh patience.
void CustomerTimer::ResetCustomerTimer() {
  StopCoroutine(kCount);
  Refill();
}

void CustomerTimer::Refill() {
  LevelGenerator::isMadCustomer = false;
  counterTime = RefillPatience();
  // Keeps the timer inactive until the delayed StartCustomerTimer sets the flag again.
  LevelGenerator::customerActive = false;
  if (Image* img = timerImage.get()) {
    img->setColor(MyGreen);
    img->setFillAmount(1);
  }
  // The next customer's patience counts from 0.7 s of game time on.
  Invoke(
      0.7, [this] { StartCustomerTimer(); }, "StartCustomerTimer");
}

void CustomerTimer::AddTime() {
  // With 1 second left this gives 11; with 5 left, 15 is held at the starting 12.
  counterTime = std::min(counterTime + 10, counterTimeStart);
  if (Image* img = timerImage.get()) SetFill(img->fillAmount() + 10 * timeUnit * 0.01f);
}

void CustomerTimer::TimeFreeze() { StartCoroutine(Freeze(), "TimeFreeze"); }

// Clearing the flag makes a waiting Count end at its next check without taking that second. After
// the wait the flag is set first, then a new count goes on from the same counterTime.
Task CustomerTimer::Freeze() {
  LevelGenerator::customerActive = false;
  co_await WaitForSeconds{5};  // game time
  LevelGenerator::customerActive = true;
  RestartCount();
}

void CustomerTimer::GenerateNewOrder() {
  if (auto* lg = kScene.Component<LevelGenerator>("LevelGenerator")) lg->GenerateNewOrder();
}

}  // namespace velmo
