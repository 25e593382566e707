// The frame loop under load: one Frame(1/60) of a synthetic scene of about 2,000 objects (four levels
// deep, a quarter of them UI rectangles), 500 behaviours that do a little arithmetic and write their
// transform every frame, and 200 running timed steps (half WaitForSeconds loops in game time, half
// NextFrame loops). Target: under 100 us a frame. Also a path look-up six levels deep below an object
// and a global look-up by name in the same scene.
#include <cmath>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Task.h"
#include "engine/Time.h"

namespace velmo {
namespace {

// Per-frame work of a typical game behaviour: a few multiplies and one transform write.
class BenchSpinner : public Behaviour {
  VELMO_CLASS(BenchSpinner)
 public:
  float phase = 0;
  float speed = 1;
  void Update() override {
    phase += speed * Time::deltaTime();
    if (phase > 6.2831853f) phase -= 6.2831853f;
    const float x = 10 * phase - 0.5f * phase * phase;
    setLocal(x);
  }

 private:
  void setLocal(float x) { go().setLocalPosition({x, speed * 2, 0}); }
};

// Holds timed steps, like a customer's patience loop or a clock.
class BenchStepper : public Behaviour {
  VELMO_CLASS(BenchStepper)
 public:
  bool WantsUpdate() const override { return false; }
  long ticks = 0;
  Task SecondsLoop(double every) {
    for (;;) {
      co_await WaitForSeconds{every};  // game time
      ++ticks;
    }
  }
  Task FrameLoop() {
    for (;;) {
      co_await NextFrame{};
      ++ticks;
    }
  }
};

constexpr int kRoots = 20, kChildren = 10, kLeaves = 9;  // 20 + 200 + 1,800 objects, plus a 6-deep chain

std::string LeafName(int r, int c, int l) {
  return "Leaf_" + std::to_string(r) + "_" + std::to_string(c) + "_" + std::to_string(l);
}

// Builds the scene into the persistent scene (the one scene code can make without a file).
struct BenchScene {
  GameObject* deepRoot = nullptr;
  BenchScene() {
    Log::SetConsole(false);
    Runtime::Get().Reset();
    Scene& scene = SceneManager::Get().persistentScene();
    int spinners = 0, steppers = 0;
    for (int r = 0; r < kRoots; ++r) {
      GameObject* root = scene.AddRoot(std::make_unique<GameObject>("Root_" + std::to_string(r)));
      const bool ui = r % 4 == 0;  // every fourth subtree is a UI panel
      if (ui) {
        root->rect().anchorMin = {0, 0};
        root->rect().anchorMax = {1, 1};
        root->rect().sizeDelta = {0, 0};
      }
      for (int c = 0; c < kChildren; ++c) {
        GameObject* child = root->AddChild(std::make_unique<GameObject>("Child_" + std::to_string(c)));
        if (ui) child->rect().sizeDelta = {300, 200};
        for (int l = 0; l < kLeaves; ++l) {
          GameObject* leaf = child->AddChild(std::make_unique<GameObject>(LeafName(r, c, l)));
          if (ui) {
            leaf->rect().anchorMin = {0, 1};
            leaf->rect().anchorMax = {0, 1};
            leaf->setAnchoredPosition({20.0f * l, -10.0f * c});
          }
          if (spinners < 500 && (l % 3 != 2)) {
            leaf->AddComponent<BenchSpinner>()->speed = 0.5f + 0.01f * static_cast<float>(spinners);
            ++spinners;
          } else if (steppers < 200) {
            auto* s = leaf->AddComponent<BenchStepper>();
            if (steppers % 2 == 0) s->StartCoroutine(s->SecondsLoop(0.05 + 0.001 * steppers), "seconds");
            else s->StartCoroutine(s->FrameLoop(), "frames");
            ++steppers;
          }
        }
      }
    }
    // A chain six levels deep for the path look-up.
    deepRoot = scene.AddRoot(std::make_unique<GameObject>("Deep"));
    GameObject* g = deepRoot;
    for (int i = 1; i <= 6; ++i) g = g->AddChild(std::make_unique<GameObject>("Level" + std::to_string(i)));
    Runtime::Get().Frame(1.0 / 60);  // every behaviour started
  }
  ~BenchScene() { Runtime::Get().Reset(); }
};

void BM_Frame(benchmark::State& state) {
  BenchScene scene;
  for (auto _ : state) Runtime::Get().Frame(1.0 / 60);
  state.counters["steps"] = static_cast<double>(Scheduler::Get().RunningCount());
  state.counters["objects"] = static_cast<double>(ObjectTable::LiveCount());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_FindPathSixDeep(benchmark::State& state) {
  BenchScene scene;
  const GameObject* root = scene.deepRoot;
  for (auto _ : state) benchmark::DoNotOptimize(root->Find("Level1/Level2/Level3/Level4/Level5/Level6"));
}
BENCHMARK(BM_FindPathSixDeep)->Repetitions(10)->ReportAggregatesOnly(true);

// By name through the whole scene: the last leaf in hierarchy order, and a name that is not there.
void BM_GlobalFindByName(benchmark::State& state) {
  BenchScene scene;
  const std::string name = state.range(0) ? LeafName(kRoots - 1, kChildren - 1, kLeaves - 1) : "Nowhere";
  for (auto _ : state) benchmark::DoNotOptimize(SceneManager::Get().Find(name));
}
BENCHMARK(BM_GlobalFindByName)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace velmo
