// Mounting a 50 MiB asset bundle: the archive read from a file, unpacked in memory and mounted over
// the built-in assets. Besides the time, each run reports the bytes held by the mounts and the
// process's peak resident size (VmHWM) in MiB. The bundle is made once in $TMPDIR (default /tmp)
// by scripts/make-bundle.sh from 200 files of 256 KiB that do not compress (as pictures and sounds).
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/AssetMounts.h"
#include "engine/Log.h"
#include "host/AssetBundle.h"

namespace {
namespace fs = std::filesystem;

const fs::path& BundleFile() {
  static const fs::path file = [] {
    velmo::Log::SetConsole(false);
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/velmo-bundlebench-XXXXXX";
    if (!mkdtemp(tmpl.data())) return fs::path();
    const fs::path src = fs::path(tmpl) / "src" / "resources" / "Data";
    fs::create_directories(src);
    std::mt19937 rng(5);
    for (int f = 0; f < 200; ++f) {
      std::string body;
      body.reserve(256 << 10);
      // Pictures and sounds are compressed already: random bytes stand for them, so the bundle
      // file is as large as what it unpacks to.
      while (body.size() < (256u << 10)) body.push_back(static_cast<char>(rng()));
      std::ofstream(src / ("file" + std::to_string(f) + ".png"), std::ios::binary) << body;
    }
    const fs::path out = fs::path(tmpl) / "big.bundle";
    const std::string cmd = std::string(VELMO_SOURCE_ASSETS) + "/../scripts/make-bundle.sh '" + tmpl + "/src' '" +
                            out.string() + "' > /dev/null";
    if (std::system(cmd.c_str()) != 0) return fs::path();
    return out;
  }();
  return file;
}

double PeakMiB() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return -1;
}

void BM_MountBundle50MiB(benchmark::State& state) {
  const fs::path f = BundleFile();
  if (f.empty()) return state.SkipWithError("the bundle could not be made");
  velmo::BundleLimits lim;
  for (auto _ : state) {
    velmo::BundleLoad r = velmo::LoadBundle(f.string(), lim, nullptr);
    if (!r.files) return state.SkipWithError(r.error.c_str());
    velmo::AssetMounts::Mount("big", std::move(*r.files));
    state.PauseTiming();
    state.counters["held_MiB"] = static_cast<double>(velmo::AssetMounts::Bytes()) / (1 << 20);
    velmo::AssetMounts::Clear();
    state.ResumeTiming();
  }
  state.counters["bundle_MiB"] = static_cast<double>(fs::file_size(f)) / (1 << 20);
  state.counters["peak_rss_MiB"] = PeakMiB();
}
BENCHMARK(BM_MountBundle50MiB)->Unit(benchmark::kMillisecond)->Iterations(3);

struct Cleanup {
  ~Cleanup() {
    std::error_code ec;
    if (!BundleFile().empty()) fs::remove_all(BundleFile().parent_path(), ec);
  }
} cleanup;

}  // namespace
