// The championship cooldown clock on the menu's championship entry: after a championship the entry
// stays closed for two hours of wall-clock time (also while the app is closed), shown as hh:mm:ss.
// - `counterTime` is the one class-wide count of seconds left; the stored "ChefTimer" (seconds at the
//   moment of "VremeQuit") carries it across runs. The menu's testTimer and the quit step read it.
// - Start recomputes the count from the store; the countdown step (game time, 1 s a tick) ends with
//   its scene. Opening the entry: overlay `Available` off, `ChefDeselected` tappable, "ChefBlue" white.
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
  static inline float counterTime = 7200;  // seconds of cooldown left
  static constexpr float kCooldown = 7200;  // seconds a finished championship closes the entry for

  Handle<Image> bg;
  Handle<Text> timerText;
  float counterTimeStart = 0;  // seconds: the count when the countdown began, AddOrRemoveTime's bound
  int minutes = 0, seconds = 0, hours = 0;  // the clock shown
  std::string previousDateTimeString;  // stored "VremeQuit"
  std::string currentDateTimeString;   // now, same text form
  Handle<GameObject> Available;        // the overlay shown while the cooldown runs
  Handle<GameObject> ChefDeselected;   // the entry's button; child "ChefBlue" its picture

  void SetTimerText();
  void AddOrRemoveTime(int numerOfSeconds);
  void StartTimer() {}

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
