/*
 * Enters the menu screen class and the menu manager into the registry by hand, pairing a text name
 * with a member pointer for nearly every entry. Each class is added first, and the calls chained
 * onto it attach its fields, getters, static values and operations. The text names are separate
 * from the C++ names: renaming a member leaves its string as it was, while editing a string
 * changes the name it is registered under. No menu is created or operated here.
 */
#include "burger/menus/MenuClasses.h"

#include "burger/menus/Menu.h"
#include "burger/menus/MenuManager.h"
#include "engine/Animator.h"
#include "engine/Describe.h"
#include "engine/ui/Text.h"

namespace velmo {

void RegisterBurgerMenuClasses() {
  // IsOpen goes in as a getter through a lambda because it is computed from the animator or the
  // fallback flag, so there is no single data member to point at. `_animtor` is a real member and
  // is registered directly.
  Registry::Get()
      .Add<Menu>()
      .field("_animtor", &Menu::_animtor)
      .getter("IsOpen", [](const Menu& m) { return m.IsOpen(); })
      .op("ResetObject", &Menu::ResetObject)
      .op("DisableObject", &Menu::DisableObject);

  using MM = MenuManager;
  // AddCoinsTest is overloaded, so its bare address would be ambiguous in the chain below. The
  // typed pointer picks the version without arguments, which passes 1000 on to the one taking an
  // int.
  void (MM::*addCoins)() = &MM::AddCoinsTest;
  // popupType has its own kind of entry because it is a static of the class: all managers share
  // one value, and it does not go away with an instance.
  Registry::Get()
      .Add<MM>()
      .field("ad1", &MM::ad1)
      .field("ad2", &MM::ad2)
      .field("currentMenu", &MM::currentMenu)
      .field("currentPopUpMenu", &MM::currentPopUpMenu)
      .field("disabledObjects", &MM::disabledObjects)
      .member("worldSelectHeader", &MM::worldSelectHeader)
      .member("levelSelectHeader", &MM::levelSelectHeader)
      .member("shopHeader", &MM::shopHeader)
      .member("ratePopUp", &MM::ratePopUp)
      .member("crossPromotionInterstitial", &MM::crossPromotionInterstitial)
      .member("Levels", &MM::Levels)
      .member("CoinsWorld", &MM::CoinsWorld)
      .member("CoinsLevel", &MM::CoinsLevel)
      .member("CoinsShop", &MM::CoinsShop)
      .member("numberStr", &MM::numberStr)
      .member("numberInt", &MM::numberInt)
      .member("canEscape", &MM::canEscape)
      .staticField("popupType", &MM::popupType)
      .op("ShowMenu", &MM::ShowMenu)
      .op("ShowPopUpMenu", &MM::ShowPopUpMenu)
      .op("ClosePopUpMenu", &MM::ClosePopUpMenu)
      .op("CloseMenu", &MM::CloseMenu)
      .op("RefreshCoins", &MM::RefreshCoins)
      .op("RefreshShopCoins", &MM::RefreshShopCoins)
      .op("SetEmptyStateOfWorldChooser", &MM::SetEmptyStateOfWorldChooser)
      .op("SetArrivingStateOfWorldChooser", &MM::SetArrivingStateOfWorldChooser)
      .op("StartWorldChooser", &MM::StartWorldChooser)
      .op("MoveLeftWorld", &MM::MoveLeftWorld)
      .op("MoveRightWorld", &MM::MoveRightWorld)
      .op("SelectGameMode", &MM::SelectGameMode)
      .op("StartModeOrLevelSelector", &MM::StartModeOrLevelSelector)
      .op("LoadLevel", &MM::LoadLevel)
      .op("LoadNextLevel", &MM::LoadNextLevel)
      .op("VideoSkip", &MM::VideoSkip)
      .op("AdIconUI", &MM::AdIconUI)
      .op("PrepareLevels", &MM::PrepareLevels)
      .op("ScrollLevels", &MM::ScrollLevels)
      .op("ChangePopUpType", &MM::ChangePopUpType)
      .op("ShowPopUpMessageTitleText", &MM::ShowPopUpMessageTitleText)
      .op("ShowPopUpMessageCustomMessageText", &MM::ShowPopUpMessageCustomMessageText)
      .op("ShowPopUpDialogTitleText", &MM::ShowPopUpDialogTitleText)
      .op("ShowPopUpDialogCustomMessageText", &MM::ShowPopUpDialogCustomMessageText)
      .op("ShowMessage", &MM::ShowMessage)
      .op("CloseUnlockedPopUpAndStartGoalPopUp", &MM::CloseUnlockedPopUpAndStartGoalPopUp)
      .op("ShowVideoReward", &MM::ShowVideoReward)
      .op("EnableObject", &MM::EnableObject)
      .op("DisableObject", &MM::DisableObject)
      .op("LoadScene", &MM::LoadScene)
      .op("LoadSceneAsync", &MM::LoadSceneAsync)
      .op("SettingandPause", &MM::SettingandPause)
      .op("PauseBtn", &MM::PauseBtn)
      .op("StartBtn", &MM::StartBtn)
      .op("LeftandRightbtn", &MM::LeftandRightbtn)
      .op("Combtn", &MM::Combtn)
      .op("Closebtn", &MM::Closebtn)
      .op("Homebtn", &MM::Homebtn)
      // Bindings take one operation per name: the scene's coin test button adds the default 1000.
      .op("AddCoinsTest", addCoins)
      .op("TestVideoReward", &MM::TestVideoReward)
      .op("ShowInterstitial", &MM::ShowInterstitial)
      .op("VideoRewardAvailable", &MM::VideoRewardAvailable)
      .op("ShowSpecialOffer", &MM::ShowSpecialOffer)
      .op("ShowRatePopUp", &MM::ShowRatePopUp)
      .op("testTimer", &MM::testTimer)
      .op("PlayButtonSound", &MM::PlayButtonSound)
      .op("PlayWorldChooseSound", &MM::PlayWorldChooseSound)
      .op("PlayIngredientSound", &MM::PlayIngredientSound)
      .op("PlayWrongIngredientSound", &MM::PlayWrongIngredientSound)
      .op("PlaySideFoodSound", &MM::PlaySideFoodSound)
      .op("PlayPowerUpSound", &MM::PlayPowerUpSound);
}

}  // namespace velmo
