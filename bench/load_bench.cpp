// Loading the game's own scene files against reading their JSON: a scene load (read, parse, build
// every object, resolve every reference, with the game's classes registered and templates cached as
// they are in play) next to a bare parse of the same text into a JSON document, and next to the
// loader's own reader parsing it alone. Also the picture and
// sound look-ups a load makes for every picture and sound it names.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "app/Boot.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneLoader.h"
#include "engine/SceneValue.h"

namespace velmo {
namespace {

namespace fs = std::filesystem;

const char* const kScenes[] = {"GamePlay", "MainScene", "All_MainScene", "Game-cafe"};

void Ready() {
  static const bool once = [] {
    Log::SetConsole(false);
    RegisterAllClasses();
    return true;
  }();
  (void)once;
}

fs::path SceneFileOf(const std::string& name) { return fs::path(Resources::Root()) / "scenes" / (name + ".scene"); }

// Read as the yardstick reads it: a stream into a string.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void BM_SceneLoad(benchmark::State& state) {
  Ready();
  const std::string name = kScenes[state.range(0)];
  state.SetLabel(name);
  for (auto _ : state) {
    auto parsed = SceneLoader::Parse(name);
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<LoadError> errors;
    if (!SceneLoader::Build(*parsed, roots, errors)) state.SkipWithError("the scene was refused");
    benchmark::DoNotOptimize(roots.data());
  }
}
BENCHMARK(BM_SceneLoad)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The yardstick: the file read and parsed into a JSON document (comments allowed, as scene files have).
void BM_JsonParseOfTheSceneFile(benchmark::State& state) {
  Ready();
  const std::string name = kScenes[state.range(0)];
  state.SetLabel(name);
  const fs::path file = SceneFileOf(name);
  for (auto _ : state) {
    nlohmann::json doc = nlohmann::json::parse(ReadText(file), nullptr, false, true);
    if (doc.is_discarded()) state.SkipWithError("not JSON");
    benchmark::DoNotOptimize(doc);
  }
}
BENCHMARK(BM_JsonParseOfTheSceneFile)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The scene loader's own reader alone: the file read and parsed into the values a load builds from.
void BM_OurReaderParseOfTheSceneFile(benchmark::State& state) {
  Ready();
  const std::string name = kScenes[state.range(0)];
  state.SetLabel(name);
  const fs::path file = SceneFileOf(name);
  for (auto _ : state) {
    SceneDoc doc;
    if (!doc.Parse(ReadText(file), 256)) state.SkipWithError("not taken by our reader");
    benchmark::DoNotOptimize(doc.root());
  }
}
BENCHMARK(BM_OurReaderParseOfTheSceneFile)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Picture and sound look-ups: what a scene's pictures and sounds cost to check once loaded before.
void BM_PictureAndSoundLookups(benchmark::State& state) {
  Ready();
  for (auto _ : state) {
    benchmark::DoNotOptimize(Resources::PictureExists("burger_coin"));
    benchmark::DoNotOptimize(Resources::PictureExists("no/such/picture"));
    benchmark::DoNotOptimize(Resources::SoundLength("burger_Coins"));
  }
}
BENCHMARK(BM_PictureAndSoundLookups);

}  // namespace
}  // namespace velmo
