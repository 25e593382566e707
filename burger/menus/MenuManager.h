// The burger game's menu behaviour, on "Canvas" of both burger scenes ("MainScene" and "GamePlay"):
// opens and closes the menu screens and pop-ups (each a Menu), answers the back key by the class-wide
// pop-up state, runs the world carousel, the mode selector and the level chooser of the menu scene,
// and carries the button operations of both scenes (coins, videos, ad moments, scene loads, sounds).
// - Owns nothing: screens, texts and level buttons belong to the scene; `popupType` is class-wide and
//   survives scene loads (each burger scene resets it when it starts).
// - The play code calls the running manager (Current(): the last one woken, before any Start of its
//   scene opens a pop-up) to open its screens and messages; the ad side reaches it through a hook.
// - Lifecycle: Start is the menu start (both scenes); Update polls the back key; focus loss in a
//   running career or Time Attack level pauses it as the back key would. Waits are in game time.
// - Files: MenuManager.cpp (screens, pop-ups, back key, buttons), MenuManagerChooser.cpp (menu start,
//   carousel, modes, level chooser, level loading).
#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Task.h"

namespace velmo {

class GameObject;
class Menu;
class Text;

class MenuManager : public Behaviour {
  VELMO_CLASS(MenuManager)
 public:
  // --- class-wide
  static inline int popupType = 1;  // what the back key acts on (1 base screen, 0 nothing, ...)

  // --- scene-set
  Handle<GameObject> ad1, ad2;  // video badges on world 3 and world 2
  Handle<Menu> currentMenu;     // the screen now open (the scene sets the first one)
  Handle<Menu> currentPopUpMenu;
  std::vector<Handle<GameObject>> disabledObjects;  // deactivated when the scene starts

  // --- found when the menu scene starts
  Handle<GameObject> worldSelectHeader, levelSelectHeader, shopHeader;
  Handle<GameObject> ratePopUp, crossPromotionInterstitial;
  Handle<GameObject> Levels;  // "LevelsHolder": the 60 level buttons in level order
  Handle<Text> CoinsWorld, CoinsLevel, CoinsShop, CoinsHome;

  std::string numberStr;  // level number read from the button of a video level unlock
  int numberInt = 0;
  bool canEscape = true;  // false while the back key is locked

  // Rows of five level buttons: the scroll content's y by the last open level's index.
  static constexpr float kScrollTop = -1745;
  static constexpr float kScrollRow = 294;
  static constexpr int kScrollRows = 11;
  static constexpr int kVideoCoins = 800;

  // The manager of the running burger scene; null when none is there.
  static MenuManager* Current();
  // How the play code opens its screens: the end-of-level screens ("WinMenu", "LoseMenu",
  // "TimeAttackEndMenu") as menus, with nothing left for the back key, anything else as a pop-up.
  // False, doing nothing, when no manager runs (the caller then shows the screen itself).
  static bool OpenFromPlay(GameObject& screen);

  // --- screens and pop-ups
  void ShowMenu(GameObject* menu);
  void ShowPopUpMenu(GameObject* menu);
  void ClosePopUpMenu(GameObject* menu);
  void CloseMenu(GameObject* menu);
  void RefreshCoins();
  void RefreshShopCoins();

  // --- world and level chooser
  void SetEmptyStateOfWorldChooser();
  void SetArrivingStateOfWorldChooser();
  void StartWorldChooser();
  void MoveLeftWorld();
  void MoveRightWorld();
  void SelectGameMode(int numberOfGameMode);
  void StartModeOrLevelSelector();
  void LoadLevel(int lvl);
  void LoadNextLevel();
  void VideoSkip();
  void AdIconUI();
  // Under worlds 2 and 3: what opens each in the selected mode (a video, or the stars still needed).
  void ShowUnlockHints();
  void PrepareLevels();
  // Level chooser arrows: moves the scroll content by `rows` rows of five (down positive), kept
  // between the first and the last row.
  void ScrollLevels(int rows);
  // The scroll content's y for `lastOpenIndex`, the last index whose entry is "0" (0 when none).
  static float ScrollYFor(int lastOpenIndex);

  // --- pop-up buttons and animation events
  void ChangePopUpType(int number);
  void ShowPopUpMessage(std::string messageTitleText, std::string messageText);
  void ShowPopUpMessageTitleText(std::string messageTitleText);
  void ShowPopUpMessageCustomMessageText(std::string messageText);
  void ShowPopUpDialog(std::string dialogTitleText, std::string dialogMessageText);
  void ShowPopUpDialogTitleText(std::string dialogTitleText);
  void ShowPopUpDialogCustomMessageText(std::string dialogMessageText);
  void ShowMessage(std::string message);
  void CloseUnlockedPopUpAndStartGoalPopUp();
  void ShowVideoReward();
  void EnableObject(GameObject* go);
  void DisableObject(GameObject* go);
  void LoadScene(std::string levelName);
  void LoadSceneAsync(std::string levelName);
  void SettingandPause();
  void PauseBtn();
  void StartBtn();
  void LeftandRightbtn();
  void Combtn();
  void Closebtn();
  void Homebtn();
  void AddCoinsTest();
  void AddCoinsTest(int amount);
  void TestVideoReward();
  void ShowInterstitial() {}
  void VideoRewardAvailable(int /*ID*/) {}
  void ShowSpecialOffer() {}
  void ShowRatePopUp() {}
  void ShowAdsKitVideo();  // the ads kit's rewarded video (AdsManager), whose reward AdsManager applies
  void testTimer();        // takes half an hour off the cooldown left now, stamped with now

  // --- sound wrappers for buttons and animation events
  void PlayButtonSound();
  void PlayWorldChooseSound();
  void PlayIngredientSound();
  void PlayWrongIngredientSound();
  void PlaySideFoodSound();
  void PlayPowerUpSound();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  // The level chooser's coin text below the canvas.
  static constexpr const char* kLevelCoinsPath =
      "Menus/LevelChooserMenu/LevelsChooseHolder/AnimationHolder/HeaderHolder/CoinHolderlHolder/CoinlLevelsChooserText";
  static inline Handle<MenuManager> hooksOwner;  // the running manager; it set the ad side's hook

  bool InScene(const char* name) const;
  void BecomeCurrent();
  void MenuSceneStart();
  void BackInMenuScene();
  void BackInPlayScene();
  void PauseRunningLevel();
  void LockEscape(float seconds);
  void ClosePopUpAt(const char* holder, const char* name);
  GameObject* Below(const char* holder, const char* name) const;  // `name` below the object at `holder`
  void EnterTimeAttack();
  void AskWorldVideo(int worldCode);
  // A championship START on a world its stars have not opened: the world's lock shows and shakes
  // with the stars still needed, for a moment.
  void ShowChampionshipLock(int worldCode);
  void ApplyVideoSkip();
  void SetTextAt(const char* path, const std::string& text) const;
  Task HidePopUp(Handle<GameObject> menu);
  Task ChangeEscapeBool(float seconds);
  Task CloseUnlockedPopUp();
};

}  // namespace velmo
