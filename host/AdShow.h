// The ad facade: one static operation per fixed moment of the games and the hub, each sending one
// host command through the bridge (no callback, nothing back), plus a few helpers that read the
// channel configuration or the current language. No state. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/LocalClock.h"

namespace velmo {

class AdShow {
 public:
  static void AdCom();                                                // "ADShowNative" "101"
  static void AdPause();                                              // AdCom, then "TestADInterstitial" ""
  static void AdLoad();                                               // "ADShowNative" "102"
  static void AdLoadEnd();                                            // "ADShowNative" "144"
  static void AdWin();                                                // "TestADShowNative" "103"
  static void AdLost();                                               // "TestADShowNative" "104"
  static void AdLevelChoose();                                        // "ADShowNative" "105"
  static void AdHome();                                               // "ADShowNative" "106"
  static void AdOther();                                              // "ADShowNative" "107"
  static void AdInGame();                                             // "ADShowNative" "108"
  static void AdInGamePause();                                        // "ADShowNative" "109"
  static void AdStartToGame();                                        // "ADShowNative" "110"
  static void AdQuit();                                               // "ADShowQuit"
  static void AdLogout();                                             // "onLogout"
  static void AdYscl();                                               // "YinSiZhengCe"
  static void AdMore();                                               // "ADShowMoreExciting"
  static void AdAlert(const std::string& ch, const std::string& en);  // "ADShowAlert" in the current language
  static void AdSideBar();                                            // "onShowSideCardView"
  static void AdVibLong();                                            // "onVibrateLong"
  static void AdvibShort();                                           // "onVibrateShort"

  // ch in Chinese, en otherwise; sends nothing.
  static std::string AdFanYi(const std::string& ch, const std::string& en);
  // Asks for the channel configuration; on the answer quits through the host when showExit is false,
  // else runs `action` (if any).
  static void AdQuitFrom(std::function<void()> action = nullptr);
  // Asks for the channel configuration; on the answer logs the channel and runs `action` only for oppo.
  static void AdIsOppo(std::function<void()> action = nullptr);
  // Whole calendar days from dateStart's date to dateEnd's (time of day dropped; negative when earlier).
  static int AdDayDiff(const DateTime& dateStart, const DateTime& dateEnd);
};

}  // namespace velmo
