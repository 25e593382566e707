/*
 * Counts down the wait before the championship entry opens again and shows it as a clock. Start
 * asks CooldownLeft for the remaining seconds, then either opens the entry at once or draws the
 * clock and starts the Countdown coroutine. Each tick recomputes the value from the stored pair
 * and the wall clock, so the tick itself subtracts nothing and late ticks do not add up to an
 * error. AddOrRemoveTime changes the wait by writing a new pair, which the next tick reads. The
 * static helpers need no Timer object.
 */
#include "burger/menus/Timer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "burger/BurgerKeys.h"
#include "engine/Describe.h"
#include "engine/Easing.h"
#include "engine/GameObject.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/ClientIde.h"
#include "host/ClientIdeMessage.h"
#include "host/ClientIdeSystem.h"

namespace velmo {

void Timer::Describe(ClassBuilder<Timer>& c) {
  c.VELMO_FIELD(bg)
      .VELMO_FIELD(timerText)
      .VELMO_FIELD(Available)
      .VELMO_FIELD(ChefDeselected)
      .VELMO_MEMBER(counterTimeStart)
      .VELMO_MEMBER(minutes)
      .VELMO_MEMBER(seconds)
      .VELMO_MEMBER(hours)
      .VELMO_MEMBER(previousDateTimeString)
      .VELMO_MEMBER(currentDateTimeString)
      .VELMO_STATIC(counterTime)
      .VELMO_OP(SetTimerText)
      .VELMO_OP(AddOrRemoveTime)
      .VELMO_OP(StartTimer);
}

namespace {
constexpr const char* kWho = "Timer";
constexpr const char* kCountdown = "Countdown";
}  // namespace

std::string Timer::ClockText(float time) {
  // Truncated towards zero; a count at or below zero is an open entry, never a negative clock.
  const int t = std::isfinite(time) && time > 0 ? static_cast<int>(time) : 0;
  const int s = t % 60;
  int m = t / 60;
  int h = 0;
  // 7110 s gives 118 whole minutes and 30 s; one hour takes 60 of those minutes away, which leaves
  // 01:58:30.
  if (t >= 3600) {
    h = t / 3600;
    m -= 60 * h;
  }
  if (s == 0 && m == 0 && h == 0) return "00:00:00";
  // One zero is put before the hours without a test, which fits a cooldown of at most 7200 s, two
  // hours.
  return "0" + std::to_string(h) + (m <= 9 ? ":0" : ":") + std::to_string(m) + (s <= 9 ? ":0" : ":") +
         std::to_string(s);
}

float Timer::CooldownLeft() {
  Store& store = Store::Get();
  if (!store.HasKey(BurgerKey::kChefTimer)) return 0;
  const std::string stamped = store.GetString(BurgerKey::kQuitTime);
  const auto then = LocalClock::Parse(stamped);
  const auto now = LocalClock::Parse(LocalClock::NowText());
  if (!then || !now) {
    // A damaged time stamp must not lock the championship for good: the cooldown counts as over.
    Log::Warn(std::string(kWho) + ": stored VremeQuit \"" + Log::Cut(stamped) +
              "\" is not a date and time; the championship cooldown counts as run out");
    return 0;
  }
  const std::int64_t away = LocalClock::SecondsBetween(*then, *now);
  double left = static_cast<double>(store.GetFloat(BurgerKey::kChefTimer));
  // Tested before the cap, because std::min would hand a NaN straight through here.
  if (!std::isfinite(left) || left <= 0) return 0;
  left = std::min<double>(left, kCooldown);
  if (away < 0) {
    // The clock moved back past the stamp: what was left stays left, counted from now on.
    Log::Info(std::string(kWho) + ": the clock is behind the cooldown's stamp " + stamped + "; it counts from now");
    // Without the new stamp, each read would return the same rest until the clock had caught up
    // with the old one.
    StoreCooldown(static_cast<float>(left));
    return static_cast<float>(left);
  }
  // With 7200 s stored and 90 s gone by, 7110 are left. The store is not changed here, so reading
  // often does not shorten the wait.
  left -= static_cast<double>(away);
  return left > 0 ? static_cast<float>(left) : 0;
}

void Timer::StoreCooldown(float left) {
  Store::Get().SetFloat(BurgerKey::kChefTimer, left);
  Store::Get().SetString(BurgerKey::kQuitTime, LocalClock::NowText());
}

void Timer::SetTimerText() {
  const int t = std::isfinite(counterTime) && counterTime > 0 ? static_cast<int>(counterTime) : 0;
  seconds = t % 60;
  minutes = t / 60;
  hours = 0;
  if (t >= 3600) {
    hours = t / 3600;
    minutes -= 60 * hours;
  }
  const std::string text = ClockText(counterTime);
  if (Text* tx = timerText.get()) tx->setText(text);
  else Log::Warn(std::string(kWho) + " on \"" + go().Path() + "\": timerText is not set");
  // The test uses the truncated parts, so a rest below one second already opens the entry,
  // matching the 00:00:00 on show.
  if (seconds == 0 && minutes == 0 && hours == 0) Open();
}

void Timer::AddOrRemoveTime(int numerOfSeconds) {
  // A negative argument shortens the wait. Adding stops at the starting count: from 4900 with a
  // start of 5000, adding 300 gives 5000. A sum below zero is stored as it is and read back as 0.
  counterTime = std::min(counterTime + static_cast<float>(numerOfSeconds), counterTimeStart);
  StoreCooldown(counterTime);  // the countdown reads the stored cooldown again at its next tick
  SetTimerText();
}

void Timer::OpenEntry(GameObject* available, GameObject* chefDeselected) {
  if (available) available->SetActive(false);
  else Log::Warn(std::string(kWho) + ": the championship entry has no overlay to hide");
  if (!chefDeselected) {
    Log::Warn(std::string(kWho) + ": the championship entry has no button to open");
    return;
  }
  if (Button* b = chefDeselected->GetComponent<Button>()) b->setInteractable(true);
  else Log::Warn(std::string(kWho) + ": \"" + chefDeselected->Path() + "\" has no Button");
  GameObject* blue = chefDeselected->Find("ChefBlue");
  if (Image* img = blue ? blue->GetComponent<Image>() : nullptr) img->setColor({1, 1, 1, 1});
  else Log::Warn(std::string(kWho) + ": \"" + chefDeselected->Path() + "/ChefBlue\" has no Image");
}

void Timer::Start() {
  if (Image* img = bg.get()) {
    img->setColor({0, 0, 0, 0});
  }
  if (bg && !ClientIdeMessage::Instance) {
    // The menu run on its own (tools, tests): no host to answer, the clock keeps its plain background.
    Log::Info(std::string(kWho) + ": no host receiver; no custom background for the clock");
  } else if (bg) {
    // The callback holds a handle and not this object, because the Image may be gone by the time
    // the picture arrives.
    Handle<Image> target = bg;
    ClientIdeSystem::Control(ClientIde::Img, 4, ImageCallback([target](const SpriteRef& picture) {
                               Image* i = target.get();
                               if (!i || picture.empty()) return;
                               i->setColor({1, 1, 1, 0});
                               i->setSprite(picture);
                               Tweens::Fade(i, 1, 1).SetEase(Ease::OutCirc);  // game time
                             }));
  }

  Store& store = Store::Get();
  if (!store.HasKey(BurgerKey::kChefTimer)) {
    store.SetInt(BurgerKey::kChefPlayed, 0);
    Open();
    return;
  }
  previousDateTimeString = store.GetString(BurgerKey::kQuitTime);
  currentDateTimeString = LocalClock::NowText();
  counterTime = CooldownLeft();
  if (counterTime > 0) {
    store.SetInt(BurgerKey::kChefPlayed, 0);
    store.Save();
    counterTimeStart = counterTime;
    SetTimerText();
    StartCoroutine(Countdown(), kCountdown);
  } else {
    store.SetInt(BurgerKey::kChefPlayed, 1);
    store.Save();
    Open();
  }
}

Task Timer::Countdown() {
  // Below 1 the clock already reads 00:00:00, so the waiting ends there.
  while (counterTime >= 1) {
    co_await WaitForSeconds{1};    // game time
    counterTime = CooldownLeft();  // the wall clock, not the ticks: a pause of the app counts too
    SetTimerText();
  }
  // SetTimerText may have opened the entry already; doing it again just sets the same states once
  // more.
  Open();
  Store::Get().Save();
}

}  // namespace velmo
