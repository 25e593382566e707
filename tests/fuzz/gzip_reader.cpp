// Fuzzes the gzip reader: any bytes as the input file of a decompress job. The job either succeeds
// or fails with a message, and a failed job leaves no output behind.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "host/GZipFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = [] {
    velmo::Log::SetConsole(false);
    std::string t = "/tmp/velmo-fuzz-gzip-XXXXXX";
    if (!mkdtemp(t.data())) abort();
    return t;
  }();
  const std::string in = dir + "/in.gz", out = dir + "/out";
  std::FILE* f = std::fopen(in.c_str(), "wb");
  if (!f) abort();
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  std::error_code ec;
  std::filesystem::remove(out, ec);
  const velmo::GZipResult r = velmo::GZipFile::Run({in, out, {}}, false);
  if (r.ok != std::filesystem::exists(out)) __builtin_trap();
  if (!r.ok && r.error.empty()) __builtin_trap();
  return 0;
}
