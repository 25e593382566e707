/*
 * Translates channel and platform enumerators to and from their names through two tables indexed
 * by enumerator value. Going to a name is a bounds-checked lookup, coming back is a linear search
 * for an exact match.
 */
#include "host/ClientIde.h"

#include <array>

namespace velmo {

namespace {
// Position is the only link to the enum: entry 7 is "oppo" because Channel::oppo is 7. Inserting
// an enumerator means inserting its name at the same place and raising the count.
constexpr std::array<std::string_view, kChannelCount> kChannelNames = {
    "Null",        "vivo",       "huawei",     "huawei_o",     "huawei_blank", "test",         "xiaomi",
    "oppo",        "honor",      "honor_o",    "douyin",       "douyin_rpk",   "vivo_rpk",     "vivo_o_rpk",
    "oppo_rpk",    "oppo_o_rpk", "xiaomi_rpk", "xiaomi_o_rpk", "huawei_rpk",   "huawei_o_rpk", "honor_rpk",
    "honor_o_rpk", "google",     "g233",       "wx",           "other"};
// "Null" is last here, value 6, while in the channel table it is 0.
constexpr std::array<std::string_view, kPlatformCount> kPlatformNames = {"Android", "Ios", "WebGL", "Rpk",
                                                                         "Ohter",   "Pc",  "Null"};
}  // namespace

std::string_view ChannelName(Channel c) {
  const int i = static_cast<int>(c);
  // A cast integer can lie outside the enum, so both ends are tested; such a value gives an empty
  // name.
  return i >= 0 && i < kChannelCount ? kChannelNames[i] : std::string_view{};
}

std::optional<Channel> ChannelFromName(std::string_view name) {
  for (int i = 0; i < kChannelCount; ++i)
    if (kChannelNames[i] == name) return static_cast<Channel>(i);
  return std::nullopt;
}

std::string_view PlatformName(Platform p) {
  const int i = static_cast<int>(p);
  return i >= 0 && i < kPlatformCount ? kPlatformNames[i] : std::string_view{};
}

std::optional<Platform> PlatformFromName(std::string_view name) {
  for (int i = 0; i < kPlatformCount; ++i)
    if (kPlatformNames[i] == name) return static_cast<Platform>(i);
  return std::nullopt;
}

}  // namespace velmo
