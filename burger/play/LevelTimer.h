// The level clock of a career level or a Time Attack, on the scene object "LevelTimer" (a radial
// image with the time text as child 0): counts down once per second of game time, shows mm:ss, and
// ends the level when the time is up (the career's win or loss with stars, the Time Attack's result).
// - Owns its counting step ("TimerDecrease"); pause and resume for the pause pop-up; the Time Attack's
//   bonus and penalty seconds. The level state it reads and clears is LevelGenerator's.
// - Lifecycle: Start reads the level length and shows it; the level start begins the count
//   (LevelGenerator calls StartLevelTimer); after the time is up the level stays over until the scene
//   is left.
#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace velmo {

class GameObject;
class Image;
class Text;

class LevelTimer : public Behaviour {
  VELMO_CLASS(LevelTimer)
 public:
  float counterTime = 90;        // seconds left; the scene value is the level's length
  float counterTimeStart = 90;   // seconds: the level's length, the most added time reaches
  float timeUnit = 100.0f / 90;  // percent of the clock per second
  int minutes = 0, seconds = 0;  // the time shown
  Handle<Image> timerImage;
  Handle<Text> timerText;
  bool isPause = false;
  bool timeFrezzeActive = false;
  bool started = false;  // the level start began the count; until then a resume leaves the start to it
  Handle<GameObject> NotEnoughCoinsPanel;

  Color MyGreen{0.01961f, 0.97255f, 0.4549f, 1};
  Color Add2GreenMain{0.69804f, 1, 0, 1};
  Color Add2GreenOutline{0.00392f, 0.3098f, 0.04314f, 1};
  Color Remove2RedMain{0.66275f, 0.01961f, 0.01961f, 1};
  Color PowerMain{1, 0.92941f, 0, 1};
  Color PowerOutline{0.58039f, 0, 0, 1};

  void StartLevelTimer();
  void StartTimerDecreaseForTut();
  void StopTimerDecrease();
  void SetTimerText();
  void TimeUpDisableInteraction();
  void AddOrRemoveTime(int numerOfSeconds);
  void PauseGame();
  void SetGameActive();
  void ShowWinLosePopUpWithDelay();
  // Time power-ups and the not-enough-coins panel's answers (LevelTimerPowerUps.cpp).
  void TimeFreeze();
  void AddTime();
  void ShowVideoReward();
  void No();

  void Start() override;
  bool WantsUpdate() const override { return false; }

  // Stars of a won level by integer percent of the goal passed: 3 above +30 %, 2 above +10 %, else 1.
  static int StarsFor(int score, int goal);

 private:
  Task TimerDecrease();
  void RestartCount();  // stops a running count, then starts one
  void AddFill(float delta);
  void TimeAttackEnd();
  Task TimeFreezeStep();
  void NotEnoughCoins();
};

}  // namespace velmo
