// One frame of "Game-cafe" mid-level: four customers seated, an egg on the grill, three items on the
// plate and a floating money text. Measures the frame's logic (Runtime::Frame at 50 fps) and its
// layout (BuildDrawList) together, target at most 0.17 ms; and one pick ray from the camera through
// the plate against the scene's colliders. The customers' patience is topped up and the floating text
// remade between iterations so every frame shows the same scene.
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "app/Boot.h"
#include "app/Options.h"
#include "cafe/play/CafeCommon.h"
#include "cafe/play/CustomerController.h"
#include "cafe/play/MainGameController.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/render/DrawList.h"
#include "engine/world/Camera.h"
#include "engine/world/Physics.h"

namespace velmo {
namespace {

namespace fs = std::filesystem;

void Frame() { Runtime::Get().Frame(Time::FrameStep()); }

Vec2 ScreenOf(const std::string& name) {
  GameObject* g = SceneManager::Get().Find(name);
  const Vec3 s = Camera::main()->WorldToScreenPoint(g ? g->position() : Vec3{});
  return {s.x, s.y};
}
void Drag(Vec2 a, Vec2 b) {
  Input::PointerDown(a.x, a.y);
  Frame();
  for (int i = 1; i <= 8; ++i) {
    Input::PointerMove(a.x + (b.x - a.x) * i / 8, a.y + (b.y - a.y) * i / 8);
    Frame();
  }
  Input::PointerUp();
  Frame();
}
void FramesFor(double seconds) {
  for (double t = 0; t < seconds; t += Time::FrameStep()) Frame();
}

void KeepPatient() {
  for (GameObject* g : SceneManager::Get().FindGameObjectsWithTag("customer"))
    if (auto* c = g->GetComponent<CustomerController>()) c->currentCustomerPatience = c->customerPatience;
}

// Boots once, loads the level and brings it to the mid-level state.
bool MidLevel() {
  static bool ready = false;
  if (ready) return true;
  Log::SetConsole(false);
  static const fs::path data = fs::temp_directory_path() / "velmo_cafe_bench";
  fs::remove_all(data);
  Options o;
  o.dataDir = data.string();
  o.seed = 5;
  Boot(o);
  SceneManager::Get().LoadScene("Game-cafe");
  Frame();
  auto* gc = SceneManager::Get().FindObjectOfType<MainGameController>();
  if (!gc) return false;
  gc->StopAllCoroutines();
  for (int seat = 0; seat < 4; ++seat) gc->createCustomer(seat);
  gc->StopAllCoroutines();
  gc->canCreateNewCustomer = false;
  for (int i = 0; i < 300; ++i) KeepPatient(), Frame();
  for (const char* src : {"Source-Toast", "Source-Cheese", "Source-Ham"}) {
    Drag(ScreenOf(src), ScreenOf("Plate"));
    FramesFor(1.05);
  }
  Drag(ScreenOf("Source-Egg"), ScreenOf("Grill"));
  KeepPatient();
  ready = MainGameController::deliveryQueueItems == 3;
  return ready;
}

void BM_CafeFrameLogicAndLayout(benchmark::State& state) {
  if (!MidLevel()) return state.SkipWithError("the mid-level scene could not be set up");
  const GameObject* text = Resources::LoadTemplate("Cafe/MoneyText");
  Handle<GameObject> floating;
  for (auto _ : state) {
    state.PauseTiming();
    KeepPatient();
    if (!floating) floating = Runtime::Instantiate(*text, Vec3{0, 0, -0.8f});
    state.ResumeTiming();
    Frame();
    DrawList list = BuildDrawList();
    benchmark::DoNotOptimize(list.items.data());
  }
}
BENCHMARK(BM_CafeFrameLogicAndLayout)->Unit(benchmark::kMicrosecond);

void BM_CafePickRay(benchmark::State& state) {
  if (!MidLevel()) return state.SkipWithError("the mid-level scene could not be set up");
  const Ray ray = Camera::main()->ScreenPointToRay(ScreenOf("Plate"));
  for (auto _ : state) {
    RaycastHit hit;
    benchmark::DoNotOptimize(Physics::Raycast(ray, hit));
  }
}
BENCHMARK(BM_CafePickRay)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmo
