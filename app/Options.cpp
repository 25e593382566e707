/*
 * Turns argv into an Options struct with CLI11, then turns away flags that cannot go together.
 * Each option is bound to a field of `out`, so the parse writes straight into it and a flag that
 * is not given leaves the field's default. Checks of a single value run inside the parse; checks
 * across flags run after it, on the filled struct. The exit code comes from CLI11 for help and bad
 * flags, and is 2 for a bad combination.
 */
#include "app/Options.h"

#include <cstdio>
#include <exception>
#include <string>

#include <CLI/CLI.hpp>

namespace velmo {
namespace {

// A count of levels or frames: said in words, not as the range of a double.
CLI::Validator Count() {
  // CLI11 hands the validator the raw text before converting it for the field; an empty return
  // means the value passes, other text is the error message.
  return CLI::Validator(
      [](std::string& text) -> std::string {
        long long n = 0;
        std::size_t used = 0;
        try {
          // stoll stops at the first character that does not belong to the number and says how
          // many it read: "12x" gives 12 with `used` 2 of 3, so the length check below refuses it.
          // Text without a number, or one too large for a long long, throws and gets the same
          // message.
          n = std::stoll(text, &used);
        } catch (const std::exception&) {
          return "N must be a whole number, 0 or more (got \"" + text + "\")";
        }
        if (used != text.size()) return "N must be a whole number, 0 or more (got \"" + text + "\")";
        if (n < 0) return "N must be 0 or more (got " + text + ")";
        return {};
      },
      "N >= 0");
}

}  // namespace

std::optional<int> ParseOptions(int argc, const char* const* argv, Options& out) {
  CLI::App app{"Velmo: a casual cooking game. Without --drive or --autoplay it runs the first scene."};
  app.add_option("--data-dir", out.dataDir, "Folder for the store and the log (default: the user's data folder)")
      ->type_name("DIR");
  app.add_option("--lang", out.lang, "Language of the texts (default: from the system locale)")
      ->check(CLI::IsMember({"en", "zh"}));
  app.add_option("--host-config", out.hostConfig, "Configuration file of the desktop host")->type_name("FILE");
  app.add_option("--seed", out.seed, "Seed of the random source (default: drawn at start-up)")->type_name("N");
  app.add_option("--scene", out.scene, "First scene to load (default: Start)")->type_name("NAME");
  app.add_flag("--fullscreen", out.fullscreen, "Open the window full screen");
  app.add_flag("--drive", out.drive, "Automation driver: commands on stdin, one JSON answer per line on stdout");
  app.add_option("--autoplay", out.autoplay, "Let a bot play N levels headless, one summary line per level")
      ->check(Count())
      ->type_name("N");
  app.add_option("--game", out.game, "Game the --autoplay bot plays: burger (default) or cafe")
      ->check(CLI::IsMember({"burger", "cafe"}))
      ->type_name("GAME");
  app.add_option("--trace-level", out.traceLevel,
                 "With --autoplay N --game cafe: play career level L's definition N times with its goal lifted and "
                 "print the money at each second (the balance tool's input)")
      ->check(CLI::Range(1, 99));
  // Range takes in both ends, so 0 and 1 are valid skills.
  app.add_option("--skill", out.skill, "Skill of the --autoplay bot, 0 (slow, clumsy) to 1 (quick, never wrong)")
      ->check(CLI::Range(0.0, 1.0))
      ->type_name("S");
  app.add_option("--pace", out.pace,
                 "Pace of the --autoplay bot instead of --skill: newcomer (1.5 s to read an order, 0.5 s a tap)")
      ->check(CLI::IsMember({"newcomer"}))
      ->type_name("PACE");
  app.add_option("--screenshot", out.screenshot,
                 "Render the last frame into this PNG file (with --autoplay: the last level's end pop-up)")
      ->type_name("FILE");
  app.add_option("--frames", out.frames, "Stop after N frames")->check(Count())->type_name("N");
  app.add_flag("--verbose", out.verbose,
               "Every log line on the console (default: warnings and errors; the log file keeps everything)");
  app.add_option("--assets", out.assets, "Assets folder (default: the one the program was built with)")
      ->type_name("DIR");
  app.add_option("--record", out.record, "Record this run (any mode) into FILE, to replay or send with a bug report")
      ->type_name("FILE");
  app.add_option("--replay", out.replay,
                 "Play a recorded run again in a scratch data folder and check it reaches the same state")
      ->type_name("FILE");
  app.add_flag("--window", out.window, "With --replay: show the replay in a window at its recorded pace");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);  // --help prints and gives 0; a bad flag prints the reason and gives non-zero
  }
  // `autoplay` is tested for being given, not for its number: --autoplay 0 together with --drive
  // is refused too.
  if (out.drive && out.autoplay) {
    std::fprintf(stderr, "--drive and --autoplay can't be used together\n");
    return 2;
  }
  // The file options are plain strings, so an empty one counts as not given.
  if (!out.replay.empty() && (out.drive || out.autoplay || !out.record.empty() || !out.screenshot.empty())) {
    std::fprintf(stderr, "--replay can't be used with --drive, --autoplay, --record or --screenshot\n");
    return 2;
  }
  // Checked after the parse because it depends on two options, which may come in either order on
  // the command line.
  if (out.window && out.replay.empty()) {
    std::fprintf(stderr, "--window goes with --replay (a plain run opens a window anyway)\n");
    return 2;
  }
  return std::nullopt;
}

}  // namespace velmo
