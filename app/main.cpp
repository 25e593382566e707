// velmo: parses the flags, boots the runtime and hands over to the chosen runner: the automation
// driver (--drive), the autoplay bot (--autoplay), an offscreen screenshot (--screenshot), or the
// window (without a display it says how to play headless and stops).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "app/Boot.h"
#include "app/CafeAutoplay.h"
#include "app/Driver.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/Recorder.h"
#include "app/Replay.h"
#include "app/WindowRunner.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"

int main(int argc, char** argv) {
  velmo::Options options;
  if (auto code = velmo::ParseOptions(argc, argv, options)) return *code;
  // The terminal gets warnings and errors; --verbose (or the log file) has every line.
  velmo::Log::SetConsoleLevel(options.verbose ? velmo::Log::Level::Info : velmo::Log::Level::Warn);
  if (!options.replay.empty()) {
    try {
      return velmo::RunReplay(options, std::cout);
    } catch (const velmo::RegistryError& e) {
      std::cerr << "velmo: cannot start: " << e.what() << "\n";
      return 70;
    }
  }

  velmo::Log::FlushOnFatalSignals();  // a crash still leaves the log lines that led to it
  std::string inUse;
  bool booted = false;
  try {
    booted = velmo::Boot(options, &inUse);
  } catch (const velmo::RegistryError& e) {
    // A registration mistake is the programmer's: say which name, and start nothing.
    std::cerr << "velmo: cannot start: " << e.what() << "\n";
    return 70;
  }
  if (!booted) {
    // Said wherever whoever started it looks: the terminal, the driver's answer channel, a window.
    std::fprintf(stderr, "velmo: %s\n", inUse.c_str());
    if (options.drive) {
      std::printf("%s\n", nlohmann::ordered_json{{"ok", false}, {"error", inUse}}.dump().c_str());
      std::fflush(stdout);
    } else if (!options.autoplay && options.screenshot.empty()) {
      velmo::ShowMessageWindow("Velmo", inUse);
    }
    return velmo::kExitFolderInUse;
  }
  // Every run can be recorded; a run in a window (or headless without one) is, on its own, into the
  // state folder, where the last few are kept.
  const bool plain = !options.drive && !options.autoplay && options.screenshot.empty();
  std::filesystem::path recording = options.record;
  // Without a display a plain run stops at once (it says how to play headless): it must not push one
  // of the kept recordings out for a run of nothing.
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
  if (recording.empty() && plain && display) recording = velmo::Recorder::NextAutoFile();
  if (!recording.empty()) {
    const std::string run = options.drive                 ? "drive"
                            : options.autoplay            ? "autoplay " + options.game
                            : !options.screenshot.empty() ? "screenshot"
                                                          : "window";
    std::string why;
    if (!velmo::Recorder::Start(recording, run, why)) velmo::Log::Warn("this run is not recorded: " + why);
  }
  int code = 0;
  if (options.drive) {
    // A missing first scene is not fatal here: the driver can still `load` another one.
    velmo::LoadFirstScene(options);
    velmo::Driver driver(std::cin, velmo::Driver::TakeStdout());
    code = driver.Run();
  } else if (options.autoplay) {
    code =
        options.game == "cafe"
            ? (options.traceLevel
                   ? velmo::RunCafeTrace(*options.traceLevel, *options.autoplay, options.skill, options.seed, std::cout)
                   : velmo::RunCafeAutoplay(*options.autoplay, options.skill, options.seed, std::cout))
            : velmo::RunAutoplay(*options.autoplay, options.skill, options.pace, options.seed, std::cout,
                                 options.screenshot);
  } else {
    if (!velmo::LoadFirstScene(options)) {
      code = 1;
    } else if (!options.screenshot.empty()) {
      code = velmo::RunScreenshot(options);
    } else {
      code = velmo::RunWindow(options);
      if (code == velmo::kExitNoDisplay && options.frames) {
        // A measured run of N frames (start-up, idle cost) still runs them, headless.
        velmo::Log::Warn("no window could be opened; running the frames headless");
        velmo::HeadlessRunner runner;
        code = runner.Run(options.frames);
      } else if (code == velmo::kExitNoDisplay) {
        // Nobody could see or play it: say so, and how to play without a display, and stop.
        std::fputs(velmo::NoDisplayHelp().c_str(), stderr);
      }
    }
  }
  velmo::Recorder::Stop();
  velmo::Shutdown();
  return code;
}
