// The championship cooldown clock on the menu's championship entry: after a championship the entry
// stays closed for two hours of wall-clock time (also while the app is closed), shown as hh:mm:ss.
// - The stored pair is the cooldown: "ChefTimer" seconds were left at "VremeQuit". The time left now
//   follows from it and the wall clock wherever the player is; `counterTime`, the class-wide count,
//   is that value as the menu last drew it.
// - Start computes the count from the store; the countdown step (ticks of 1 s of game time, each
//   reading the wall clock again) ends with its scene. Opening the entry: overlay `Available` off,
//   `ChefDeselected` tappable, "ChefBlue" white.
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace velmo {

class GameObject;
class Image;
class Text;

class Timer : public Behaviour {
  VELMO_CLASS(Timer)
 public:
  static inline float counterTime = 7200;   // seconds of cooldown left
  static constexpr float kCooldown = 7200;  // seconds a finished championship closes the entry for

  Handle<Image> bg;
  Handle<Text> timerText;
  float counterTimeStart = 0;               // seconds: the count when the countdown began, AddOrRemoveTime's bound
  int minutes = 0, seconds = 0, hours = 0;  // the clock shown
  std::string previousDateTimeString;       // stored "VremeQuit"
  std::string currentDateTimeString;        // now, same text form
  Handle<GameObject> Available;             // the overlay shown while the cooldown runs
  Handle<GameObject> ChefDeselected;        // the entry's button; child "ChefBlue" its picture

  void SetTimerText();
  void AddOrRemoveTime(int numerOfSeconds);
  void StartTimer() {}

  // Seconds left now by the wall clock: 0 without a stored cooldown or with an unreadable "VremeQuit"
  // (logged); never more than kCooldown. A stamp later than now (the clock moved back) is moved to
  // now, keeping what was left, so the wait never grows.
  static float CooldownLeft();
  // Stores `left` seconds as the cooldown from now ("ChefTimer" and "VremeQuit" together); no save.
  static void StoreCooldown(float left);

  // Opens the entry given its overlay and button (either may be missing: logged, the rest still done).
  static void OpenEntry(GameObject* available, GameObject* chefDeselected);
  // The clock text of `t` seconds (truncated): "01:59:59"; "00:00:00" when nothing is left.
  static std::string ClockText(float t);

  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  Task Countdown();
  void Open() { OpenEntry(Available.get(), ChefDeselected.get()); }
};

}  // namespace velmo
