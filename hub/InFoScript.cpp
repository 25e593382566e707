/*
 * Turns button presses on a game's screens into scene changes and host calls. Leaving a game runs
 * from ExitBack through LoadPanel to BackToHub, which loads the hub scene and then stops the
 * burger menu music. The logout, privacy, more-games and quit handlers go to AdShow, some after
 * switching a confirmation screen.
 */
#include "hub/InFoScript.h"

#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "host/AdShow.h"
#include "hub/panels/LoadPanel.h"
#include "hub/panels/UIManager.h"

namespace velmo {

void InFoScript::Describe(ClassBuilder<InFoScript>& c) {
  c.VELMO_FIELD(exitScreen)
      .VELMO_FIELD(logoutScreen)
      .VELMO_FIELD(SHOWEX)
      .VELMO_FIELD(SHOWLOG)
      .VELMO_FIELD(YINSIcl)
      .VELMO_FIELD(MOREGAME)
      .VELMO_FIELD(email)
      .VELMO_FIELD(EMAil)
      .VELMO_OP(ExitBack)
      .VELMO_OP(ShowLogOut)
      .VELMO_OP(YSCL)
      .VELMO_OP(MoreGs)
      .VELMO_OP(BtnLogout)
      .VELMO_OP(YesButtonClicked)
      .VELMO_OP(ExitAndLogOff)
      .VELMO_OP(ShowMail);
}

namespace {
// The burger game's sound manager is reached through the registry, as a scene binding would reach it:
// the hub does not depend on the games.
void StopBurgerMenuMusic() {
  Component* found = nullptr;
  Runtime::Get().ForEachComponent([&](Component& c) {
    // The visit goes on after a match, so the test on found keeps the first one.
    if (!found && c.ClassName() == "SoundManager") found = &c;
  });
  // Logged as information only, since the return to the hub works without a SoundManager.
  if (!found) {
    Log::Info("InFoScript: no SoundManager loaded; no menu music to stop");
    return;
  }
  std::string err;
  // A failed call ends in a warning and does not undo the scene change already requested.
  if (!Registry::Get().Call(*found, "Stop_MenuMusic", ArgValue{}, err))
    Log::Warn("InFoScript: SoundManager.Stop_MenuMusic failed: " + err);
}
}  // namespace

// Static, so GoMain can be given it without tying the step to an InFoScript object.
void InFoScript::BackToHub() {
  SceneManager::Get().LoadScene(kHubScene);
  StopBurgerMenuMusic();
}

void InFoScript::ExitBack() {
  UIManager& ui = UIManager::Instance();
  ui.ShowPanel<LoadPanel>();
  // The panel is shown first so that GetPanel can find it; BackToHub is passed on here, not
  // called.
  if (LoadPanel* p = ui.GetPanel<LoadPanel>()) p->GoMain(&InFoScript::BackToHub);
}

void InFoScript::ShowLogOut() {
  if (GameObject* g = logoutScreen.get()) g->SetActive(true);
  else Log::Warn("InFoScript on '" + go().Path() + "': logoutScreen is not set");
  // Runs even when logoutScreen is unset.
  AdShow::AdCom();
}

void InFoScript::YSCL() { AdShow::AdYscl(); }
void InFoScript::MoreGs() { AdShow::AdMore(); }
void InFoScript::BtnLogout() { AdShow::AdLogout(); }
void InFoScript::YesButtonClicked() { AdShow::AdQuit(); }

void InFoScript::ExitAndLogOff() {
  // Unset screens are skipped silently here, unlike in ShowLogOut.
  if (GameObject* g = exitScreen.get()) g->SetActive(false);
  if (GameObject* g = logoutScreen.get()) g->SetActive(false);
  AdShow::AdHome();
}

void InFoScript::ShowMail(bool) {}

}  // namespace velmo
