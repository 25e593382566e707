// Small helpers the burger classes share: the language and coin checks, the table's taps, the end of
// the time and the not-enough-coins panel's video.
// - Calls an operation of a play class on a scene object by the class's registered name, so classes
//   that run beside each other (the level clock, the customer's patience) need not see each other's
//   headers. A missing object, class or operation logs one line and does nothing.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"

namespace velmo {

bool IsChinese();    // the current language is Chinese
int StoredCoins();  // the stored coin balance

// Calls `method` (no argument) of the `className` component on the object at `path` (FindInScenes).
// False when nothing was called.
bool CallPlayOperation(std::string_view path, std::string_view className, std::string_view method,
                       std::string_view who);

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
