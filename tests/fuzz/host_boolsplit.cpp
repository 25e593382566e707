// Fuzzes the "entrance" text to bool list split.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Log.h"
#include "host/HostParse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (velmo::Log::SetConsole(false), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto bools = velmo::StringToBoolList(text);
  size_t pieces = text.empty() ? 0 : 1;
  for (char c : text) pieces += c == '_';
  if (bools.size() != pieces) __builtin_trap();  // one bool per piece, always
  velmo::Log::TakeLines();
  return 0;
}
