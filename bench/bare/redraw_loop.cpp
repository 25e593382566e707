// Yardstick for the idle cost: a bare SDL2 loop that redraws the same picture every frame at 60
// frames per second, as a naive runtime would, for SECONDS seconds. Usage: bare_redraw_loop PICTURE.png SECONDS
// Compared, by CPU time of the whole process, with velmo showing an unchanging menu for as long, and
// by its frames with the game's in play: "frame" is the time from one frame's start to the next one's,
// "work" the frame's own part of it (events, clear, copy, present), as bench/window_bench.cpp measures
// the game's. Prints "fps F cpu C frame_median_ms M frame_p99_ms P frame_max_ms X work_median_ms ...".
#include <SDL.h>
#include <SDL_image.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bare_redraw_loop PICTURE.png SECONDS\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* w =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!r) return 1;
  SDL_RenderSetLogicalSize(r, 1920, 1080);
  SDL_Texture* tex = IMG_LoadTexture(r, argv[1]);
  if (!tex) {
    std::fprintf(stderr, "%s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  using Clock = std::chrono::steady_clock;
  const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
  const auto end =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::atof(argv[2])));
  auto next = Clock::now();
  const auto start = next;
  const auto cpuNow = [] {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
  };
  const double cpu0 = cpuNow();
  int frames = 0;
  std::vector<double> frame, work;
  frame.reserve(4096);
  work.reserve(4096);
  auto last = Clock::now();
  while (Clock::now() < end) {
    const auto f0 = Clock::now();
    if (frames > 0) frame.push_back(std::chrono::duration<double, std::milli>(f0 - last).count());
    last = f0;
    ++frames;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {}
    SDL_RenderClear(r);
    SDL_RenderCopy(r, tex, nullptr, nullptr);
    SDL_RenderPresent(r);
    work.push_back(std::chrono::duration<double, std::milli>(Clock::now() - f0).count());
    next += step;
    if (next > Clock::now()) std::this_thread::sleep_until(next);
    else next = Clock::now();
  }
  // What the play benchmark reports for the game: frames presented and CPU seconds, each a second.
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const double cpu = cpuNow() - cpu0;
  frame.push_back(std::chrono::duration<double, std::milli>(Clock::now() - last).count());
  const auto at = [](std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
  };
  std::printf("fps %.1f cpu %.3f frame_median_ms %.3f frame_p99_ms %.3f frame_max_ms %.3f work_median_ms %.3f "
              "work_p99_ms %.3f work_max_ms %.3f\n",
              frames / wall, cpu / wall, at(frame, 0.5), at(frame, 0.99), at(frame, 1), at(work, 0.5), at(work, 0.99),
              at(work, 1));
  SDL_DestroyTexture(tex);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
