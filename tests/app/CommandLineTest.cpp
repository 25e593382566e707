// What a newcomer meets at the command line: a bad count said in words, the log's console kept to
// warnings unless asked, and a run without a display that says how to play headless and stops.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/WindowRunner.h"
#include "tests/support/Files.h"

namespace velmo {
namespace {

struct Parsed {
  std::optional<int> code;
  std::string said;  // what CLI11 wrote to std::cerr
  Options options;
};

Parsed Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "velmo");
  Parsed p;
  std::ostringstream err;
  auto* old = std::cerr.rdbuf(err.rdbuf());
  p.code = ParseOptions(static_cast<int>(args.size()), args.data(), p.options);
  std::cerr.rdbuf(old);
  p.said = err.str();
  return p;
}

TEST(CommandLine, ACountBelowZeroOrNotANumberIsRefusedInWords) {
  for (const char* flag : {"--autoplay", "--frames"}) {
    for (const char* value : {"-1", "many", "2.5"}) {
      const Parsed p = Parse({flag, value});
      ASSERT_TRUE(p.code.has_value()) << flag << " " << value;
      EXPECT_NE(*p.code, 0);
      EXPECT_NE(p.said.find("N must be"), std::string::npos) << p.said;
      EXPECT_LT(p.said.size(), 200u) << "no 309-digit range: " << p.said;
    }
  }
  const Parsed ok = Parse({"--autoplay", "0", "--pace", "newcomer", "--verbose"});
  EXPECT_FALSE(ok.code.has_value()) << ok.said;
  EXPECT_EQ(ok.options.autoplay, 0);
  EXPECT_EQ(ok.options.pace, "newcomer");
  EXPECT_TRUE(ok.options.verbose);
  EXPECT_TRUE(Parse({"--pace", "fast"}).code.has_value()) << "only the paces the bot knows";
}

TEST(CommandLine, TheWindowFitsAScreenSmallerThanItAndKeepsItsShape) {
  struct Case {
    int screenW, screenH, w, h;
  } cases[] = {
      {1920, 1080, 1280, 720},  // room to spare: the usual window
      {1280, 720, 1280, 720},   // exactly
      {1024, 600, 1024, 576},   // a netbook: as wide as it can be at 16:9
      {1366, 700, 1232, 693},   // a laptop whose panel takes height: as tall as it can be
      {200, 100, 320, 180},     // never below the smallest window
      {0, 0, 1280, 720},        // unknown: the usual window
  };
  for (const Case& c : cases) {
    const WindowSize s = FitWindow(c.screenW, c.screenH);
    EXPECT_EQ(s.w, c.w) << c.screenW << "x" << c.screenH;
    EXPECT_EQ(s.h, c.h) << c.screenW << "x" << c.screenH;
    EXPECT_EQ(s.w * 9, s.h * 16);
  }
}

TEST(CommandLine, WithoutADisplayTheGameSaysHowToPlayHeadlessAndStops) {
  const test::TempDir data("nodisplay");
  const std::string err = (data / "stderr.txt").string();
  const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 " + std::string(VELMO_BIN) +
                          " --data-dir " + data.string() + " 2>" + err + " >/dev/null";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 124) << "still running after 60 s";
  EXPECT_NE(WEXITSTATUS(status), 0);
  const std::string said = test::ReadFile(err);
  EXPECT_NE(said.find("no display"), std::string::npos) << said;
  EXPECT_NE(said.find("--autoplay"), std::string::npos) << said;
  EXPECT_NE(said.find("--screenshot"), std::string::npos) << said;
  EXPECT_EQ(said.find("[info]"), std::string::npos) << "info lines stay in the log file: " << said;
  std::error_code ec;
  EXPECT_FALSE(std::filesystem::exists(data / "replays", ec)) << "a run of nothing was kept as a recording";
}

}  // namespace
}  // namespace velmo
