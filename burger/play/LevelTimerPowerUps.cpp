// LevelTimer's time power-ups: time freeze (both clocks stand 5 s) and add time (10 s, 15 after the
// rewarded video), each 500 coins, and the not-enough-coins panel's answers in play.
#include <algorithm>

#include "burger/BurgerClasses.h"
#include "burger/menus/SoundManager.h"
#include "burger/play/GlobalVariables.h"
#include "burger/play/LevelGenerator.h"
#include "burger/play/LevelTimer.h"
#include "burger/play/PlayCalls.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "engine/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "host/AdShow.h"
#include "host/ClientIdeSystem.h"

namespace velmo {
namespace {

constexpr const char* kWho = "LevelTimer";
constexpr int kPowerPrice = 500;
constexpr double kFreezeSeconds = 5;

GameObject* Find(std::string_view path) { return FindInScenesOrWarn(path, kWho); }
SoundManager* Sound() { return SoundManager::Instance(); }
int StoredCoins() { return Store::Get().GetInt("coins"); }

void PlayState(GameObject* g, std::string_view state) {
  if (!g) return;
  if (Animator* a = g->GetComponent<Animator>()) a->Play(state);
  else Log::Warn(std::string(kWho) + ": \"" + g->Path() + "\" has no Animator for \"" + std::string(state) + "\"");
}
void SetAnimSpeed(GameObject* g, float speed) {
  if (g)
    if (Animator* a = g->GetComponent<Animator>()) a->speed = speed;
}
void ShowCoins() {
  if (GameObject* g = Find("CoinsText"))
    if (Text* t = g->GetComponent<Text>()) t->setText(std::to_string(StoredCoins()));
}
void Pay() {
  Store::Get().SetInt("coins", StoredCoins() - kPowerPrice);
  Store::Get().Save();
  ShowCoins();
}
void Ice(std::string_view state) {
  PlayState(Find("IceHolderBg"), state);
  PlayState(Find("IceHolderMainTimer"), state);
  if (GlobalVariables::GameplayMode == 1) PlayState(Find("IceHolderCustomerTimer"), state);
}

}  // namespace

void LevelTimer::NotEnoughCoins() {
  if (SoundManager* s = Sound()) s->Play_NoMoney();
  PlayState(Find("HeaderHolder/CoinHolderlHolder"), "NotEnoughCoins");
  if (GameObject* p = NotEnoughCoinsPanel.get()) {
    if (LevelGenerator::hooks.openPopUp) LevelGenerator::hooks.openPopUp(*p);
    else p->SetActive(true);
  } else {
    Log::Warn(std::string(kWho) + ": no NotEnoughCoinsPanel");
  }
  AdShow::AdInGame();
}

void LevelTimer::TimeFreeze() {
  if (StoredCoins() < kPowerPrice) return NotEnoughCoins();
  if (LevelGenerator::timeFreezeActive || !(minutes > 0 || seconds > 1)) return;
  if (SoundManager* s = Sound()) s->Play_PowerUp();
  Pay();
  if (SoundManager* s = Sound()) s->Play_Coins();
  StartCoroutine(TimeFreezeStep(), "TimeFreeze");
}

Task LevelTimer::TimeFreezeStep() {
  timeFrezzeActive = true;
  if (SoundManager* s = Sound()) s->Pause_TimeCountDown();
  SetAnimSpeed(Find("ClockHolder"), 0);
  LevelGenerator::gameActive = false;  // halts the level clock and the customer's patience
  LevelGenerator::timeFreezeActive = true;
  Ice("IceArriving");
  co_await WaitForSeconds{kFreezeSeconds};  // game time
  while (isPause) co_await NextFrame{};      // a pause holds the freeze's end
  if (SoundManager* s = Sound()) s->Resume_TimeCountDown();
  SetAnimSpeed(Find("ClockHolder"), 1);
  Ice("IceDeparting");
  if (GlobalVariables::GameplayMode == 1) {
    LevelGenerator::customerActive = true;
    CallPlayOperation("CustomerTimerBar", "CustomerTimer", "ContinueCustomerTimer", kWho);
  }
  LevelGenerator::gameActive = true;
  LevelGenerator::timeFreezeActive = false;
  timeFrezzeActive = false;
  StopTimerDecrease();
  StartLevelTimer();
}

void LevelTimer::AddTime() {
  if (StoredCoins() < kPowerPrice) return NotEnoughCoins();
  const float limit = LevelGenerator::timeVideoWatched ? 75 : 60;
  const int gain = LevelGenerator::timeVideoWatched ? 15 : 10;
  if (counterTime >= limit) return;
  GameObject* button = Find("AddTimeImage");
  SetTappable(button, false);
  if (SoundManager* s = Sound()) s->Play_PowerUp();
  Pay();
  if (GameObject* holder = Find("AddTimeSecHolder")) {
    if (GameObject* label = holder->FindOrWarn("+10")) {
      if (Text* t = label->GetComponent<Text>()) {
        t->setText("+10");
        t->setColor(PowerMain);
      }
      if (Outline* o = label->GetComponent<Outline>()) o->setEffectColor(PowerOutline);
    }
    PlayState(holder, "AddTime");
  }
  counterTime = std::min(counterTime + static_cast<float>(gain), counterTimeStart);
  if (counterTime > 10) {
    PlayState(Find("ClockHolder"), "ClockIdle");
    if (SoundManager* s = Sound()) s->Stop_TimeCountDown();
  } else {
    PlayState(Find("ClockHolder"), "ClockLastTenSecondsAndEnd");
  }
  if (LevelGenerator::gameActive) {
    SetTimerText();
    AddFill(10 * timeUnit * 0.01f);
  }
  SetTappable(button, true);
}

void LevelTimer::No() {
  AdShow::AdInGame();
  if (GameObject* p = NotEnoughCoinsPanel.get()) p->SetActive(false);
}

void LevelTimer::ShowVideoReward() { AskCoinsVideo(NotEnoughCoinsPanel, {"CoinsText"}); }

}  // namespace velmo
