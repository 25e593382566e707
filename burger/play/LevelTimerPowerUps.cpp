// LevelTimer's time power-ups: time freeze (both clocks stand 5 s) and add time (10 s, 15 after the
// rewarded video), each 500 coins, and the not-enough-coins panel's answers in play.
#include <algorithm>

#include "burger/BurgerKeys.h"
#include "burger/menus/SoundManager.h"
#include "burger/play/CustomerTimer.h"
#include "burger/play/GlobalVariables.h"
#include "burger/play/LevelGenerator.h"
#include "burger/play/LevelTimer.h"
#include "burger/play/PlayHelpers.h"
#include "engine/Animator.h"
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
#include "host/ClientIdeSystem.h"

namespace velmo {
namespace {

constexpr const char* kWho = "LevelTimer";
constexpr int kPowerPrice = 500;
constexpr double kFreezeSeconds = 5;

constexpr SceneQuery kScene{kWho};

void ShowCoins() {
  if (GameObject* g = kScene.Find("CoinsText"))
    if (Text* t = g->GetComponent<Text>()) t->setText(std::to_string(StoredCoins()));
}
// No balance check is made here: TimeFreeze and AddTime both turn away anything under 500 first,
// so 500 coins become 0 and the balance never goes negative. The counter is redrawn last because
// ShowCoins reads the stored value back.
void Pay() {
  Store::Get().SetInt(BurgerKey::kCoins, StoredCoins() - kPowerPrice);
  Store::Get().Save();
  ShowCoins();
}
// The customer timer's ice is touched in career mode alone, the same condition under which
// TimeFreezeStep restarts the patience.
void Ice(std::string_view state) {
  kScene.PlayState(kScene.Find("IceHolderBg"), state);
  kScene.PlayState(kScene.Find("IceHolderMainTimer"), state);
  if (GlobalVariables::GameplayMode == BurgerMode::kCareer)
    kScene.PlayState(kScene.Find("IceHolderCustomerTimer"), state);
}

}  // namespace

// Both purchases come here before anything is charged or changed, so a refusal leaves the clocks
// and the balance as they were.
void LevelTimer::NotEnoughCoins() {
  RefuseForCoins(kScene.Find("HeaderHolder/CoinHolderlHolder"), NotEnoughCoinsPanel.get(), kWho);
  AdShow::AdInGame();
}

void LevelTimer::TimeFreeze() {
  if (StoredCoins() < kPowerPrice) return NotEnoughCoins();
  // Checked before Pay, so a tap during a running freeze or in the last second costs nothing: with
  // no minutes left, seconds at 1 is refused and 2 is accepted. The coin check above comes first,
  // so a player short of coins gets the panel even during a freeze.
  if (LevelGenerator::timeFreezeActive || !(minutes > 0 || seconds > 1)) return;
  if (SoundManager* s = SoundManager::Instance()) s->Play_PowerUp();
  Pay();
  if (SoundManager* s = SoundManager::Instance()) s->Play_Coins();
  StartCoroutine(TimeFreezeStep(), "TimeFreeze");
}

Task LevelTimer::TimeFreezeStep() {
  timeFrezzeActive = true;
  if (SoundManager* s = SoundManager::Instance()) s->Pause_TimeCountDown();
  kScene.SetAnimatorSpeed(kScene.Find("ClockHolder"), 0);
  LevelGenerator::gameActive = false;  // halts the level clock and the customer's patience
  // TimeFreeze tests this flag, not timeFrezzeActive; it stays set across the wait, so a second
  // tap cannot buy an overlapping freeze.
  LevelGenerator::timeFreezeActive = true;
  Ice("IceArriving");
  co_await WaitForSeconds{kFreezeSeconds};  // game time
  while (isPause) co_await NextFrame{};     // a pause holds the freeze's end
  if (SoundManager* s = SoundManager::Instance()) s->Resume_TimeCountDown();
  kScene.SetAnimatorSpeed(kScene.Find("ClockHolder"), 1);
  Ice("IceDeparting");
  // Only career mode has its patience restarted by hand; in the other modes clearing the freeze
  // flags and restarting the level timer is enough here.
  if (GlobalVariables::GameplayMode == BurgerMode::kCareer) {
    LevelGenerator::customerActive = true;
    if (auto* patience = kScene.Component<CustomerTimer>("CustomerTimerBar")) patience->ContinueCustomerTimer();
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
  // At or above the limit the tap ends here unpaid: 60 is refused without the video, while with it
  // 60 is accepted and 75 is refused.
  if (counterTime >= limit) return;
  GameObject* button = kScene.Find("AddTimeImage");
  SetTappable(button, false);
  if (SoundManager* s = SoundManager::Instance()) s->Play_PowerUp();
  Pay();
  if (GameObject* holder = kScene.Find("AddTimeSecHolder")) {
    if (GameObject* label = holder->FindOrWarn("+10")) {
      if (Text* t = label->GetComponent<Text>()) {
        t->setText("+10");
        t->setColor(PowerMain);
      }
      if (Outline* o = label->GetComponent<Outline>()) o->setEffectColor(PowerOutline);
    }
    kScene.PlayState(holder, "AddTime");
  }
  // The gain is cut off at the starting time: with a start of 60, 45 becomes 55 but 52 becomes 60,
  // not 62. The full price is paid either way.
  counterTime = std::min(counterTime + static_cast<float>(gain), counterTimeStart);
  // Tested on the new time: 3 + 10 = 13 puts the clock back to idle and ends the countdown sound,
  // while 0 + 10 = 10 is not above 10 and keeps the last-seconds animation.
  if (counterTime > 10) {
    kScene.PlayState(kScene.Find("ClockHolder"), "ClockIdle");
    if (SoundManager* s = SoundManager::Instance()) s->Stop_TimeCountDown();
  } else {
    kScene.PlayState(kScene.Find("ClockHolder"), "ClockLastTenSecondsAndEnd");
  }
  if (LevelGenerator::gameActive) {
    SetTimerText();
    AddFill(10 * timeUnit * 0.01f);
  }
  // No return lies between the disabling above and this line, so a paid purchase always leaves the
  // button tappable again.
  SetTappable(button, true);
}

void LevelTimer::No() {
  AdShow::AdInGame();
  if (GameObject* p = NotEnoughCoinsPanel.get()) p->SetActive(false);
}

// The reward does not go through ShowCoins, so the counter that ShowCoins writes is named here to
// be refreshed with the new balance.
void LevelTimer::ShowVideoReward() { AskCoinsVideo(NotEnoughCoinsPanel, {"CoinsText"}); }

}  // namespace velmo
