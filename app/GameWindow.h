// The game's window: an SDL2 window and renderer showing the 1920 x 1080 reference letterboxed to
// any size, and the painter that draws the loaded scenes into it.
// - Present() builds the frame's draw list and paints it only when it differs from the one on screen
//   (or the window asked for a redraw); the two lists take turns, so a steady frame allocates nothing.
// - After a scene load the first Present frees the textures of the pictures no loaded scene can show
//   (Painter::Release), and the Present after it makes the textures of those they can
//   (Painter::Preload): the frames that later show them (a new customer) decode nothing.
// - Opened by the window runner after Boot; the benchmarks open one the same way. Main thread only.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace velmo {

class Painter;

class GameWindow {
 public:
  GameWindow();
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // The window's icon decoded on a thread of its own (a few milliseconds the window's start-up need
  // not wait for); null, logged, when it cannot be read. Start it on the main thread, before Open.
  static std::future<SDL_Surface*> ReadIcon();
  // False, with the reason logged, when no window or renderer can be had. Takes the icon ReadIcon
  // gave (read here when none is given).
  bool Open(bool fullscreen, std::future<SDL_Surface*> icon = {});
  void ToggleFullscreen();
  // Draws the frame unless it equals the one on screen; true when it painted and presented.
  bool Present();
  void MarkDirty() { dirty_ = true; }
  // Paints the current frame and writes what the window shows (its own pixels, at its size) to a PNG
  // instead of presenting it; false, logged, when it cannot be read or written.
  bool SavePng(const std::string& file);
  Painter* painter() { return painter_.get(); }

 private:
  int sceneLoaded_ = -1;  // the scene-loaded listener's token
  bool preload_ = true;   // a scene loaded since the last Present
  bool released_ = false;  // the textures the new scene cannot show are gone (Painter::Release)
  std::vector<std::string> named_;  // the pictures the loaded scenes can show, until preloaded
  std::vector<std::string> componentPictures_;  // of those, the ones a component shows (any size)
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Painter> painter_;
  DrawList shown_;
  DrawList next_;
  uint64_t shownPictures_ = 0;  // the picture store's version when shown_ was painted
  bool dirty_ = true;
  bool fullscreen_ = false;
};

}  // namespace velmo
