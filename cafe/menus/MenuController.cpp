/*
 * Connects the cafe menu's buttons to scene loads, panels and host calls. Start restores the time
 * scale, shows the balance and adds listeners to five of the buttons; the remaining handlers are
 * exposed through Describe. The money lives in the store under kMoneyKey, so a change is written
 * there first and PlayerMoney then redraws the text from it. Answers from the host come through
 * callbacks that look the menu up again before touching its panels.
 */
#include "cafe/menus/MenuController.h"

#include "cafe/menus/CafeScreens.h"
#include "cafe/play/CafeCommon.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "host/AdShow.h"
#include "host/ClientIde.h"
#include "host/ClientIdeSystem.h"
#include "hub/BKMusic.h"
#include "hub/panels/LoadPanel.h"
#include "hub/panels/UIManager.h"

namespace velmo {

void MenuController::Describe(ClassBuilder<MenuController>& c) {
  c.VELMO_FIELD(tapSfx)
      .VELMO_FIELD(playerMoney)
      .VELMO_FIELD(exitBtn)
      .VELMO_FIELD(ysclBtn)
      .VELMO_FIELD(mgBtn)
      .VELMO_FIELD(logoutBtn)
      .VELMO_FIELD(Coins)
      .VELMO_FIELD(exitPanel)
      .VELMO_FIELD(logoutPanel)
      .VELMO_FIELD(coinsPanel)
      .VELMO_OP(PlayerMoney)
      .VELMO_OP(tapManager1)
      .VELMO_OP(tapManager2)
      .VELMO_OP(tapManager3)
      .VELMO_OP(tapManager4)
      .VELMO_OP(yesQuit)
      .VELMO_OP(yesLogout)
      .VELMO_OP(No)
      .VELMO_OP(Video)
      .VELMO_OP(VideoNo)
      .VELMO_OP(ShowExitPanel);
}

namespace {
constexpr const char* kMoneyKey = "PlayerMoney";

// An unset or destroyed panel is skipped, so callers need no check of their own.
void Show(const Handle<GameObject>& g, bool on) {
  if (GameObject* o = g.get()) o->SetActive(on);
}
}  // namespace

void MenuController::Start() {
  Time::setTimeScale(1);
  PlayerMoney();
  // Listeners and callbacks capture this handle and test it when they run, because the menu may
  // have been destroyed by then; a captured raw pointer would dangle.
  Handle<MenuController> self(this);
  if (Button* b = exitBtn.get())
    b->AddListener([self] {
      MenuController* m = self.get();
      if (!m || m->IsCoroutineRunning("ShowMenu")) return;  // one way back, however often it is tapped
      UIManager::Instance().GetPanel<LoadPanel>();
      // The name passed here must match the one tested above, as it is what stops a second tap
      // from starting another way back.
      m->StartCoroutine(m->ShowMenu(), "ShowMenu");
    });
  if (Button* b = logoutBtn.get())
    b->AddListener([self] {
      if (auto* m = self.get()) m->Logout();
    });
  if (Button* b = ysclBtn.get()) b->AddListener([] { AdShow::AdYscl(); });
  if (Button* b = mgBtn.get()) b->AddListener([] { AdShow::AdMore(); });
  if (Button* b = Coins.get())
    b->AddListener([self] {
      AdShow::AdInGame();
      if (auto* m = self.get()) Show(m->coinsPanel, true);
    });
}

// The balance is not cached here, so call this after each write to the stored money or the text
// keeps the old number.
void MenuController::PlayerMoney() {
  if (Text* t = playerMoney.get()) t->setText(LocalBalanceText(Store::Get().GetInt(kMoneyKey)));
}

Task MenuController::ShowMenu() {
  co_await WaitForSecondsRealtime{1};
  ThroughLoadingScreen([] {
    SceneManager::Get().LoadScene("All_MainScene");
    // The music object may not exist, hence the null check; the scene load does not depend on it.
    if (BKMusic* music = BKMusic::Instance()) music->StopMusic();
  });
}

void MenuController::Logout() {
  Handle<MenuController> self(this);
  // The channel's answer picks the path: with showLogout set the confirmation panel opens and
  // yesLogout finishes the job, otherwise the host's logout is called directly.
  ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([self](const ChannelObj& c) {
                             if (!c.showLogout) {
                               AdShow::AdLogout();
                               return;
                             }
                             if (auto* m = self.get()) Show(m->logoutPanel, true);
                             AdShow::AdCom();
                           }));
}

void MenuController::ShowExitPanel() {
  Handle<MenuController> self(this);
  AdShow::AdQuitFrom([self] {
    if (auto* m = self.get()) Show(m->exitPanel, true);
    AdShow::AdCom();
  });
}

void MenuController::playSfx() { PlayOnOwnSource(go(), tapSfx); }

void MenuController::tapManager1() {
  AdShow::AdStartToGame();
  playSfx();
  // The mode is stored before the load is started, so the play scene does not find the mode of an
  // earlier session.
  Store::Get().SetString("gameMode", "FREEPLAY");
  ThroughLoadingScreen([] { SceneManager::Get().LoadScene("Game-cafe"); });
}

void MenuController::tapManager2() {
  AdShow::AdStartToGame();
  playSfx();
  Store::Get().SetString("gameMode", "CAREER");
  // The career map loads without the loading screen. Just the mode is stored at this point; the
  // level's goal, time and products follow when a level is chosen on the map.
  SceneManager::Get().LoadScene("LevelSelection-cafe");
}

void MenuController::tapManager3() {
  AdShow::AdCom();
  playSfx();
  SceneManager::Get().LoadScene("Shop-cafe");
}

void MenuController::tapManager4() {
  playSfx();
  SceneManager::Get().LoadScene("BuyCoinPack-cafe");
}

void MenuController::yesQuit() { AdShow::AdQuit(); }
void MenuController::yesLogout() { AdShow::AdLogout(); }

// Serves both confirmations, so it hides both panels; hiding one that is already hidden changes
// nothing.
void MenuController::No() {
  Show(exitPanel, false);
  Show(logoutPanel, false);
  AdShow::AdHome();
}

void MenuController::Video() {
  Handle<MenuController> self(this);
  ClientIdeSystem::Control(ClientIde::Video, std::string("buy"), true, BoolCallback([self](bool watched) {
                             if (!watched) {
                               AdShow::AdAlert("奖励获取失败", "Watch videos to earn rewards");
                               return;
                             }
                             AdShow::AdAlert("解锁成功", " Unlocked for successfully");
                             Store& store = Store::Get();
                             // The balance is read when the answer arrives, so coins spent or
                             // earned during the video are kept: 150 becomes 350. The saturating
                             // add stops at the int limit where a plain addition would overflow.
                             store.SetInt(kMoneyKey, SaturatingAdd(store.GetInt(kMoneyKey), kVideoCoins));
                             // The coins are in the store by now, so a menu that is already gone
                             // costs the player the text update and not the reward.
                             if (auto* m = self.get()) m->PlayerMoney();
                           }));
}

void MenuController::VideoNo() {
  AdShow::AdHome();
  Show(coinsPanel, false);
}

}  // namespace velmo
