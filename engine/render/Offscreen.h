// Drawing without any display: SDL's software renderer on a 1920 x 1080 surface, and PNG files of it.
// - OffscreenTarget owns the surface, its renderer and a Painter (so repeated shots reuse textures).
// - Screenshot(path) draws the current state of the loaded scenes into a PNG: the driver's `screenshot`
//   command and `velmo --screenshot`. Needs no video driver and no window.
// - Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/Painter.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace velmo {

class OffscreenTarget {
 public:
  // A target of `width` x `height` pixels; the draw list's reference pixels are scaled to fit it.
  OffscreenTarget(int width = 1920, int height = 1080);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  int width() const { return width_; }
  int height() const { return height_; }

  void Render(const DrawList& list);
  // Colour at pixel (x, y) of the last Render, as 0xAARRGGBB; 0 outside the target.
  uint32_t Pixel(int x, int y) const;
  // Writes the last Render as a PNG; false with `error` set when the file cannot be written.
  bool SavePng(const std::string& path, std::string& error) const;

  Painter& painter() { return *painter_; }

 private:
  int width_ = 0;
  int height_ = 0;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Painter> painter_;
  std::string error_;
};

// Renders the current frame of the loaded scenes into a PNG at `path`. False with `error` set (no
// font, a file that cannot be written); the game goes on either way.
bool Screenshot(const std::string& path, std::string& error);

// Starts what drawing needs outside a window (SDL2_image, the font); idempotent. False with `error`
// naming the font package when no font with Chinese glyphs is installed.
bool InitDrawing(std::string& error);

}  // namespace velmo
