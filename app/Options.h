// The command line of `velmo`: every flag of the window runner, the headless runner and the driver.
// - Parsed once in main() before anything else runs; the result is plain data handed to Boot and to
//   the chosen runner. Nothing here touches the runtime.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velmo {

struct Options {
  std::string dataDir;            // --data-dir: folder of the store and the log; empty = the user's folders
  std::string lang;               // --lang: "en" or "zh"; empty = from the system locale
  std::string hostConfig;         // --host-config: the desktop host's configuration file
  std::optional<uint32_t> seed;   // --seed: seed of the random source; unset = drawn at start-up
  std::string scene;              // --scene: first scene; empty = the app's own first scene
  bool fullscreen = false;        // --fullscreen
  bool drive = false;             // --drive: the automation driver on stdin/stdout
  std::optional<int> autoplay;    // --autoplay N: a bot plays N levels headless
  std::string game = "burger";    // --game burger|cafe: which game the autoplay bot plays
  double skill = 0.8;             // --skill S: the autoplay bot's skill, 0 (poor) to 1 (best)
  std::optional<int> traceLevel;  // --trace-level L: the cafe bot plays career level L's money curve
  std::string screenshot;         // --screenshot FILE: render the last frame into a PNG
  std::optional<int> frames;      // --frames N: stop after N frames
  std::string assets;             // --assets: assets folder instead of the built-in one
  bool verbose = false;           // --verbose: every log line on the console, not only warnings and errors
  std::string pace;               // --pace newcomer: the autoplay bot plays at a first-time player's pace
  std::string record;             // --record FILE: record this run into FILE
  std::string replay;             // --replay FILE: play a recorded run again
  bool window = false;            // --window: with --replay, show the replay in a window
};

// Reads argv into `out`. Returns an exit code when the program should stop now (0 after --help,
// non-zero on a bad flag, with the message already on stderr/stdout), nullopt to go on.
std::optional<int> ParseOptions(int argc, const char* const* argv, Options& out);

}  // namespace velmo
