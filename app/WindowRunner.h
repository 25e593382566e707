// The windowed game loop: an SDL2 window showing the 1920 x 1080 reference letterboxed to any size,
// input from it, sound through the SDL audio backend, frames paced to the target frame rate.
// - Runs after Boot and the first scene load; returns when the window closes or the game asks to quit,
//   having run the application-quit step (store saved).
// - Window keys: F11 toggles fullscreen, Escape is the back key. Losing focus sends the
//   application-pause event, getting it back the resume.
// - A frame whose draw list equals the last one draws and presents nothing: an idle menu costs only
//   its game logic and the sleep until the next frame.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/Options.h"

namespace velmo {

// RunWindow's code when there is no display to open a window on (the reason is logged).
constexpr int kExitNoDisplay = 3;

// Opens the window and runs until closed. Uses options.fullscreen and options.frames (stop after N
// frames: start-up measurements). Returns the exit code: 0, kExitNoDisplay, or 1 when no window or
// no font can be had (the reason is logged).
// With `replay`: each frame's events and time come from it (nullopt ends the loop) instead of the
// window and the clock; the player's input is ignored and the quit step is the replay's to run.
int RunWindow(const Options& options, const std::function<std::optional<double>()>& replay = {});

// What a player without a display is told: that there is none, and how to play headless.
std::string NoDisplayHelp();

// The window's size for a usable screen area of `screenW` x `screenH`: 1280 x 720, or smaller, at
// 16:9, when the screen is smaller than that (never below the minimum 320 x 180).
struct WindowSize {
  int w = 1280;
  int h = 720;
};
inline constexpr int kMinWindowW = 320, kMinWindowH = 180;
WindowSize FitWindow(int screenW, int screenH);

// `velmo --screenshot FILE [--frames N]`: runs N frames (default 1) on the fixed time step without a
// window, draws the last one offscreen into FILE (PNG), runs the application-quit step. Exit code 0, or
// 1 when the picture could not be written.
int RunScreenshot(const Options& options);

// A message in a window of its own, waiting for the player to close it; false (nothing shown) without
// a display.
bool ShowMessageWindow(const std::string& title, const std::string& text);

}  // namespace velmo
