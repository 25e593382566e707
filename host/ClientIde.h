// Names of the host commands and the two enumerations the channel configuration carries.
// - ClientIde: the command names as the host activity knows them; callers pass literals equal to them.
// - Channel / Platform: read from the host's channel answer by enumerator name (case as written).
// Plain constants, no state; usable from any thread.
#pragma once

#include <optional>
#include <string_view>

namespace velmo {

struct ClientIde {
  static constexpr const char* Img = "CustomizeImg";
  static constexpr const char* Interstitial = "ADInterstitial";  // named, never sent
  static constexpr const char* Video = "ADShowVideo";
  static constexpr const char* NativeNt = "ADShowNativeNt";  // named, never sent
  static constexpr const char* Native = "ADShowNative";
  static constexpr const char* iconNative = "showIconNavtive";
  static constexpr const char* HideNative = "ADHideNative";  // named, never sent
  static constexpr const char* Quit = "ADShowQuit";
  static constexpr const char* MoreExciting = "ADShowMoreExciting";
  static constexpr const char* Yscl = "YinSiZhengCe";
  static constexpr const char* YsclVal = "YinSiZhengCeVal";
  static constexpr const char* Alert = "ADShowAlert";
  static constexpr const char* Toast = "ADShowTost";  // named, never sent
  static constexpr const char* TestVideo = "TestADShowVideo";
  static constexpr const char* Ready = "onReady";
  static constexpr const char* ChannelInfo = "onChannelInfo";
  static constexpr const char* Logout = "onLogout";
  static constexpr const char* ABPath = "onAbPath";
  static constexpr const char* ReqOperate = "onReqOperate";
  static constexpr const char* onSideBar = "onShowSideCardView";
  static constexpr const char* onInit = "onInit";          // named, never sent
  static constexpr const char* EnterGame = "onEnterGame";  // named, never sent
  static constexpr const char* vibShort = "onVibrateShort";
  static constexpr const char* vibLong = "onVibrateLong";
  static constexpr const char* TestNative = "TestADShowNative";
  static constexpr const char* TestInterstitial = "TestADInterstitial";
};

enum class Channel : int {
  Null = 0,
  vivo,
  huawei,
  huawei_o,
  huawei_blank,
  test,
  xiaomi,
  oppo,
  honor,
  honor_o,
  douyin,
  douyin_rpk,
  vivo_rpk,
  vivo_o_rpk,
  oppo_rpk,
  oppo_o_rpk,
  xiaomi_rpk,
  xiaomi_o_rpk,
  huawei_rpk,
  huawei_o_rpk,
  honor_rpk,
  honor_o_rpk,
  google,
  g233,
  wx,
  other
};
inline constexpr int kChannelCount = 26;

enum class Platform : int { Android = 0, Ios, WebGL, Rpk, Ohter, Pc, Null };
inline constexpr int kPlatformCount = 7;

// Enumerator name <-> value. Names are matched exactly ("oppo", not "OPPO"); unknown names give nullopt.
std::string_view ChannelName(Channel c);
std::optional<Channel> ChannelFromName(std::string_view name);
std::string_view PlatformName(Platform p);
std::optional<Platform> PlatformFromName(std::string_view name);

}  // namespace velmo
