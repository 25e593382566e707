// Compressing and decompressing a 64 MiB file with GZipFile against the `gzip -6` and `gzip -d`
// commands on the same file in the same run (the target is at most 1.05 times the command's time).
// Files go in a temporary folder under $TMPDIR (default /tmp). Each benchmark reports `vs_gzip`: its
// mean time over the command's mean time measured right before it.
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/Log.h"
#include "host/GZipFile.h"

namespace {
namespace fs = std::filesystem;

const fs::path& Dir() {
  static const fs::path dir = [] {
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/velmo-gzbench-XXXXXX";
    if (!mkdtemp(tmpl.data())) return fs::path();
    velmo::Log::SetConsole(false);
    // 64 MiB of text-like data with random bytes mixed in: compresses about as a game's data files do.
    std::mt19937 rng(11);
    static const char* words[] = {"bun ", "patty ", "lettuce ", "cheese ", "\n", "tomato ", "<level id=\"", "\"/>"};
    std::string block;
    std::ofstream out(fs::path(tmpl) / "plain", std::ios::binary);
    size_t written = 0;
    while (written < (size_t{64} << 20)) {
      block.clear();
      while (block.size() < (1 << 20)) {
        if (rng() % 6 == 0) block.push_back(static_cast<char>(rng()));
        else block += words[rng() % 8];
      }
      block.resize(1 << 20);
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
      written += block.size();
    }
    out.close();
    std::system(("gzip -6 -c '" + tmpl + "/plain' > '" + tmpl + "/plain.gz'").c_str());
    return fs::path(tmpl);
  }();
  return dir;
}

double CommandSeconds(const std::string& cmd, int runs) {
  double total = 0;
  for (int i = 0; i < runs; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    if (std::system(cmd.c_str()) != 0) return -1;
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  return total / runs;
}

void Run(benchmark::State& state, bool compress) {
  const fs::path d = Dir();
  const std::string in = (d / (compress ? "plain" : "plain.gz")).string();
  const std::string out = (d / (compress ? "ours.gz" : "ours.plain")).string();
  const std::string cmd = compress ? "gzip -6 -c '" + in + "' > '" + (d / "cmd.gz").string() + "'"
                                   : "gzip -d -c '" + in + "' > '" + (d / "cmd.plain").string() + "'";
  const double theirs = CommandSeconds(cmd, 3);
  double ours = 0;
  int64_t n = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = compress ? velmo::GZipFile::Compress(in, out).ok : velmo::GZipFile::DeCompress(in, out).ok;
    ours += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++n;
    if (!ok) state.SkipWithError("the job failed");
  }
  state.counters["gzip_cmd_s"] = theirs;
  state.counters["vs_gzip"] = theirs > 0 && n ? ours / n / theirs : -1;
  if (compress)
    state.counters["size_vs_gzip"] =
        static_cast<double>(fs::file_size(out)) / static_cast<double>(fs::file_size(d / "cmd.gz"));
  state.SetBytesProcessed(static_cast<int64_t>(n) * static_cast<int64_t>(fs::file_size(d / "plain")));
}

void BM_Compress64MiB(benchmark::State& state) { Run(state, true); }
void BM_DeCompress64MiB(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_Compress64MiB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DeCompress64MiB)->Unit(benchmark::kMillisecond)->Iterations(3);

// Removes the folder after the run.
struct Cleanup {
  ~Cleanup() {
    std::error_code ec;
    if (!Dir().empty()) fs::remove_all(Dir(), ec);
  }
} cleanup;

}  // namespace
