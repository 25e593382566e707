// The game in a window as a player runs it, paced at 60 frames a second, against the bare SDL2 loop
// of bench/bare/redraw_loop.cpp (run as its own process: bench/window_compare.sh pairs them).
//   BM_WindowPlayThrough  the hub ("All_MainScene") 3 s, the burger menu ("MainScene") 3 s, then
//                         "GamePlay" in play for 15 s. Counters: fps (frames a second in play: an
//                         unchanged frame keeps the picture on screen), painted_per_s (those that
//                         painted), cpu (CPU seconds a second in play), frame_median_ms and
//                         frame_max_ms (one frame's logic and paint in play), decodes_in_play
//                         (pictures decoded by frames in play), peak_mb (the process's
//                         peak resident memory at the end), pictures (textures the window holds).
// With VELMO_BENCH_MEMORY=1 it also prints, on stderr, where resident memory is at the end of each
// part and at the peak (bench/MemoryReport.h); the reading then costs frames, so fps is not comparable.
// With VELMO_BENCH_SHOTS=DIR it writes, at the end of each part, the window's picture (DIR/window-*.png,
// the window's own pixels) and the offscreen 1920 x 1080 one the driver's `screenshot` draws
// (DIR/screen-*.png), and adds the cafe in play for them.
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
#include "bench/MemoryReport.h"
#include "bench/PlayLevel.h"
#include "cafe/play/MainGameController.h"
#include "engine/render/Offscreen.h"
#include "engine/render/Painter.h"
#include "engine/text/Font.h"
#include "hub/panels/MainPanel.h"
#include "hub/panels/UIManager.h"

namespace velmo {
namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Set when VELMO_BENCH_MEMORY asks for the breakdown.
bench::PeakWatch* watch = nullptr;
const char* phase = "";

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
    if (watch) watch->Frame(phase);
    next += step;
    if (next > Clock::now()) std::this_thread::sleep_until(next);
    else next = Clock::now();
  }
  return painted;
}

// The pictures VELMO_BENCH_SHOTS asks for, named after `part`.
void Shots(GameWindow& window, const char* part) {
  const char* dir = std::getenv("VELMO_BENCH_SHOTS");
  if (!dir) return;
  std::string err;
  std::string loaded;
  SceneManager::Get().ForEachLoadedScene([&](const Scene& s) { loaded += " " + s.name(); });
  std::fprintf(stderr, "shots of %s: scenes%s\n", part, loaded.c_str());
  window.SavePng(std::string(dir) + "/window-" + part + ".png");
  if (!Screenshot(std::string(dir) + "/screen-" + part + ".png", err)) std::fprintf(stderr, "%s\n", err.c_str());
}

void BM_WindowPlayThrough(benchmark::State& state) {
  bench::Booted();
  std::string err;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return state.SkipWithError("no display");
  if (!InitDrawing(err)) return state.SkipWithError(err.c_str());
  GameWindow window;
  if (!window.Open(false)) return state.SkipWithError("no window");
  bench::PeakWatch memory([&](std::ostringstream& o) {
    const Painter::Stats p = window.painter()->stats();
    o << "  textures: " << p.pictures << " pictures, " << p.pictureBytes / 1048576.0 << " MB of pixels; " << p.texts
      << " texts, " << p.textBytes / 1048576.0 << " MB; pictures decoded so far " << window.painter()->decodeCount()
      << "; font sizes open " << Fonts::Get().openCount() << "\n";
  });
  if (std::getenv("VELMO_BENCH_MEMORY")) watch = &memory;
  for (auto _ : state) {
    SceneManager::Get().LoadScene("All_MainScene");
    phase = "the hub";
    Run(window, 3);
    if (watch) watch->Print(phase);
    Shots(window, "hub");
    // Leaving the hub for the burger game hides its main panel, which lives on the canvas that
    // survives scene loads (the loading scene does it in play); left shown, it covers every later scene.
    UIManager::Instance().HidePanel<MainPanel>();
    SceneManager::Get().LoadScene("MainScene");
    phase = "the burger menu";
    Run(window, 3);
    if (watch) watch->Print(phase);
    Shots(window, "menu");
    phase = "the level's start";
    if (!bench::StartLevel([&] {
          Runtime::Get().Frame(Time::FrameStep());
          window.Present();
          if (watch) watch->Frame(phase);
        }))
      return state.SkipWithError("the level could not be set up");
    phase = "the level in play";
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
    if (watch) {
      watch->Print(phase);
      std::fprintf(stderr, "%s", watch->peak().c_str());
    }
    Shots(window, "level");
    if (std::getenv("VELMO_BENCH_SHOTS")) {
      // The cafe with four customers seated, for the pictures only.
      SceneManager::Get().LoadScene("Game-cafe");
      Run(window, 0.1);
      if (auto* gc = SceneManager::Get().FindObjectOfType<MainGameController>()) {
        gc->StopAllCoroutines();
        for (int seat = 0; seat < 4; ++seat) gc->createCustomer(seat);
        gc->canCreateNewCustomer = false;
      }
      Run(window, 4);
      Shots(window, "cafe");
    }
  }
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  state.counters["peak_mb"] = static_cast<double>(u.ru_maxrss) / 1024.0;
  state.counters["pictures"] = static_cast<double>(window.painter()->pictureCount());
}
BENCHMARK(BM_WindowPlayThrough)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace velmo
