#include "app/GameWindow.h"

#include "app/WindowRunner.h"

#include <string>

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
    // Large pictures too when a component shows them now: a loading cover or a pop-up's backdrop
    // would otherwise be decoded in the frame it comes up (tens of milliseconds for a full screen).
    std::vector<std::string> own;
    const std::vector<std::string> names = PicturesOfLoadedScenes(&own);
    painter_->Preload(names, 1 << 20, own);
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

}  // namespace velmo
