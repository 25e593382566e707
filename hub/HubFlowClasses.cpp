/*
 * Fills the class registry with the screens and scene starters that lead from start-up to a game
 * and back. Each Add yields a builder, and the chained calls pair a string with a member pointer.
 * Panels pass their builder through BasePanel::RegisterBase and chain their own entries onto what
 * it returns. The last step installs the host's open-game callback, and one that is already set
 * wins.
 */
#include "hub/HubFlowClasses.h"

#include "engine/Describe.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "host/ClientIdeMessage.h"
#include "hub/GameScene.h"
#include "hub/InFoScript.h"
#include "hub/panels/LoadPanel.h"
#include "hub/LoadScene.h"
#include "hub/panels/MainPanel.h"
#include "hub/MenuScene.h"
#include "hub/StartPanel.h"
#include "hub/panels/StartPanel_New.h"
#include "hub/StartScene.h"
#include "hub/panels/UIManager.h"

namespace velmo {

void RegisterHubFlowClasses() {
  auto& r = Registry::Get();

  {
    // The braces keep each builder's name local, so the next panel's block can use b again.
    auto b = r.Add<StartPanel_New>();
    BasePanel::RegisterBase(b)
        .field("slider", &StartPanel_New::slider)
        .field("bgImg", &StartPanel_New::bgImg)
        .field("fillImg", &StartPanel_New::fillImg)
        .field("loadText", &StartPanel_New::loadText)
        .field("loadSpeed", &StartPanel_New::loadSpeed)
        .member("barStarted", &StartPanel_New::barStarted)
        .op("GoMain", &StartPanel_New::GoMain);
  }
  {
    // Same bar entries as StartPanel_New, but GoMain is not an op here: InFoScript::ExitBack calls
    // it directly and passes it the step to run.
    auto b = r.Add<LoadPanel>();
    BasePanel::RegisterBase(b)
        .field("slider", &LoadPanel::slider)
        .field("bgImg", &LoadPanel::bgImg)
        .field("fillImg", &LoadPanel::fillImg)
        .field("loadText", &LoadPanel::loadText)
        .field("loadSpeed", &LoadPanel::loadSpeed)
        .member("barStarted", &LoadPanel::barStarted);
  }
  {
    auto b = r.Add<MainPanel>();
    BasePanel::RegisterBase(b)
        .field("playOneBtn", &MainPanel::playOneBtn)
        .field("playTwoBtn", &MainPanel::playTwoBtn)
        .field("privacyBtn", &MainPanel::privacyBtn)
        .field("moveBtn", &MainPanel::moveBtn)
        .field("settingBtn", &MainPanel::settingBtn)
        .field("bg", &MainPanel::bg)
        .field("sceneEntrance", &MainPanel::sceneEntrance)
        .field("firstValueName", &MainPanel::firstValueName)
        .op("PlayOne", &MainPanel::PlayOne)
        .op("PlayTwo", &MainPanel::PlayTwo);
  }
  // Added by type alone: this registration gives these three starters no named fields or ops.
  r.Add<StartScene>();
  r.Add<MenuScene>();
  r.Add<LoadScene>();
  // As an op, ShowAd can be called by name without the one-second wait that Start puts before it.
  r.Add<GameScene>().op("ShowAd", &GameScene::ShowAd);
  // A separate class from StartPanel_New above, and not passed through RegisterBase.
  r.Add<StartPanel>();
  // The entries from SHOWEX to EMAil are kept although the class does not read them, because the
  // scenes set them by name.
  r.Add<InFoScript>()
      .field("exitScreen", &InFoScript::exitScreen)
      .field("logoutScreen", &InFoScript::logoutScreen)
      .field("SHOWEX", &InFoScript::SHOWEX)
      .field("SHOWLOG", &InFoScript::SHOWLOG)
      .field("YINSIcl", &InFoScript::YINSIcl)
      .field("MOREGAME", &InFoScript::MOREGAME)
      .field("email", &InFoScript::email)
      .field("EMAil", &InFoScript::EMAil)
      .op("ExitBack", &InFoScript::ExitBack)
      .op("ShowLogOut", &InFoScript::ShowLogOut)
      .op("YSCL", &InFoScript::YSCL)
      .op("MoreGs", &InFoScript::MoreGs)
      .op("BtnLogout", &InFoScript::BtnLogout)
      .op("YesButtonClicked", &InFoScript::YesButtonClicked)
      .op("ExitAndLogOff", &InFoScript::ExitAndLogOff)
      .op("ShowMail", &InFoScript::ShowMail);

  // The privacy consent's "jump" opens the game: the scene of build index 1.
  if (!ClientIdeMessage::OpenGame) ClientIdeMessage::OpenGame = [] { SceneManager::Get().LoadSceneByIndex(1); };
}

}  // namespace velmo
