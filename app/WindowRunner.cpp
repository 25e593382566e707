#include "app/WindowRunner.h"

#include "app/FramePacer.h"
#include "app/GameWindow.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/render/DrawList.h"
#include "engine/render/Offscreen.h"
#include "engine/render/Painter.h"
#include "engine/render/PictureStore.h"
#include "engine/render/Pictures.h"

namespace velmo {

namespace {

// SDL's key names in the names game code asks Input for.
std::string KeyName(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP: return "UpArrow";
    case SDLK_DOWN: return "DownArrow";
    case SDLK_LEFT: return "LeftArrow";
    case SDLK_RIGHT: return "RightArrow";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "Return";
    case SDLK_AC_BACK: return "Escape";  // a phone's back button arrives as this
    default: break;
  }
  std::string name = SDL_GetKeyName(key);
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  return name;
}

}  // namespace

WindowSize FitWindow(int screenW, int screenH) {
  WindowSize size;
  if (screenW <= 0 || screenH <= 0) return size;  // unknown: the default, the window manager decides
  // Whole 16:9 steps, so the letterboxed reference scales without bars.
  const int steps = std::max(std::min({size.w / 16, screenW / 16, screenH / 9}), kMinWindowW / 16);
  return WindowSize{steps * 16, steps * 9};
}

std::string NoDisplayHelp() {
  return "velmo: there is no display to open the game's window on (DISPLAY is not set, or no X or Wayland\n"
         "server answers). To play without one:\n"
         "  velmo --autoplay 3                  a bot plays three burger levels and prints each result\n"
         "  velmo --autoplay 1 --pace newcomer  ... at a first-time player's pace\n"
         "  velmo --autoplay 1 --screenshot end.png             ... and draws the last level's end\n"
         "  velmo --screenshot hub.png --scene All_MainScene --frames 90   draws a screen into a PNG\n"
         "  velmo --drive                       the automation driver: commands on stdin (README)\n"
         "or give it a display: Xvfb :5 & DISPLAY=:5 velmo\n";
}

int RunWindow(const Options& options, const std::function<std::optional<double>()>& replay) {
  // The font search (fontconfig reads its whole cache), the icon's decoding and the sound device run
  // beside the window's start-up; the first frame waits for the font only.
  std::string fontError;
  auto font = std::async(std::launch::async, [&fontError] { return InitDrawing(fontError); });
  auto icon = GameWindow::ReadIcon();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Warn(std::string("window: no display (") + SDL_GetError() + ")");
    font.wait();
    SDL_FreeSurface(icon.get());
    return kExitNoDisplay;
  }
  // Without a display SDL falls back to a driver that draws where nobody sees; that is only wanted
  // when asked for by name (SDL_VIDEODRIVER).
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    Log::Warn("window: no display (SDL fell back to its " + driver + " video driver)");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    font.wait();
    SDL_FreeSurface(icon.get());
    return kExitNoDisplay;
  }
  int code = 0;
  auto audio = SdlAudioBackend::OpenInBackground();
  {
    GameWindow window;
    if (!window.Open(options.fullscreen, std::move(icon))) {
      code = 1;
    } else if (!font.get()) {
      code = 1;  // no font with Chinese glyphs: InitDrawing logged which package to install
    } else {
      Runtime& rt = Runtime::Get();
      bool paused = false;  // the pause event was sent and not yet answered by a resume
      bool quit = false;
      FramePacer pacer;
      double dt = Time::FrameStep();
      for (int frame = 0; !quit && (!options.frames || frame < *options.frames); ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
          // A replay takes its input from the recording; the window only closes or redraws.
          if (replay && e.type != SDL_QUIT && e.type != SDL_WINDOWEVENT &&
              !(e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11))
            continue;
          if (replay && e.type == SDL_WINDOWEVENT && e.window.event != SDL_WINDOWEVENT_EXPOSED &&
              e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED)
            continue;
          switch (e.type) {
            case SDL_QUIT:  // the window closed, or SIGINT/SIGTERM (SDL turns them into this event)
              Log::Info("stopping: the window was closed or the process was asked to stop");
              quit = true;
              break;
            case SDL_WINDOWEVENT:
              if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !paused) {
                paused = true;
                rt.Pause(true);
              } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && paused) {
                paused = false;
                rt.Pause(false);
              } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                window.MarkDirty();
              }
              break;
            case SDL_KEYDOWN:
              if (e.key.repeat) break;
              if (e.key.keysym.sym == SDLK_F11) window.ToggleFullscreen();
              if (replay) break;
              Input::KeyDown(KeyName(e.key.keysym.sym));
              break;
            case SDL_KEYUP: Input::KeyUp(KeyName(e.key.keysym.sym)); break;
            case SDL_MOUSEBUTTONDOWN:
              if (e.button.button == SDL_BUTTON_LEFT)
                Input::PointerDown(static_cast<float>(e.button.x), static_cast<float>(e.button.y),
                                   e.button.which == SDL_TOUCH_MOUSEID ? PointerSource::Touch : PointerSource::Mouse);
              else if (e.button.button == SDL_BUTTON_RIGHT) Input::MouseButtonDown(1);
              else if (e.button.button == SDL_BUTTON_MIDDLE) Input::MouseButtonDown(2);
              break;
            case SDL_MOUSEBUTTONUP:
              if (e.button.button == SDL_BUTTON_LEFT) Input::PointerUp();
              else if (e.button.button == SDL_BUTTON_RIGHT) Input::MouseButtonUp(1);
              else if (e.button.button == SDL_BUTTON_MIDDLE) Input::MouseButtonUp(2);
              break;
            case SDL_MOUSEMOTION:
              Input::PointerMove(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
              break;
            case SDL_MOUSEWHEEL: {
              const float k = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
              Input::MouseWheel(k * static_cast<float>(e.wheel.x), k * static_cast<float>(e.wheel.y));
              break;
            }
            default: break;
          }
        }
        if (quit) break;
        if (audio.valid() && audio.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
          SdlAudioBackend::Install(audio.get());
        if (replay) {
          const std::optional<double> step = replay();
          if (!step) break;
          dt = *step;
        }
        rt.Frame(dt);
        if (rt.quitRequested() && !replay) break;
        // A scene that asks to stay awake keeps the screensaver off (SDL's own default while a window
        // is open; this holds it if something turned it back on).
        if (Screen::sleepTimeout == Screen::NeverSleep && SDL_IsScreenSaverEnabled()) SDL_DisableScreenSaver();
        window.Present();

        dt = pacer.Wait();
      }
      if (!replay) rt.Quit();
      SdlAudioBackend::Uninstall();
    }
  }
  if (audio.valid()) audio.get();  // a device that came too late closes here
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return code;
}

int RunScreenshot(const Options& options) {
  const int frames = std::max(1, options.frames.value_or(1));
  Runtime& rt = Runtime::Get();
  for (int i = 0; i < frames && !rt.quitRequested(); ++i) rt.Frame(Time::FrameStep());
  std::string error;
  const bool ok = Screenshot(options.screenshot, error);
  if (!ok) Log::Error("screenshot: " + error);
  else Log::Info("screenshot: " + options.screenshot);
  rt.Quit();
  return ok ? 0 : 1;
}

bool ShowMessageWindow(const std::string& title, const std::string& text) {
  // Drawn by our own painter: the desktop's message boxes may need helpers it doesn't have.
  std::string fontError;
  if (!InitDrawing(fontError) || SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
  constexpr int kW = 960, kH = 320;
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kW, kH, SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (renderer) {
    SDL_RenderSetLogicalSize(renderer, kW, kH);
    DrawList list;
    list.clear = {0.16f, 0.11f, 0.10f, 1};
    auto addText = [&list](const std::string& words, float size, Color color, float y, float h) {
      auto block = std::make_shared<TextBlock>();
      block->runs.push_back(TextSpan{words, color, size, false});
      block->boxW = kW - 80;
      block->boxH = h;
      block->h = HAlign::Center;
      block->v = VAlign::Middle;
      DrawItem it;
      it.kind = DrawItem::Kind::Text;
      it.text = std::move(block);
      AxisQuad(it, 40, y, kW - 80, h);
      list.items.push_back(std::move(it));
    };
    addText(text, 30, {1, 1, 1, 1}, 30, 200);
    addText("Press any key or close this window.", 22, {0.8f, 0.75f, 0.7f, 1}, 240, 50);
    {
      Painter painter(renderer);
      bool done = false;
      bool dirty = true;
      while (!done) {
        if (dirty) {
          painter.Paint(list);
          SDL_RenderPresent(renderer);
          dirty = false;
        }
        SDL_Event e;
        if (!SDL_WaitEventTimeout(&e, 200)) continue;
        if (e.type == SDL_QUIT || e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONDOWN ||
            (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
          done = true;
        } else if (e.type == SDL_WINDOWEVENT) {
          dirty = true;
        }
      }
    }
    SDL_DestroyRenderer(renderer);
  }
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return renderer != nullptr;
}

}  // namespace velmo
