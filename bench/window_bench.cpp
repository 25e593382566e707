// The game in a window as a player runs it, paced at 60 frames a second, against the bare SDL2 loop
// of bench/bare/redraw_loop.cpp (run as its own process: bench/window_compare.sh pairs them).
//   BM_WindowPlayThrough  the hub ("All_MainScene") 3 s, the burger menu ("MainScene") 3 s, then
//                         "GamePlay" in play for 15 s. Counters: fps (frames a second in play: an
//                         unchanged frame keeps the picture on screen), painted_per_s (those that
//                         painted), cpu (CPU seconds a second in play), frame_median_ms and
//                         frame_max_ms (one frame's logic and paint in play), decodes_in_play
//                         (pictures decoded by frames in play), peak_mb (the process's
//                         peak resident memory at the end), pictures (textures the window holds).
// Needs a display (Xvfb is enough: SDL then draws with OpenGL on Mesa's software rasteriser).
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "app/GameWindow.h"
#include "bench/PlayLevel.h"
#include "engine/render/Offscreen.h"
#include "engine/render/Painter.h"

namespace velmo {
namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Frames at the target rate for `seconds` of real time, as the window runner paces them; answers
// how many were painted. `took`, when given, gets each frame's logic and paint, in milliseconds.
int Run(GameWindow& window, double seconds, std::vector<double>* took = nullptr) {
  const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(Time::FrameStep()));
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  auto next = Clock::now();
  int painted = 0;
  while (Clock::now() < end) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {}
    const auto f0 = Clock::now();
    Runtime::Get().Frame(Time::FrameStep());
    const auto f1 = Clock::now();
    painted += window.Present() ? 1 : 0;
    if (std::getenv("VELMO_BENCH_SLOW") && Clock::now() - f0 > std::chrono::milliseconds(10))
      std::fprintf(stderr, "slow frame: logic %.2f ms, paint %.2f ms\n",
                   std::chrono::duration<double, std::milli>(f1 - f0).count(),
                   std::chrono::duration<double, std::milli>(Clock::now() - f1).count());
    if (took) took->push_back(std::chrono::duration<double, std::milli>(Clock::now() - f0).count());
    next += step;
    if (next > Clock::now()) std::this_thread::sleep_until(next);
    else next = Clock::now();
  }
  return painted;
}

void BM_WindowPlayThrough(benchmark::State& state) {
  bench::Booted();
  std::string err;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return state.SkipWithError("no display");
  if (!InitDrawing(err)) return state.SkipWithError(err.c_str());
  GameWindow window;
  if (!window.Open(false)) return state.SkipWithError("no window");
  for (auto _ : state) {
    SceneManager::Get().LoadScene("All_MainScene");
    Run(window, 3);
    SceneManager::Get().LoadScene("MainScene");
    Run(window, 3);
    if (!bench::StartLevel([&] {
          Runtime::Get().Frame(Time::FrameStep());
          window.Present();
        }))
      return state.SkipWithError("the level could not be set up");
    constexpr double kSeconds = 15;  // customers come and go
    const double cpu0 = CpuSeconds();
    const auto t0 = Clock::now();
    std::vector<double> took;
    const uint64_t decoded = window.painter()->decodeCount();
    const int painted = Run(window, kSeconds, &took);
    state.counters["decodes_in_play"] = static_cast<double>(window.painter()->decodeCount() - decoded);
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    state.counters["fps"] = static_cast<double>(took.size()) / wall;
    state.counters["painted_per_s"] = painted / wall;
    state.counters["cpu"] = (CpuSeconds() - cpu0) / wall;
    std::sort(took.begin(), took.end());
    state.counters["frame_median_ms"] = took.empty() ? 0 : took[took.size() / 2];
    state.counters["frame_max_ms"] = took.empty() ? 0 : took.back();
  }
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  state.counters["peak_mb"] = static_cast<double>(u.ru_maxrss) / 1024.0;
  state.counters["pictures"] = static_cast<double>(window.painter()->pictureCount());
}
BENCHMARK(BM_WindowPlayThrough)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace velmo
