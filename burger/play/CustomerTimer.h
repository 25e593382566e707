// The customer's patience in a career level, on the bar "CustomerTimerBar": counts the seconds down
// once per second of game time, drains and recolours the bar, sets the customer's mood, and sends an
// unserved customer away angry and calls the next order.
// - Owns only its counting step ("CustomerTimerCount"); the level state it reads is LevelGenerator's.
// - Lifecycle: Start finds its references and sets the first patience; the level start begins the
//   count (LevelGenerator calls StartCustomerTimer), a served order or an angry departure resets it.
#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace velmo {

class Animator;
class GameObject;
class Image;

class CustomerTimer : public Behaviour {
  VELMO_CLASS(CustomerTimer)
 public:
  static constexpr float kPatience = 12;           // seconds
  static constexpr float kHappyTimePatience = 13;  // seconds, while happy time is bought

  float counterTime = 12;        // seconds of patience left; the scene value only sets timeUnit
  float counterTimeStart = 12;   // seconds: the most AddTime fills up to
  float timeUnit = 100.0f / 12;  // percent of the bar per second
  Handle<Image> timerImage;
  Color MyGreen{0.01961f, 0.97255f, 0.4549f, 1};
  Handle<Animator> Character;  // "CharacterHolder/AnimationHolder"
  Handle<GameObject> CharacterChangerObject, CorrectHolder;

  void StartCustomerTimer();
  void StopCustomerTimer();
  void ContinueCustomerTimer();
  void ResetCustomerTimer();
  void AddTime();
  void TimeFreeze();
  void GenerateNewOrder();

  void Start() override;
  bool WantsUpdate() const override { return false; }

  static Color BarColour(float fill, Color full);  // red below 1/3, yellow below 2/3, else `full`

 private:
  Task Count();
  void RestartCount();  // stops a running count, then starts one: never two at a time
  Task Freeze();
  void SetFill(float fill);
  void Refill();
};

}  // namespace velmo
