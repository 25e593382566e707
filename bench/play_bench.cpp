// One frame of "GamePlay" mid-level (world 1, level 5, a customer at the counter), the mouse resting
// over the screen as it does in a window:
//   BM_GamePlayFrameAndLayout  the frame's logic (Runtime::Frame at 60 fps) and its layout (the draw list)
//   BM_GamePlayLayout          the draw list alone, with the heap allocations it makes per frame
// Also what the painter is asked to draw: pixels covered per frame in screens, and the pictures drawn
// at another size than their own (`drawn_screens`, `scaled_pictures`, `pictures`).
//   bench_play_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <set>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/PlayLevel.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/Offscreen.h"
#include "engine/render/Pictures.h"
#include "engine/render/ScenePictures.h"

// Counts heap allocations, so a steady frame can be shown to make none. (These replace the global
// operators, so free() of what operator new[] gave is the matching call here.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> gAllocations{0};
}
void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace velmo {
namespace {

// Screens of pixels the list covers and pictures it draws at another size than their own.
void CountDrawn(benchmark::State& state, const DrawList& list) {
  double area = 0;
  std::set<std::string> all, scaled;
  for (const DrawItem& it : list.items) {
    if (it.color.a <= 0) continue;
    area += std::fabs(it.ex.x * it.ey.y - it.ex.y * it.ey.x);
    if (it.kind != DrawItem::Kind::Picture || it.picture.empty()) continue;
    all.insert(it.picture);
    const PictureInfo& info = LookupPicture(it.picture);
    const float w = std::hypot(it.ex.x, it.ex.y), h = std::hypot(it.ey.x, it.ey.y);
    if (info.width > 0 && (std::fabs(w - static_cast<float>(info.width) * std::fabs(it.uv.w)) > 0.5f ||
                           std::fabs(h - static_cast<float>(info.height) * std::fabs(it.uv.h)) > 0.5f))
      scaled.insert(it.picture);
  }
  if (const char* shot = std::getenv("VELMO_BENCH_SHOT")) {
    std::string err;
    Screenshot(shot, err);
  }
  if (std::getenv("VELMO_DUMP_BIG"))
    for (const DrawItem& it : list.items) {
      const double a = std::fabs(it.ex.x * it.ey.y - it.ex.y * it.ey.x) / (1920.0 * 1080.0);
      if (a > 0.005 && it.color.a > 0)
        std::fprintf(stderr, "%.2f screens  %s  alpha %.2f at %.0f,%.0f\n", a, it.picture.c_str(), it.color.a,
                     it.origin.x, it.origin.y);
    }
  double bytes = 0;
  const std::vector<std::string> named = PicturesOfLoadedScenes();
  for (const std::string& n : named) {
    const PictureInfo& info = LookupPicture(n);
    const double b = 4.0 * info.width * info.height;
    if (b <= 1024 * 1024) bytes += b;
  }
  state.counters["scene_pictures"] = static_cast<double>(named.size());
  state.counters["scene_picture_mb"] = bytes / (1024 * 1024);
  state.counters["drawn_screens"] = area / (1920.0 * 1080.0);
  state.counters["pictures"] = static_cast<double>(all.size());
  state.counters["scaled_pictures"] = static_cast<double>(scaled.size());
  state.counters["items"] = static_cast<double>(list.items.size());
}

void BM_GamePlayFrameAndLayout(benchmark::State& state) {
  if (!bench::MidLevel()) return state.SkipWithError("the level could not be set up");
  DrawList list;
  for (auto _ : state) {
    bench::Frame();
    BuildDrawList(list);
    benchmark::DoNotOptimize(list.items.data());
  }
  CountDrawn(state, list);
}
BENCHMARK(BM_GamePlayFrameAndLayout)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_GamePlayLayout(benchmark::State& state) {
  if (!bench::MidLevel()) return state.SkipWithError("the level could not be set up");
  DrawList list;
  BuildDrawList(list);
  long allocations = 0;
  for (auto _ : state) {
    const long before = gAllocations.load(std::memory_order_relaxed);
    BuildDrawList(list);
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
    benchmark::DoNotOptimize(list.items.data());
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_GamePlayLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmo
