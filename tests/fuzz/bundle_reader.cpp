// Fuzzes the asset-bundle reader: any bytes as a bundle, under small caps. Whatever it takes holds
// only safe relative paths within the caps.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Module.h"
#include "engine/Resources.h"
#include "host/AssetBundle.h"
#include "host/NetModule.h"

// The archive module's code is linked in (instrumented with the rest), not loaded.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmo::Module::Provide("velmo_net", velmo_net_table());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const velmo::BundleLimits limits{1 << 20, 4 << 20, 256};
  std::string why;
  const auto files = velmo::ReadBundle(data, size, why, limits);
  if (!files) {
    if (why.empty()) __builtin_trap();
    return 0;
  }
  size_t total = 0;
  for (auto& [path, bytes] : *files) {
    if (!velmo::Resources::IsSafePath(path)) __builtin_trap();
    total += bytes.size();
  }
  if (total > limits.maxUnpackedBytes || files->size() > limits.maxEntries) __builtin_trap();
  return 0;
}
