// velmo: parses the flags, boots the runtime and hands over to the chosen runner: the automation
// driver (--drive), the autoplay bot (--autoplay), an offscreen screenshot (--screenshot), or the
// window (headless when there is no display).
#include <cstdio>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "app/Boot.h"
#include "app/CafeAutoplay.h"
#include "app/Driver.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/WindowRunner.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"

int main(int argc, char** argv) {
  velmo::Options options;
  if (auto code = velmo::ParseOptions(argc, argv, options)) return *code;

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
  int code = 0;
  if (options.drive) {
    // A missing first scene is not fatal here: the driver can still `load` another one.
    velmo::LoadFirstScene(options);
    velmo::Driver driver(std::cin, velmo::Driver::TakeStdout());
    code = driver.Run();
  } else if (options.autoplay) {
    code = options.game == "cafe"
               ? (options.traceLevel ? velmo::RunCafeTrace(*options.traceLevel, *options.autoplay, options.skill,
                                                          options.seed, std::cout)
                                     : velmo::RunCafeAutoplay(*options.autoplay, options.skill, options.seed, std::cout))
               : velmo::RunAutoplay(*options.autoplay, options.skill, options.seed, std::cout, options.screenshot);
  } else {
    if (!velmo::LoadFirstScene(options)) {
      code = 1;
    } else if (!options.screenshot.empty()) {
      code = velmo::RunScreenshot(options);
    } else {
      code = velmo::RunWindow(options);
      if (code != 0 && !velmo::Runtime::Get().quitRequested()) {
        // No display (a server, CI): the game still runs, headless, until SIGINT/SIGTERM.
        velmo::Log::Warn("no window could be opened; running headless");
        velmo::HeadlessRunner runner;
        code = runner.Run(options.frames);
      }
    }
  }
  velmo::Shutdown();
  return code;
}
