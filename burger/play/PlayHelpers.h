// Small helpers the burger classes share: the language and coin checks, opening the play scene's
// pop-ups, the table's taps, the end of the time and the rewarded videos.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"

namespace velmo {

bool IsChinese();   // the current language is Chinese
int StoredCoins();  // the stored coin balance

// Opens a pop-up of the play code through the menu manager (MenuManager::OpenFromPlay); with no
// manager running it is shown and opened the way a Menu opens, with a log line naming `who`.
void OpenPlayPopUp(GameObject& popUp, std::string_view who);

// The refusal of a purchase the player cannot pay for: the no-money sound, `coins` (a coin counter's
// holder) plays "NotEnoughCoins" and the not-enough-coins `panel` opens (shown as it is without a
// menu manager). Null ones are skipped; a missing panel is logged.
void RefuseForCoins(GameObject* coins, GameObject* panel, std::string_view who);

// A play button's taps on or off (its Button's interactable); nothing when `g` is null or has none.
void SetTappable(GameObject* g, bool on);

// Time is up: the 14 ingredient buttons, the 4 side-food buttons, the two time power-ups and every tip
// still lying on the tables stop taking taps (a tip collected in the half second before the end pop-up
// would be paid after the level was judged).
void DisableTableAtTimeUp(std::string_view who);

// Asks the host for a rewarded video with `tag` ("buy", "level"). Not earned: the failure alert and
// nothing else. Earned: the alert (`earnedTitle`, " Unlocked for successfully"), then `onEarned`.
void AskRewardedVideo(const std::string& tag, const char* earnedTitle, std::function<void()> onEarned);

// The not-enough-coins panel's video: asks the host for a rewarded video; when it is earned, credits
// 800 coins to the stored balance, shows the new balance in each text at `coinTexts` (FindInScenes
// paths), saves and hides `panel`; when it is not, shows the failure alert and changes nothing.
void AskCoinsVideo(Handle<GameObject> panel, std::vector<std::string> coinTexts);

}  // namespace velmo
