// Fuzzes the native-ad record reader: any text. A record that reads back writes JSON that reads to
// the same record; a refused one always says why.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "host/NativeAdData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (velmo::Log::SetConsole(false), true);
  (void)quiet;
  std::string why;
  const auto r = velmo::ReadNativeAdData(std::string_view(reinterpret_cast<const char*>(data), size), why);
  if (!r) {
    if (why.empty()) __builtin_trap();
    return 0;
  }
  std::string why2;
  const auto again = velmo::ReadNativeAdData(velmo::ToJson(*r).dump(), why2);
  if (!again || velmo::ToJson(*again) != velmo::ToJson(*r)) __builtin_trap();
  velmo::Log::TakeLines();
  return 0;
}
