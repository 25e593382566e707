#include "engine/render/Offscreen.h"

#include <cstdint>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Files.h"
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
  const auto* row =
      reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
  return row[x];
}

namespace {

// An SDL stream into a growing buffer, so the PNG is whole in memory before any of it is written.
SDL_RWops* MemoryWriter(std::string& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->hidden.unknown.data2 = nullptr;  // the write position, as an offset
  rw->size = [](SDL_RWops* c) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(c->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
    auto* buf = static_cast<std::string*>(c->hidden.unknown.data1);
    const auto pos = reinterpret_cast<intptr_t>(c->hidden.unknown.data2);
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? pos : static_cast<Sint64>(buf->size());
    if (base + offset < 0) return SDL_SetError("seek before the start");
    c->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<intptr_t>(base + offset));
    return base + offset;
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t n) -> size_t {
    auto* buf = static_cast<std::string*>(c->hidden.unknown.data1);
    const auto pos = static_cast<size_t>(reinterpret_cast<intptr_t>(c->hidden.unknown.data2));
    const size_t bytes = size * n;
    if (buf->size() < pos + bytes) buf->resize(pos + bytes);
    buf->replace(pos, bytes, static_cast<const char*>(p), bytes);
    c->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<intptr_t>(pos + bytes));
    return n;
  };
  rw->close = [](SDL_RWops* c) -> int {
    SDL_FreeRW(c);
    return 0;
  };
  return rw;
}

}  // namespace

bool OffscreenTarget::SavePng(const std::string& path, std::string& error) const {
  if (!surface_) {
    error = error_;
    return false;
  }
  // Encoded whole, then written beside the target and moved over it: a full disk or a missing folder
  // is a failure and never leaves a part of a picture under the name.
  std::string png;
  SDL_RWops* rw = MemoryWriter(png);
  if (!rw || IMG_SavePNG_RW(surface_, rw, 1) != 0 || png.empty()) {
    error = "cannot encode " + path + ": " + IMG_GetError();
    return false;
  }
  std::string why;
  if (!WriteWholeFile(path, png, why)) {
    error = "cannot write " + path + ": " + why;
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
