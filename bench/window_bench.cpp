// The game in a window as a player runs it, paced at 60 frames a second, against the bare SDL2 loop
// of bench/bare/redraw_loop.cpp (run as its own process: bench/window_compare.sh pairs them).
//   BM_WindowPlayThrough  the hub ("All_MainScene") 3 s, the burger game's splash 1 s, its menu
//                         ("MainScene") 3 s, then "GamePlay" in play for 15 s.
//   BM_WindowBotLevel     the burger game's splash 1 s, then the autoplay bot plays world 1 level 5
//                         whole, from its PLAY to the end pop-up's button, every frame painted
//                         into the window.
// What a frame is, in both:
//   frame  the time from one frame's start (events polled) to the next one's: what the player sees
//          between two pictures. 16.7 ms when the work fits in its slot; a late frame is longer.
//   work   the frame's own work inside that: events, logic, draw list, paint and present.
// Counters (in play, or over the bot's level): fps (frames a second: an unchanged frame keeps the
// picture on screen), painted_per_s (those that painted), cpu (CPU seconds a second), frame_median_ms,
// frame_p99_ms, frame_max_ms, work_median_ms, work_p99_ms, work_max_ms, decodes_in_play (pictures
// decoded by those frames); once at the end peak_mb (the process's peak resident memory) and
// pictures (textures the window holds).
// The longest frames are written to stderr with their phases (engine/FrameProfile.h), the thread's
// CPU time and the times it was made to wait for the CPU; VELMO_BENCH_FRAMES=FILE writes every
// frame's record as CSV.
// Needs a display (Xvfb is enough: SDL then draws with OpenGL on Mesa's software rasteriser). The
// sound device is opened as the window runner opens it, SDL's silent "dummy" device when none answers.
// With VELMO_BENCH_MEMORY=1 the play-through also prints, on stderr, where resident memory is at the
// end of each part and at the peak (bench/MemoryReport.h); the reading then costs frames, so fps is
// not comparable. With VELMO_BENCH_SHOTS=DIR it writes, at the end of each part, the window's picture
// (DIR/window-*.png, the window's own pixels) and the offscreen 1920 x 1080 one the driver's
// `screenshot` draws (DIR/screen-*.png), and adds the cafe in play for them.
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "app/Autoplay.h"
#include "app/GameWindow.h"
#include "bench/MemoryReport.h"
#include "bench/PlayLevel.h"
#include "burger/play/LevelGenerator.h"
#include "cafe/play/MainGameController.h"
#include "engine/FrameProfile.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/render/Offscreen.h"
#include "engine/render/Painter.h"
#include "engine/text/Font.h"
#include "hub/panels/MainPanel.h"
#include "hub/panels/UIManager.h"

namespace velmo {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

long Preempted() {  // times this thread was made to give up the CPU
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  return u.ru_nivcsw;
}

struct FrameRecord {
  double at = 0;        // seconds since the recording started
  double frame = 0;     // ms from this frame's start to the next one's (0 for the last)
  double work = 0;      // ms of its own work
  double cpu = 0;       // ms of the main thread's CPU time in the work
  long preempted = 0;   // involuntary context switches of the main thread in the work
  bool painted = false;
  FramePhases phases;
};

// Records frames, each from its start to the next frame's start.
class FrameLog {
 public:
  void Start() {
    records_.clear();
    t0_ = Clock::now();
    pending_ = false;
    FrameProfile::Take();
  }
  // Call at a frame's start; answers the time it started.
  void Begin() {
    const auto now = Clock::now();
    if (pending_) records_.back().frame = Ms(now - frameStart_);
    pending_ = false;
    frameStart_ = now;
    cpu0_ = ThreadCpuMs();
    preempted0_ = Preempted();
  }
  void End(bool painted) {
    FrameRecord r;
    r.at = std::chrono::duration<double>(frameStart_ - t0_).count();
    r.work = Ms(Clock::now() - frameStart_);
    r.cpu = ThreadCpuMs() - cpu0_;
    r.preempted = Preempted() - preempted0_;
    r.painted = painted;
    r.phases = FrameProfile::Take();
    records_.push_back(r);
    pending_ = true;
  }
  // Closes the last frame at the given moment (the end of its slot).
  void Stop() {
    if (pending_) records_.back().frame = Ms(Clock::now() - frameStart_);
    pending_ = false;
  }
  const std::vector<FrameRecord>& records() const { return records_; }

 private:
  std::vector<FrameRecord> records_;
  Clock::time_point t0_, frameStart_;
  double cpu0_ = 0;
  long preempted0_ = 0;
  bool pending_ = false;
};

// Waits for the next slot of the target rate, as the window runner's pacer does.
class Pacer {
 public:
  void Wait() {
    next_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(Time::FrameStep()));
    if (next_ > Clock::now()) std::this_thread::sleep_until(next_);
    else next_ = Clock::now();
  }
  void Restart() { next_ = Clock::now(); }

 private:
  Clock::time_point next_ = Clock::now();
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  return v[i];
}

void Report(benchmark::State& state, const std::vector<FrameRecord>& frames, const char* what) {
  std::vector<double> frame, work;
  for (const FrameRecord& r : frames) {
    if (r.frame > 0) frame.push_back(r.frame);
    work.push_back(r.work);
  }
  state.counters["frame_median_ms"] = Percentile(frame, 0.5);
  state.counters["frame_p99_ms"] = Percentile(frame, 0.99);
  state.counters["frame_max_ms"] = Percentile(frame, 1.0);
  state.counters["work_median_ms"] = Percentile(work, 0.5);
  state.counters["work_p99_ms"] = Percentile(work, 0.99);
  state.counters["work_max_ms"] = Percentile(work, 1.0);

  // The longest frames, with what they did.
  std::vector<const FrameRecord*> worst;
  for (const FrameRecord& r : frames) worst.push_back(&r);
  std::sort(worst.begin(), worst.end(), [](auto* a, auto* b) { return a->frame > b->frame; });
  worst.resize(std::min<size_t>(worst.size(), 8));
  std::fprintf(stderr, "%s: %zu frames; the longest (ms):\n", what, frames.size());
  for (const FrameRecord* r : worst) {
    std::fprintf(stderr, "  at %6.2f s  frame %6.2f  work %6.2f  cpu %6.2f  preempted %ld%s", r->at, r->frame,
                 r->work, r->cpu, r->preempted, r->painted ? "  painted" : "");
    for (int i = 0; i < FramePhases::kCount; ++i)
      if (r->phases.runs[static_cast<size_t>(i)])
        std::fprintf(stderr, "  %s %.2f", Name(static_cast<FramePhase>(i)), r->phases.ms[static_cast<size_t>(i)]);
    std::fputc('\n', stderr);
  }
  if (const char* file = std::getenv("VELMO_BENCH_FRAMES")) {
    const std::string path = std::string(file) + "." + what + ".csv";
    if (FILE* f = std::fopen(path.c_str(), "w")) {
      std::fprintf(f, "at,frame,work,cpu,preempted,painted");
      for (int i = 0; i < FramePhases::kCount; ++i) std::fprintf(f, ",%s", Name(static_cast<FramePhase>(i)));
      std::fputc('\n', f);
      for (const FrameRecord& r : frames) {
        std::fprintf(f, "%.4f,%.3f,%.3f,%.3f,%ld,%d", r.at, r.frame, r.work, r.cpu, r.preempted, r.painted ? 1 : 0);
        for (double ms : r.phases.ms) std::fprintf(f, ",%.3f", ms);
        std::fputc('\n', f);
      }
      std::fclose(f);
    }
  }
}

// Set when VELMO_BENCH_MEMORY asks for the breakdown.
bench::PeakWatch* watch = nullptr;
const char* phase = "";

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

// Frames at the target rate for `seconds` of real time, as the window runner paces them; answers
// how many were painted. `log`, when given, records each frame.
int Run(GameWindow& window, double seconds, FrameLog* log = nullptr) {
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  Pacer pacer;
  int painted = 0;
  while (Clock::now() < end) {
    if (log) log->Begin();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {}
    Runtime::Get().Frame(Time::FrameStep());
    const bool p = window.Present();
    painted += p ? 1 : 0;
    if (log) log->End(p);
    if (watch) watch->Frame(phase);
    pacer.Wait();
  }
  if (log) log->Stop();
  return painted;
}

// The burger game's door: its splash brings the sound manager that stays through its scenes.
void EnterBurger(GameWindow& window) {
  SceneManager::Get().LoadScene("Splash");
  Run(window, 1);
}

bool OpenWindow(benchmark::State& state, GameWindow& window) {
  bench::Booted();
  std::string err;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    state.SkipWithError("no display");
    return false;
  }
  if (!InitDrawing(err)) {
    state.SkipWithError(err.c_str());
    return false;
  }
  if (!window.Open(false)) {
    state.SkipWithError("no window");
    return false;
  }
  static bool sound = false;
  if (!sound) {
    sound = true;
    if (!SdlAudioBackend::Install()) {
      SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
      SdlAudioBackend::Install();
    }
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  state.SetLabel(std::string("sound: ") + (driver ? driver : "none"));
  return true;
}

void Finish(benchmark::State& state, GameWindow& window) {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  state.counters["peak_mb"] = static_cast<double>(u.ru_maxrss) / 1024.0;
  state.counters["pictures"] = static_cast<double>(window.painter()->pictureCount());
}


// Paints and paces every frame the bot runs, and records those of the level from its start (the
// level clock running) to the end pop-up's button (the next scene load).
class WindowedFrames : public RuntimeObserver {
 public:
  explicit WindowedFrames(GameWindow& window) : window_(window) {
    loaded_ = SceneManager::Get().AddSceneLoaded([this](Scene&) {
      if (recording_) Stop();
    });
  }
  ~WindowedFrames() override { SceneManager::Get().RemoveSceneLoaded(loaded_); }
  void FrameRan(double) override {
    const bool p = window_.Present();
    if (recording_) {
      painted_ += p ? 1 : 0;
      log.End(p);
    }
    pacer_.Wait();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {}
    if (!recording_ && !done_ && LevelGenerator::gameActive) {
      recording_ = true;
      log.Start();
      decoded_ = window_.painter()->decodeCount();
      cpu0_ = CpuSeconds();
      t0_ = Clock::now();
    }
    if (recording_) log.Begin();
  }
  void Stop() {
    log.Stop();
    recording_ = false;
    done_ = true;
    wall = std::chrono::duration<double>(Clock::now() - t0_).count();
    cpu = CpuSeconds() - cpu0_;
    decodes = window_.painter()->decodeCount() - decoded_;
  }
  bool done() const { return done_; }
  FrameLog log;
  double wall = 0, cpu = 0;
  uint64_t decodes = 0;
  int painted() const { return painted_; }

 private:
  GameWindow& window_;
  Pacer pacer_;
  int loaded_ = -1;
  bool recording_ = false, done_ = false;
  int painted_ = 0;
  uint64_t decoded_ = 0;
  double cpu0_ = 0;
  Clock::time_point t0_;
};

void BM_WindowBotLevel(benchmark::State& state) {
  GameWindow window;
  if (!OpenWindow(state, window)) return;
  for (auto _ : state) {
    EnterBurger(window);
    WindowedFrames frames(window);
    Runtime::Get().SetObserver(&frames);
    std::ostringstream out;
    Autoplay bot(Autoplay::Skill::From(Autoplay::kDefaultSkill), 7, out);
    const Autoplay::LevelResult r = bot.PlayLevel(1, 5);
    Runtime::Get().SetObserver(nullptr);
    if (!frames.done()) frames.Stop();
    if (!r.ended) return state.SkipWithError(("the bot's level did not end: " + r.problem).c_str());
    const size_t n = frames.log.records().size();
    state.counters["fps"] = static_cast<double>(n) / frames.wall;
    state.counters["painted_per_s"] = frames.painted() / frames.wall;
    state.counters["cpu"] = frames.cpu / frames.wall;
    state.counters["decodes_in_play"] = static_cast<double>(frames.decodes);
    state.counters["seconds"] = frames.wall;
    Report(state, frames.log.records(), "bot");
  }
  Finish(state, window);
}
BENCHMARK(BM_WindowBotLevel)->Unit(benchmark::kSecond)->Iterations(1);

// After the bot's level: a level the bot left behind is no hindrance to this one's set-up, while
// the other way round the bot finds the level this one leaves running.
void BM_WindowPlayThrough(benchmark::State& state) {
  GameWindow window;
  if (!OpenWindow(state, window)) return;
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
    EnterBurger(window);
    SceneManager::Get().LoadScene("MainScene");
    phase = "the burger menu";
    Run(window, 3);
    if (watch) watch->Print(phase);
    Shots(window, "menu");
    phase = "the level's start";
    if (!bench::StartLevel([&] {
          Runtime::Get().Frame(Time::FrameStep());
          window.Present();
        }))
      return state.SkipWithError("the level could not be set up");
    phase = "the level in play";
    constexpr double kSeconds = 15;  // customers come and go
    const double cpu0 = CpuSeconds();
    const auto t0 = Clock::now();
    FrameLog log;
    log.Start();
    const uint64_t decoded = window.painter()->decodeCount();
    const int painted = Run(window, kSeconds, &log);
    state.counters["decodes_in_play"] = static_cast<double>(window.painter()->decodeCount() - decoded);
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    state.counters["fps"] = static_cast<double>(log.records().size()) / wall;
    state.counters["painted_per_s"] = painted / wall;
    state.counters["cpu"] = (CpuSeconds() - cpu0) / wall;
    Report(state, log.records(), "play");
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
  watch = nullptr;
  Finish(state, window);
}
BENCHMARK(BM_WindowPlayThrough)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace velmo
