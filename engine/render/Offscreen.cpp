#include "engine/render/Offscreen.h"

#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/text/Font.h"

namespace velmo {

bool InitDrawing(std::string& error) {
  static bool triedFont = false;
  static std::string fontError;
  if (!triedFont) {
    triedFont = true;
    if (!Fonts::Get().Init(fontError)) Log::Error(fontError);
  }
  if (!Fonts::Get().ready()) {
    error = fontError;
    return false;
  }
  return true;
}

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    error_ = std::string("offscreen surface: ") + SDL_GetError();
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    error_ = std::string("software renderer: ") + SDL_GetError();
    return;
  }
  // Only a target of another size is scaled: at 1:1 the software renderer keeps its plain copies.
  if (width != static_cast<int>(kReferenceWidth) || height != static_cast<int>(kReferenceHeight))
    SDL_RenderSetLogicalSize(renderer_, static_cast<int>(kReferenceWidth), static_cast<int>(kReferenceHeight));
  painter_ = std::make_unique<Painter>(renderer_);
}

OffscreenTarget::~OffscreenTarget() {
  painter_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenTarget::Render(const DrawList& list) {
  if (!painter_) return;
  painter_->Paint(list);
  SDL_RenderPresent(renderer_);  // flushes the software renderer's queued commands into the surface
}

uint32_t OffscreenTarget::Pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
  return row[x];
}

bool OffscreenTarget::SavePng(const std::string& path, std::string& error) const {
  if (!surface_) {
    error = error_;
    return false;
  }
  std::error_code ec;
  const auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    error = "cannot write " + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

bool Screenshot(const std::string& path, std::string& error) {
  if (path.empty()) {
    error = "screenshot: no file name";
    return false;
  }
  std::string fontError;
  // Without the font, pictures still draw; the missing texts were reported at start-up.
  InitDrawing(fontError);
  // Kept for the whole run (never destroyed: SDL may already be shut down at exit), so later shots
  // reuse its textures.
  static OffscreenTarget* target = new OffscreenTarget();
  if (!target->ok()) {
    error = target->error();
    return false;
  }
  target->Render(BuildDrawList());
  return target->SavePng(path, error);
}

}  // namespace velmo
