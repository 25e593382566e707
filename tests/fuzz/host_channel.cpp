// Fuzzes the channel answer reader: any text, any stored configuration state.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Log.h"
#include "host/HostParse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (velmo::Log::SetConsole(false), true);
  (void)quiet;
  velmo::ChannelObj cfg;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto r = velmo::ReadChannelInfo(text, cfg);
  // A read that stopped or failed never leaves a value outside its enumeration.
  if (static_cast<int>(cfg.initChannel) < 0 || static_cast<int>(cfg.initChannel) >= velmo::kChannelCount)
    __builtin_trap();
  if (static_cast<int>(cfg.platform) < 0 || static_cast<int>(cfg.platform) >= velmo::kPlatformCount) __builtin_trap();
  if (r == velmo::ChannelRead::NotObject && !(cfg == velmo::ChannelObj{})) __builtin_trap();
  velmo::Log::TakeLines();
  return 0;
}
