// Yardstick for the idle cost: a bare SDL2 loop that redraws the same picture every frame at 60
// frames per second, as a naive runtime would, for SECONDS seconds. Usage: bare_redraw_loop PICTURE.png SECONDS
// Compared, by CPU time of the whole process, with velmo showing an unchanging menu for as long.
#include <SDL.h>
#include <SDL_image.h>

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
  while (Clock::now() < end) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {}
    SDL_RenderClear(r);
    SDL_RenderCopy(r, tex, nullptr, nullptr);
    SDL_RenderPresent(r);
    next += step;
    if (next > Clock::now()) std::this_thread::sleep_until(next);
    else next = Clock::now();
  }
  SDL_DestroyTexture(tex);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
