// Scene files and look-ups: reading and building a 1,000-object scene (target: under 10 ms), the same
// scene attached as the active one, and a path look-up six levels deep below an object and from the
// scene roots. The scene file is generated into a scratch assets root.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/Binding.h"
#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneLoader.h"
#include "engine/SceneManager.h"

namespace velmo {
namespace {

namespace fs = std::filesystem;

class BenchLabel : public Component {
  VELMO_CLASS(BenchLabel)
 public:
  std::string text;
  Color color;
};

class BenchButton : public Behaviour {
  VELMO_CLASS(BenchButton)
 public:
  std::vector<Binding> onClick;
  Handle<GameObject> graphic;
  void Press(int) {}
};

// 1 canvas, 9 panels with a title and up to 55 buttons (each with a label child), and a footer: 1,000
// objects. Every
// button has a binding and a reference, every label a text and a colour, written as a person would.
std::string Scene1000() {
  std::string s =
      R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "BenchButton"}], "children": [)";
  int objects = 1 + 9 * 2;
  for (int p = 0; p < 9; ++p) {
    if (p) s += ",";
    s += R"({"name": "Panel)" + std::to_string(p) +
         R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}, "children": [)";
    s += R"({"name": "Title", "components": [{"type": "BenchLabel", "text": "Panel", "color": [1, 1, 1, 1]}]})";
    for (int b = 0; b < 55 && objects + 2 <= 1000; ++b) {
      const std::string path = "Canvas/Panel" + std::to_string(p) + "/B" + std::to_string(b);
      s += R"(,
        {"name": "B)" +
           std::to_string(b) + R"(", "position": [10, 20], "rect": {"size": [150, 60]},
          "components": [{"type": "BenchButton", "graphic": ")" +
           path + R"(/Label",
            "onClick": [{"target": "Canvas", "call": "BenchButton.Press", "arg": )" +
           std::to_string(b) + R"(}]}],
          "children": [{"name": "Label", "components": [{"type": "BenchLabel", "text": "Go", "color": "#ff8800"}]}]})";
      objects += 2;
    }
    if (p == 8 && objects < 1000) {
      s += R"(, {"name": "Footer", "components": [{"type": "BenchLabel", "text": "v1"}]})";
      ++objects;
    }
    s += "]}";
  }
  s += "]}]}";
  return s;
}

struct BenchAssets {
  fs::path root;
  BenchAssets() {
    Registry::Get().Add<BenchLabel>().field("text", &BenchLabel::text).field("color", &BenchLabel::color);
    Registry::Get()
        .Add<BenchButton>()
        .field("onClick", &BenchButton::onClick)
        .field("graphic", &BenchButton::graphic)
        .op("Press", &BenchButton::Press);
    std::string dir = (fs::temp_directory_path() / "velmo-scene-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) std::abort();
    root = dir;
    fs::create_directories(root / "scenes");
    std::ofstream(root / "scenes" / "Bench1000.scene") << Scene1000();
    Resources::SetRoot(root.string());
    Log::SetConsole(false);
  }
  ~BenchAssets() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

BenchAssets& Assets() {
  static BenchAssets a;
  return a;
}

size_t Count(const GameObject& g) {
  size_t n = 1;
  for (auto& c : g.children()) n += Count(*c);
  return n;
}

// Read the file, parse, build detached, resolve every reference: the loader's whole work.
void BM_ParseAndBuild1000(benchmark::State& state) {
  Assets();
  size_t objects = 0;
  for (auto _ : state) {
    auto parsed = SceneLoader::Parse("Bench1000");
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<LoadError> errors;
    if (!SceneLoader::Build(*parsed, roots, errors)) state.SkipWithError("the bench scene was refused");
    objects = roots.empty() ? 0 : Count(*roots[0]);
    benchmark::DoNotOptimize(roots.data());
  }
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_ParseAndBuild1000)->Unit(benchmark::kMillisecond);

// The same file loaded as the active scene (roots attached, hooks run), the previous copy unloaded.
void BM_LoadSceneNow1000(benchmark::State& state) {
  Assets();
  Runtime::Get().Reset();
  for (auto _ : state) {
    if (!SceneManager::Get().LoadSceneNow("Bench1000")) state.SkipWithError("the bench scene was refused");
  }
  Runtime::Get().Reset();
}
BENCHMARK(BM_LoadSceneNow1000)->Unit(benchmark::kMillisecond);

// A chain Root/L1/.../L6 with 20 siblings before each step, so every step scans its parent's children.
GameObject* BuildChain(Scene& scene) {
  auto root = std::make_unique<GameObject>("Root");
  GameObject* cur = root.get();
  for (int level = 1; level <= 6; ++level) {
    for (int s = 0; s < 20; ++s) cur->AddChild(std::make_unique<GameObject>("Sibling" + std::to_string(s)));
    cur = cur->AddChild(std::make_unique<GameObject>("L" + std::to_string(level)));
  }
  return scene.AddRoot(std::move(root));
}

void BM_FindBelowObject6Deep(benchmark::State& state) {
  Assets();
  Runtime::Get().Reset();
  Scene* s = SceneManager::Get().LoadSceneNow("Bench1000");
  GameObject* root = BuildChain(*s);
  for (auto _ : state) benchmark::DoNotOptimize(root->Find("L1/L2/L3/L4/L5/L6"));
  Runtime::Get().Reset();
}
BENCHMARK(BM_FindBelowObject6Deep);

void BM_SceneManagerFind6Deep(benchmark::State& state) {
  Assets();
  Runtime::Get().Reset();
  Scene* s = SceneManager::Get().LoadSceneNow("Bench1000");  // Canvas (1,000 objects) is the first root
  BuildChain(*s);
  for (auto _ : state) benchmark::DoNotOptimize(SceneManager::Get().Find("Root/L1/L2/L3/L4/L5/L6"));
  Runtime::Get().Reset();
}
BENCHMARK(BM_SceneManagerFind6Deep);

}  // namespace
}  // namespace velmo
