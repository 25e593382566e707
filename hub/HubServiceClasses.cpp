/*
 * Registers the hub's service classes in four groups, which the one public function runs in turn.
 * Nearly every entry pairs a string with a member pointer; the string is the name used for
 * lookups, so a member can be renamed in C++ while its string stays. Panels go through
 * BasePanel::RegisterBase first. BrawnManager is added with addresses inside its single instance,
 * and HubBalances supplies its entries through its own Describe function.
 */
#include "hub/HubServiceClasses.h"

#include "engine/Describe.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hub/BKMusic.h"
#include "hub/BrawnManager.h"
#include "hub/panels/BrawnPanel.h"
#include "hub/ButtonAnime.h"
#include "hub/panels/ExitPanel.h"
#include "hub/GameButton.h"
#include "hub/HubBalances.h"
#include "hub/panels/GetCoinsPanel.h"
#include "hub/JPPDetails.h"
#include "hub/JPrivacyPolicy.h"
#include "hub/LevelManager.h"
#include "hub/panels/LogoutPanel.h"
#include "hub/panels/SettingPanel.h"
#include "hub/UnlockPanel.h"
#include "hub/UnlockSkinItem.h"

namespace velmo {

namespace {

void RegisterPanels() {
  auto setting = Registry::Get().Add<SettingPanel>();
  // RegisterBase gets the named builder, and the panel's own entries chain onto its result; the
  // panels below follow the same pattern.
  BasePanel::RegisterBase(setting)
      .field("closeBtn", &SettingPanel::closeBtn)
      .field("exitBtn", &SettingPanel::exitBtn)
      .field("logoutBtn", &SettingPanel::logoutBtn)
      .member("exitbool", &SettingPanel::exitbool)
      .field("email", &SettingPanel::email);

  auto exit = Registry::Get().Add<ExitPanel>();
  BasePanel::RegisterBase(exit)
      .field("noBtn", &ExitPanel::noBtn)
      .field("yesBtn", &ExitPanel::yesBtn)
      .op("ExitGame", &ExitPanel::ExitGame);

  auto logout = Registry::Get().Add<LogoutPanel>();
  BasePanel::RegisterBase(logout)
      .field("noBtn", &LogoutPanel::noBtn)
      .field("yesBtn", &LogoutPanel::yesBtn)
      .op("LogoutGame", &LogoutPanel::LogoutGame);

  auto brawn = Registry::Get().Add<BrawnPanel>();
  BasePanel::RegisterBase(brawn)
      .field("noBtn", &BrawnPanel::noBtn)
      .field("freeBtn", &BrawnPanel::freeBtn)
      .op("GetBrawn", &BrawnPanel::GetBrawn);
  // The plain stamina store has no object of its own: its caches are read through the offer's class.
  BrawnManager& m = BrawnManager::Instance();
  // These are addresses of the singleton's variables, not member pointers, as there is no
  // component to resolve them against. They stay valid for the whole run because Instance returns
  // a function-local static. Reading an entry gives the raw cache: before the first Brawns() call,
  // "brawns" is -1 and not the stored number.
  Registry::Get()
      .AddPlain<BrawnManager>("BrawnManager")
      .staticField("coins", &m.coins)
      .staticField("CoinsPPName", &m.CoinsPPName)
      .staticField("brawns", &m.brawns)
      .staticField("BrawnsMax", &m.BrawnsMax)
      .staticField("getBrawnsTime", &m.getBrawnsTime);

  auto coins = Registry::Get().Add<GetCoinsPanel>();
  // shopController is exposed through a getter that turns it into the path of its object. The null
  // test comes first, so an unset controller passes nullptr to PathJson and is not dereferenced.
  BasePanel::RegisterBase(coins)
      .field("noBtn", &GetCoinsPanel::noBtn)
      .field("freeBtn", &GetCoinsPanel::freeBtn)
      .getter("shopController", [](const GetCoinsPanel& p) { return PathJson(p.shopController ? p.shopController->gameObject() : nullptr); })
      .op("GetCoins", &GetCoinsPanel::GetCoins);
}

void RegisterLevelAndUnlock() {
  Registry::Get()
      .Add<LevelManager>()
      .field("Levels", &LevelManager::Levels)
      .field("currentLevel", &LevelManager::currentLevel)
      .field("level", &LevelManager::level)
      .field("levelPPName", &LevelManager::levelPPName)
      .op("StartLevel", &LevelManager::StartLevel)
      .op("InitLevel", &LevelManager::InitLevel);

  // The one class here that lists its entries in its own Describe function, so its names are
  // changed in HubBalances.cpp.
  Registry::Get().Describe<HubBalances>();

  // Only ops are exposed, and unlike the panels above this class is not passed through
  // RegisterBase.
  Registry::Get().Add<UnlockPanel>()
      .op("ShowPanel", &UnlockPanel::ShowPanel)
      .op("HidePanel", &UnlockPanel::HidePanel)
      .op("UnLockSkin", &UnlockPanel::UnLockSkin);

  Registry::Get()
      .Add<UnlockSkinItem>()
      .field("id", &UnlockSkinItem::id)
      .field("state", &UnlockSkinItem::state)
      .field("unlockBtn", &UnlockSkinItem::unlockBtn)
      .field("unlockedBtn", &UnlockSkinItem::unlockedBtn)
      .op("UpdateState", &UnlockSkinItem::UpdateState);
}

void RegisterSoundAndButtons() {
  // The cast selects the PlayVoice that takes no arguments; with overloads, the bare member
  // pointer would be ambiguous and would not compile. "instance" is a static field, so it is given
  // by plain address and not per object.
  Registry::Get()
      .Add<BKMusic>()
      .staticField("instance", &BKMusic::instance)
      .member("bkSource", &BKMusic::bkSource)
      .field("talkVoiceRes", &BKMusic::talkVoiceRes)
      .member("isStopVoice", &BKMusic::isStopVoice)
      .member("musicValue", &BKMusic::musicValue)
      .member("soundValue", &BKMusic::soundValue)
      .op("ChangeMusicValue", &BKMusic::ChangeMusicValue)
      .op("ChangeSoundValue", &BKMusic::ChangeSoundValue)
      .op("PlayMusic", &BKMusic::PlayMusic)
      .op("StopMusic", &BKMusic::StopMusic)
      .op("PlaySound", &BKMusic::PlaySound)
      .op("PlayVoice", static_cast<void (BKMusic::*)()>(&BKMusic::PlayVoice))
      .op("ClaerVoice", &BKMusic::ClaerVoice)
      .op("SetIsOpen", &BKMusic::SetIsOpen);

  // Rate and btnTime are settings, while BaseScale is overwritten by Awake with the object's local
  // scale. A button woken at scale 0.8 with the default Rate grows to 0.8 x 1.15 = 0.92.
  Registry::Get()
      .Add<ButtonAnime>()
      .field("Rate", &ButtonAnime::Rate)
      .field("btnTime", &ButtonAnime::btnTime)
      .member("BaseScale", &ButtonAnime::BaseScale);

  // Both entries are whole lists of bindings, so one press or release can make several calls.
  Registry::Get()
      .Add<GameButton>()
      .field("onPointerDown", &GameButton::onPointerDown)
      .field("onPointerUp", &GameButton::onPointerUp);
}

void RegisterPrivacy() {
  Registry::Get()
      .Add<JPrivacyPolicy>()
      .field("view", &JPrivacyPolicy::view)
      .member("matchWidthOrHeight", &JPrivacyPolicy::matchWidthOrHeight)
      .member("referenceResolution", &JPrivacyPolicy::referenceResolution)
      .op("openGame", &JPrivacyPolicy::openGame)
      .op("showPPScene", &JPrivacyPolicy::showPPScene)
      .op("showPP", &JPrivacyPolicy::showPP)
      .op("onEnter", &JPrivacyPolicy::onEnter)
      .op("onExit", &JPrivacyPolicy::onExit);

  // verticalNormalizedPosition is the position ScrollToTop last asked for, 1 for the top, and not
  // a reading taken from the scroll view.
  Registry::Get()
      .Add<JPPDetails>()
      .field("contetText", &JPPDetails::contetText)
      .field("View", &JPPDetails::View)
      .field("scrollView", &JPPDetails::scrollView)
      .member("verticalNormalizedPosition", &JPPDetails::verticalNormalizedPosition)
      .op("show", &JPPDetails::show)
      .op("hide", &JPPDetails::hide);
}

}  // namespace

// BrawnManager is registered inside RegisterPanels, next to the stamina offer, although it is no
// panel.
void RegisterHubServiceClasses() {
  RegisterPanels();
  RegisterLevelAndUnlock();
  RegisterSoundAndButtons();
  RegisterPrivacy();
}

}  // namespace velmo
