// Loading the game's own scene files against reading their JSON: a scene load (read, parse, build
// every object, resolve every reference, with the game's classes registered and templates cached as
// they are in play) next to a bare parse of the same text into a JSON document. Also the picture and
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
  const fs::path file = fs::path(Resources::Root()) / "scenes" / (name + ".scene");
  for (auto _ : state) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(s.str(), nullptr, false, true);
    if (doc.is_discarded()) state.SkipWithError("not JSON");
    benchmark::DoNotOptimize(doc);
  }
}
BENCHMARK(BM_JsonParseOfTheSceneFile)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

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
