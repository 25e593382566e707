// Yardstick for the idle cost: a bare SDL2 loop that redraws the same picture every frame at 60
// frames per second, as a naive runtime would, for SECONDS seconds. Usage: bare_redraw_loop PICTURE.png SECONDS
// Compared, by CPU time of the whole process, with velmo showing an unchanging menu for as long.
#include <SDL.h>
#include <SDL_image.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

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
  while (Clock::now() < end) {
    ++frames;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {}
    SDL_RenderClear(r);
    SDL_RenderCopy(r, tex, nullptr, nullptr);
    SDL_RenderPresent(r);
    next += step;
    if (next > Clock::now()) std::this_thread::sleep_until(next);
    else next = Clock::now();
  }
  // What the play benchmark reports for the game: frames presented and CPU seconds, each a second.
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const double cpu = cpuNow() - cpu0;
  std::printf("fps %.1f cpu %.3f\n", frames / wall, cpu / wall);
  SDL_DestroyTexture(tex);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
