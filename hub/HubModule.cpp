/*
 * Declares the hub as one registry module on top of the i18n and host modules. The work sits in a
 * lambda given to AddModule, which hands the component classes to Describe in groups.
 * BrawnManager, which is no component, goes through DescribePlain with its name as a string. Last,
 * the lambda fills the open-game callback only if it is still empty, so an earlier one is kept.
 */
#include "hub/HubModule.h"

#include "engine/Describe.h"
#include "engine/SceneManager.h"
#include "host/ClientIdeMessage.h"
#include "host/HostModule.h"
#include "hub/BKMusic.h"
#include "hub/BrawnManager.h"
#include "hub/ButtonAnime.h"
#include "hub/FDScene.h"
#include "hub/FDYScene.h"
#include "hub/GameButton.h"
#include "hub/GameScene.h"
#include "hub/HubBalances.h"
#include "hub/InFoScript.h"
#include "hub/JOperateFunction.h"
#include "hub/JPPDetails.h"
#include "hub/JPrivacyPolicy.h"
#include "hub/LevelManager.h"
#include "hub/LoadScene.h"
#include "hub/MenuScene.h"
#include "hub/RainAnime.h"
#include "hub/StartPanel.h"
#include "hub/StartScene.h"
#include "hub/UnlockPanel.h"
#include "hub/UnlockSkinItem.h"
#include "hub/panels/AssistPanel.h"
#include "hub/panels/BrawnPanel.h"
#include "hub/panels/ExitPanel.h"
#include "hub/panels/FDPanel.h"
#include "hub/panels/FDYPanel.h"
#include "hub/panels/GetCoinsPanel.h"
#include "hub/panels/LoadPanel.h"
#include "hub/panels/LogoutPanel.h"
#include "hub/panels/MainPanel.h"
#include "hub/panels/SettingPanel.h"
#include "hub/panels/StartPanel_New.h"
#include "i18n/I18nModule.h"

namespace velmo {

void RegisterHubModule() {
  RegisterI18nModule();
  RegisterHostModule();
  // The lambda captures nothing and uses the registry passed to it, so it does not depend on this
  // function still running.
  Registry::Get().AddModule("hub", [](Registry& r) {
    // Start-up and the main menu.
    r.Describe<StartScene, MenuScene, LoadScene, GameScene, StartPanel, InFoScript>();
    // A new panel needs its own Describe function and a place in one of these lists; otherwise
    // this module does not describe it.
    r.Describe<StartPanel_New, LoadPanel, MainPanel, SettingPanel, ExitPanel, LogoutPanel, AssistPanel>();
    // Balances, rewards and small services.
    r.DescribePlain<BrawnManager>("BrawnManager");
    r.Describe<BrawnPanel, GetCoinsPanel, HubBalances, LevelManager, UnlockPanel, UnlockSkinItem>();
    r.Describe<BKMusic, ButtonAnime, GameButton, JPrivacyPolicy, JPPDetails>();
    // Promotion events.
    r.Describe<JOperateFunction, FDScene, FDYScene, FDPanel, FDYPanel, RainAnime>();
    // The privacy consent's "jump" opens the game: the scene of build index 1.
    if (!ClientIdeMessage::OpenGame) ClientIdeMessage::OpenGame = [] { SceneManager::Get().LoadSceneByIndex(1); };
  });
}

}  // namespace velmo
