#include "app/GameWindow.h"

#include "app/WindowRunner.h"

#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <SDL.h>
#include <SDL_image.h>

#include "engine/FrameProfile.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/render/Painter.h"
#include "engine/render/PictureStore.h"
#include "engine/render/Pictures.h"
#include "engine/render/ScenePictures.h"

namespace velmo {

GameWindow::GameWindow() = default;

GameWindow::~GameWindow() {
  if (sceneLoaded_ >= 0) SceneManager::Get().RemoveSceneLoaded(sceneLoaded_);
  painter_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

// The app icon from the baked art; a missing picture only leaves the desktop's default icon.
std::future<SDL_Surface*> GameWindow::ReadIcon() {
  // The picture's file is found here: the look-up's cache is the main thread's.
  const PictureInfo& icon = LookupPicture("app_icon");
  if (!icon.exists()) {
    Log::Warn("window: no picture 'app_icon' for the window icon");
    std::promise<SDL_Surface*> none;
    none.set_value(nullptr);
    return none.get_future();
  }
  return std::async(std::launch::async, [file = icon.file] {
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) Log::Warn(std::string("window: the icon did not load: ") + IMG_GetError());
    return s;
  });
}

bool GameWindow::Open(bool fullscreen, std::future<SDL_Surface*> icon) {
  // Smooth scaling of the reference screen to the window; set before any texture exists.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
#ifdef __GLIBC__
  // A decoded backdrop is a block of 8 MB that lives for a moment. A fixed threshold keeps such
  // blocks in mappings of their own, given back when freed; by default the C heap raises the
  // threshold after the first such free and keeps the later ones resident in its heap. Not lower:
  // the rasteriser's buffers of a megabyte or so, made every frame, would then fault in every frame.
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
#endif
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  WindowSize size;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) size = FitWindow(usable.w, usable.h);
  window_ = SDL_CreateWindow("Velmo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h, flags);
  if (!window_) {
    Log::Error(std::string("window: cannot open one: ") + SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kMinWindowW, kMinWindowH);
  if (!icon.valid()) icon = ReadIcon();
  if (SDL_Surface* s = icon.get()) {
    SDL_SetWindowIcon(window_, s);
    SDL_FreeSurface(s);
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    Log::Error(std::string("window: no renderer: ") + SDL_GetError());
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  Log::Info(std::string("window: renderer ") + info.name + " on the video driver " + SDL_GetCurrentVideoDriver());
  // Letterboxing: the reference keeps its aspect, bars fill the rest; SDL maps mouse positions back to
  // reference pixels for us.
  SDL_RenderSetLogicalSize(renderer_, 1920, 1080);
  painter_ = std::make_unique<Painter>(renderer_);
  sceneLoaded_ = SceneManager::Get().AddSceneLoaded([this](Scene&) { preload_ = dirty_ = true; });
  fullscreen_ = fullscreen;
  return true;
}

void GameWindow::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warn(std::string("window: fullscreen switch failed: ") + SDL_GetError());
    fullscreen_ = !fullscreen_;
  }
  dirty_ = true;
}

bool GameWindow::Present() {
  // Two lists take turns, so each frame is built into storage an earlier one left (no allocation).
  // The frame after a scene's first: that one shows what it must as soon as it can (start-up), the
  // rest of the scene's pictures are made before anything else can ask for them.
  if (preload_ && !dirty_) {
    preload_ = false;
    released_ = false;
    // Large pictures too when a component shows them now: a loading cover or a pop-up's backdrop
    // would otherwise be decoded in the frame it comes up (tens of milliseconds for a full screen).
    painter_->Preload(named_, 1 << 20, componentPictures_);
    named_ = {};
    componentPictures_ = {};
  } else if (preload_ && !released_) {
    released_ = true;
    // Before the new scene's first frame: the textures it cannot show go first, so the two scenes'
    // pictures are never held at once.
    named_ = PicturesOfLoadedScenes(&componentPictures_);
    painter_->Release(named_);
  }
  {
    FrameProfile::Scope timed(FramePhase::Layout);
    BuildDrawList(next_);
  }
  if (!dirty_ && next_ == shown_ && PictureStore::Version() == shownPictures_) return false;
  {
    FrameProfile::Scope timed(FramePhase::Paint);
    painter_->Paint(next_);
  }
  {
    FrameProfile::Scope timed(FramePhase::Present);
    SDL_RenderPresent(renderer_);
  }
  std::swap(shown_, next_);
  shownPictures_ = PictureStore::Version();
  dirty_ = false;
  return true;
}

bool GameWindow::SavePng(const std::string& file) {
  BuildDrawList(next_);
  painter_->Paint(next_);
  dirty_ = true;  // the next Present paints again, over what was read
  // The whole output in its own pixels, bars included: read with no logical size, then set it back.
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* s = w > 0 && h > 0 ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
  SDL_RenderSetLogicalSize(renderer_, 0, 0);
  SDL_RenderSetViewport(renderer_, nullptr);
  const bool ok = s && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
                  IMG_SavePNG(s, file.c_str()) == 0;
  SDL_RenderSetLogicalSize(renderer_, 1920, 1080);
  if (!ok) Log::Warn("window: no picture of it in " + file + ": " + SDL_GetError());
  if (s) SDL_FreeSurface(s);
  return ok;
}

}  // namespace velmo
