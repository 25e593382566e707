/*
 * Runs the level clock: a coroutine takes one second at a time off counterTime, shrinks the radial
 * image and redraws the text. Reaching zero is detected in SetTimerText, whoever calls it, so the
 * count and a time penalty end the level by the same path. From there the career goes on to the
 * win or loss pop-up with its stars, and the Time Attack to its result. LevelGenerator's static
 * gameActive decides whether the count goes on, and both classes change it. Start must run before
 * the count, because it sets the length, the fill per second and the image and text handles.
 */
#include "burger/play/LevelTimer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "burger/BurgerKeys.h"
#include "burger/menus/SoundManager.h"
#include "burger/play/CustomerTimer.h"
#include "burger/play/GlobalVariables.h"
#include "burger/play/LevelGenerator.h"
#include "burger/play/LevelsParser.h"
#include "burger/play/PlayHelpers.h"
#include "engine/Animator.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneQuery.h"
#include "engine/Store.h"
#include "engine/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "host/AdShow.h"
#include "hub/Assists.h"

namespace velmo {

void LevelTimer::Describe(ClassBuilder<LevelTimer>& c) {
  c.VELMO_FIELD(counterTime)
      .VELMO_FIELD(NotEnoughCoinsPanel)
      .VELMO_FIELD(MyGreen)
      .VELMO_FIELD(Add2GreenMain)
      .VELMO_FIELD(Add2GreenOutline)
      .VELMO_FIELD(Remove2RedMain)
      .VELMO_FIELD(PowerMain)
      .VELMO_FIELD(PowerOutline)
      .VELMO_MEMBER(counterTimeStart)
      .VELMO_MEMBER(timeUnit)
      .VELMO_MEMBER(minutes)
      .VELMO_MEMBER(seconds)
      .VELMO_MEMBER(timerImage)
      .VELMO_MEMBER(timerText)
      .VELMO_MEMBER(isPause)
      .VELMO_MEMBER(timeFrezzeActive)
      .VELMO_MEMBER(started)
      .VELMO_OP(StartLevelTimer)
      .VELMO_OP(StartTimerDecreaseForTut)
      .VELMO_OP(StopTimerDecrease)
      .VELMO_OP(SetTimerText)
      .VELMO_OP(TimeUpDisableInteraction)
      .VELMO_OP(AddOrRemoveTime)
      .VELMO_OP(PauseGame)
      .VELMO_OP(SetGameActive)
      .VELMO_OP(ShowWinLosePopUpWithDelay)
      .VELMO_OP(TimeFreeze)
      .VELMO_OP(AddTime)
      .VELMO_OP(ShowVideoReward)
      .VELMO_OP(No);
}

namespace {

constexpr const char* kWho = "LevelTimer";
// StopCoroutine finds the count by this name, so starting and stopping must use the same one.
constexpr const char* kCount = "TimerDecrease";
constexpr SceneQuery kScene{kWho};

// Children 0 and 1 of "ParticlesHolder" under "HeadBG": the angry customer's steam.
void ShowSteam(bool on) {
  GameObject* head = kScene.Find("HeadBG");
  GameObject* particles = head ? head->FindOrWarn("ParticlesHolder") : nullptr;
  if (!particles) return;
  kScene.SetActive(particles->GetChild(0), on);
  kScene.SetActive(particles->GetChild(1), on);
}

// The customer figure's moods; its angry clip keeps the steam lit and shakes the figure while it runs.
void SetFigureSpeed(float speed) { kScene.SetAnimatorSpeed(kScene.Find("CharacterHolder/AnimationHolder"), speed); }

// Child 0 of each tip on the tables carries its animation.
void SetTipsSpeed(float speed) {
  // Speed 0 freezes the tips during a pause and 1 lets them move again. Tips without children are
  // skipped.
  GameObject* tips = kScene.Find("Canvas/MainMenu/AnimationHolder/RestorantHolder/Tips");
  if (!tips) return;
  for (const auto& tip : tips->children())
    if (!tip->children().empty()) kScene.SetAnimatorSpeed(tip->GetChild(0), speed);
}

// The level's end pop-ups; each says when an assist was on.
void OpenPopUp(GameObject* popUp) {
  if (!popUp) return;
  Assists::ShowMark(popUp);
  OpenPlayPopUp(*popUp, kWho);
}

}  // namespace

// The margins are whole numbers, rounded down, and must be exceeded. For G = 50 they are 15 and 5:
// a score of 66 gives 3 stars, 65 gives 2, 56 gives 2 and 55 gives 1. It does not test for a loss;
// the caller has already ruled out S < G.
int LevelTimer::StarsFor(int S, int G) {
  if (S > G + G * 30 / 100) return 3;
  if (S > G + G * 10 / 100) return 2;
  return 1;
}

void LevelTimer::Start() {
  // Must come first: timeUnit and counterTimeStart below are both derived from the adjusted
  // length.
  counterTime = Assists::LevelTime(counterTime);  // "more time": the clock runs a quarter longer
  // The test keeps a length of zero from dividing; timeUnit then keeps its default. For 90 seconds
  // it is about 1.11 percent per second.
  if (counterTime > 0) timeUnit = 100.0f / counterTime;
  else Log::Warn(std::string(kWho) + ": level length " + std::to_string(counterTime) + " s is not positive");
  counterTimeStart = counterTime;
  if (Image* img = gameObject()->GetComponent<Image>()) timerImage = img;
  else Log::Warn(std::string(kWho) + ": \"" + gameObject()->Path() + "\" has no Image for the clock");
  if (GameObject* c = gameObject()->GetChild(0)) timerText = c->GetComponent<Text>();
  if (!timerText) Log::Warn(std::string(kWho) + ": child 0 of \"" + gameObject()->Path() + "\" has no Text");
  // Shows the full time before the count begins. A length that is not positive goes straight into
  // the time-up branch here.
  SetTimerText();
}

// Setting started is what lets SetGameActive restart the count after a pause.
void LevelTimer::StartLevelTimer() {
  started = true;
  RestartCount();
}
// Runs the count without setting started, so a resume still treats the level start as not yet
// done.
void LevelTimer::StartTimerDecreaseForTut() { RestartCount(); }
// Stops only the count. gameActive keeps its value, and callers that mean to halt the level clear
// it themselves.
void LevelTimer::StopTimerDecrease() { StopCoroutine(kCount); }
void LevelTimer::RestartCount() {
  StopCoroutine(kCount);  // never two counts
  StartCoroutine(TimerDecrease(), kCount);
}

// The delta is a fraction of the full circle, hence the factor 0.01 at the callers, as timeUnit is
// in percent. The colour is taken from the fill after the change, so bar and colour agree.
void LevelTimer::AddFill(float delta) {
  if (Image* img = timerImage.get()) {
    img->setFillAmount(img->fillAmount() + delta);
    img->setColor(CustomerTimer::BarColour(img->fillAmount(), MyGreen));
  }
}

Task LevelTimer::TimerDecrease() {
  // Once gameActive is false the coroutine ends for good. Setting the flag again does not revive
  // it; RestartCount has to be called too.
  while (LevelGenerator::gameActive) {
    co_await WaitForSeconds{1};                  // game time
    if (!LevelGenerator::gameActive) co_return;  // halted meanwhile (a freeze): that second is not counted
    AddFill(-timeUnit * 0.01f);
    counterTime -= 1;
    // Testing for equality starts the clip and the sound on a single tick instead of again on each
    // of the last ten seconds.
    if (counterTime == 10) {
      kScene.PlayState(kScene.Find("ClockHolder"), "ClockLastTenSecondsAndEnd");
      if (SoundManager* s = SoundManager::Instance()) s->Play_TimeCountDown();
    }
    // At zero this call clears gameActive, and that is what ends the loop.
    SetTimerText();
  }
}

void LevelTimer::SetTimerText() {
  const int s = static_cast<int>(counterTime);
  minutes = s / 60;
  seconds = s % 60;
  // True for any s above 0; the first half is needed for full minutes, where seconds is 0. Zero
  // and negative values, such as after a penalty larger than the time left, fall through to the
  // time-up branch.
  if (s >= 60 || seconds > 0) {
    char text[32];
    // Below ten minutes a 0 is put before the minutes: 125 gives 02:05, and 600 gives 10:00.
    std::snprintf(text, sizeof text, s < 600 ? "0%d:%02d" : "%d:%02d", minutes, seconds);
    if (Text* t = timerText.get()) t->setText(text);
    return;
  }
  // Time is up.
  TimeUpDisableInteraction();
  if (LevelGenerator* lg = LevelGenerator::InScene()) lg->TimeIsUp();
  if (Text* t = timerText.get()) t->setText("00:00");
  // Has to be read before the next line clears the flag; it tells a level that ends now from one
  // that was already over.
  const bool wasActive = LevelGenerator::gameActive;
  LevelGenerator::gameActive = false;
  if (SoundManager* snd = SoundManager::Instance()) snd->Stop_TimeCountDown();
  // The start power-ups last for one run of the clock. Clearing them lets the Activate methods in
  // LevelGenerator sell them again.
  LevelGenerator::hintsPowerActive = LevelGenerator::tipsMasterPowerActive = LevelGenerator::happyTimePowerActive =
      false;
  // Only the moment the time runs out ends the level: showing "00:00" again (a scene start with no
  // time, a second penalty) must not open the end pop-up twice.
  if (!wasActive) return;
  switch (GlobalVariables::GameplayMode) {
    case BurgerMode::kCareer:
      Invoke(
          0.5, [this] { ShowWinLosePopUpWithDelay(); }, "ShowWinLosePopUpWithDelay");
      break;
    case BurgerMode::kTimeAttack: TimeAttackEnd(); break;
    // Other modes open no pop-up from here; the level is only left inactive.
    default: Log::Info("LevelTimer: time up in mode " + std::to_string(GlobalVariables::GameplayMode)); break;
  }
}

void LevelTimer::TimeAttackEnd() {
  if (SoundManager* s = SoundManager::Instance()) s->Stop_GameplayMusic();
  Log::Info("TimeAttack MODE");
  if (SoundManager* s = SoundManager::Instance()) s->Play_Win();
  OpenPopUp(kScene.Find("Canvas/PopUps/TimeAttackEndMenu"));
  kScene.SetText("TimeAttackFinalText", std::to_string(LevelGenerator::mealEarningFinal));
}

void LevelTimer::TimeUpDisableInteraction() { DisableTableAtTimeUp(kWho); }

// A positive n is a bonus and a negative one a penalty; the sign picks the label's text and
// colours. std::to_string already writes the minus, so only the plus is added.
void LevelTimer::AddOrRemoveTime(int n) {
  if (GameObject* holder = kScene.Find("AddTimeSecHolder")) {
    kScene.PlayState(holder, "AddTime");
    if (GameObject* label = holder->FindOrWarn("+10")) {
      if (Text* t = label->GetComponent<Text>()) {
        t->setText(n > 0 ? "+" + std::to_string(n) : std::to_string(n));
        t->setColor(n > 0 ? Add2GreenMain : Remove2RedMain);
      }
      if (Outline* o = label->GetComponent<Outline>()) o->setEffectColor(n > 0 ? Add2GreenOutline : Color{1, 1, 1, 1});
    }
  }
  // A bonus cannot lift the time above the level's length: with 85 of 90 seconds left, +10 gives
  // 90. There is no lower bound, as SetTimerText treats anything below zero as time up.
  counterTime = std::min(counterTime + static_cast<float>(n), counterTimeStart);
  // Picks the clip from the new time, so a bonus that lifts the clock above 10 ends the
  // last-seconds alarm and a penalty can start it early.
  kScene.PlayState(kScene.Find("ClockHolder"), counterTime > 10 ? "ClockIdle" : "ClockLastTenSecondsAndEnd");
  // While the level is halted only counterTime changes. Redrawing then could run the time-up
  // branch.
  if (LevelGenerator::gameActive) {
    SetTimerText();
    AddFill(timeUnit * static_cast<float>(n) * 0.01f);
  }
}

void LevelTimer::PauseGame() {
  LevelGenerator::gameActive = false;
  isPause = true;
  // Stopping the coroutine drops the second in progress; the resume begins a fresh one.
  StopCoroutine(kCount);
  if (GlobalVariables::GameplayMode == BurgerMode::kChampionship) return;
  SetTipsSpeed(0);
  SetFigureSpeed(0);  // first: a running clip would light the steam again
  if (LevelGenerator::isMadCustomer) ShowSteam(false);
  kScene.SetAnimatorSpeed(kScene.Find("ClockHolder"), 0);
  if (SoundManager* s = SoundManager::Instance()) s->Pause_TimeCountDown();
}

void LevelTimer::SetGameActive() {
  // Before the level has started there is nothing to resume, and setting gameActive here would
  // start it too early.
  if (!LevelGenerator::gameStarted) return;
  const int mode = GlobalVariables::GameplayMode;
  // Two holds outlive the pause: the level start that has not run yet (it sets the level going itself
  // once the pause is over) and the tips tutorial, whose GOT IT sets it going again.
  const bool tutorialHolds = LevelGenerator::tipsTutorialShowing;
  const bool held = !started || tutorialHolds;
  // PauseGame leaves the championship's tips, figure and clock alone, so there is no animation to
  // set going again.
  if (mode == BurgerMode::kChampionship) {
    LevelGenerator::gameActive = true;
    return;
  }
  if (!held) LevelGenerator::gameActive = true;
  SetTipsSpeed(1);
  if (LevelGenerator::isMadCustomer) {
    // The mad customer's steam and figure come back together half a second after the resume; a
    // calm figure moves on at once.
    Invoke(
        0.5,
        [] {
          ShowSteam(true);
          SetFigureSpeed(1);
        },
        "ShowSteam");
  } else {
    SetFigureSpeed(1);
  }
  isPause = false;
  if (!tutorialHolds) kScene.SetAnimatorSpeed(kScene.Find("ClockHolder"), 1);
  if (SoundManager* s = SoundManager::Instance()) s->Resume_TimeCountDown();
  // Comes after the animations are running again, so a held or frozen level looks alive while its
  // count still waits.
  if (held || timeFrezzeActive) return;  // a freeze's end continues both clocks
  RestartCount();
  // Customer patience is a second clock, continued here only in the career.
  if (mode == BurgerMode::kCareer)
    if (auto* patience = kScene.Component<CustomerTimer>("CustomerTimerBar")) patience->ContinueCustomerTimer();
}

// Ends a career level: silences the customer and countdown sounds, switches off the smoke, then
// compares score and goal. It reads the score as it stands now, half a second after the time ran
// out.
void LevelTimer::ShowWinLosePopUpWithDelay() {
  SoundManager::resumeCountdownTime = 0;
  if (SoundManager* s = SoundManager::Instance()) {
    s->Stop_TimeCountDown();
    s->Stop_CustomerMad();
    s->Stop_CustomerMadDeparting();
    s->Stop_CustomerHappyDeparting();
  }
  if (GameObject* head = kScene.Find("HeadBG")) {
    kScene.SetActive(head->FindOrWarn("ParticlesHolder/SmokeParticleRight"), false);
    kScene.SetActive(head->FindOrWarn("ParticlesHolder/SmokeParticleLeft"), false);
  }
  if (GameObject* clock = kScene.Find("ClockHolder"))
    kScene.SetActive(clock->FindOrWarn("AnimationHolder/SmokeHolder/SmokeParticleMidle"), false);
  for (const char* holder : {"IngredientsHolder", "SideFoodsHolder"})
    if (GameObject* h = kScene.Find(holder))
      for (const auto& b : h->children())
        if (GameObject* pic = b->GetChild(0)) kScene.SetActive(pic->GetChild(0), false);

  const int level = Store::Get().GetInt(BurgerKey::kCurrentLevel);
  int G = 0;
  if (const LevelStruct* l = LevelsParser::Level(level)) G = l->levelGoal;
  else Log::Warn(std::string(kWho) + ": no level data for level " + std::to_string(level) + "; goal taken as 0");
  const int S = LevelGenerator::score;
  // The score holds meals and tips together, so the meals are what remains: a score of 230 with 30
  // from tips gives 200.
  LevelGenerator::mealEarningFinal = S - LevelGenerator::tipsEarningsFinal;
  const std::string meals = std::to_string(LevelGenerator::mealEarningFinal);
  const std::string tips = std::to_string(LevelGenerator::tipsEarningsFinal);

  // Reaching the goal exactly is a win. With the goal taken as 0 for a missing level, any score
  // from 0 up wins.
  if (S < G) {
    if (SoundManager* s = SoundManager::Instance()) {
      s->Stop_GameplayMusic();
      s->Play_Lose();
    }
    AdShow::AdLost();
    OpenPopUp(kScene.Find("Canvas/PopUps/LoseMenu"));
    kScene.SetText("IngredientsScoreLoseText", meals);
    kScene.SetText("TipsScoreLoseText", tips);
    kScene.SetText("GoalFinalLoseText", "<color=#ff0000ff>" + std::to_string(S) + "</color>/" + std::to_string(G));
    return;
  }
  LevelGenerator::winGame = true;
  // A level won as the tutorial is remembered both in memory and in the store; a failed save is
  // logged and the win goes on.
  if (LevelGenerator::tutorial) {
    GlobalVariables::tutorialPassed = true;
    Store::Get().SetInt(BurgerKey::kTutorialPassed, 1);
    if (!Store::Get().Save()) Log::Warn(std::string(kWho) + ": the passed tutorial was not saved");
  }
  if (SoundManager* s = SoundManager::Instance()) {
    s->Stop_GameplayMusic();
    s->Play_Win();
  }
  AdShow::AdWin();
  OpenPopUp(kScene.Find("Canvas/PopUps/WinMenu"));
  kScene.SetText("IngredientsScoreWinText", meals);
  kScene.SetText("TipsScoreWinText", tips);
  kScene.SetText("GoalFinalWinText", "<color=#00ff00ff>" + std::to_string(S) + "</color>/" + std::to_string(G));
  const int stars = StarsFor(S, G);
  // Stars not earned are hidden: with 2 the third goes, with 1 the second goes as well. The first
  // needs no test, since StarsFor gives at least 1.
  if (stars <= 2) kScene.SetActive(kScene.Find("Star3Holder"), false);
  if (stars <= 1) kScene.SetActive(kScene.Find("Star2Holder"), false);
  if (GlobalVariables* gv = GlobalVariables::Instance())
    gv->ChangeStarsOnWorld(GlobalVariables::numberOfWorldSelected, stars);
  else Log::Warn(std::string(kWho) + ": no GlobalVariables; the stars are not recorded");
}

}  // namespace velmo
