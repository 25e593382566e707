// `velmo --drive` as a test script or a bot sees it: the real program in a child process, commands on
// its stdin, one JSON answer per line on its stdout, the demo scene played through it, and the
// progress it saved found again by the next run.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Boot.h"
#include "engine/Paths.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "tests/support/Files.h"
#include "tests/support/VelmoProcess.h"

namespace {
namespace fs = std::filesystem;
using Json = nlohmann::json;

// velmo in a child process (the driver unless `mode` says otherwise) on the demo scene, with pipes on
// its stdin and stdout; stderr (the log) goes to a file in the data folder.
class DriverProcess : public velmo::test::VelmoProcess {
 public:
  explicit DriverProcess(const fs::path& dataDir, const std::vector<std::string>& mode = {"--drive"})
      : VelmoProcess(VELMO_BIN, Args(dataDir, mode), dataDir / "stderr.txt") {}

 private:
  static std::vector<std::string> Args(const fs::path& dataDir, const std::vector<std::string>& mode) {
    // The demo scene by name: these sessions play the runtime demo, not the app's first scene.
    std::vector<std::string> args = {"--data-dir", dataDir.string(), "--seed", "7", "--scene", "Demo"};
    args.insert(args.end(), mode.begin(), mode.end());
    return args;
  }
};

// Runs a whole transcript: every command sent, stdin closed, every answer parsed. Each line of stdout
// must be one JSON object; the exit code goes to `exitCode`.
std::vector<Json> RunTranscript(const fs::path& dataDir, const std::vector<std::string>& commands, int& exitCode) {
  DriverProcess driver(dataDir);
  for (auto& c : commands) driver.Send(c);
  driver.CloseInput();
  std::vector<Json> answers;
  while (auto line = driver.ReadLine()) {
    Json j = Json::parse(*line, nullptr, false);
    EXPECT_TRUE(j.is_object()) << "not a JSON object on stdout: " << *line;
    answers.push_back(j);
  }
  exitCode = driver.Wait();
  return answers;
}

class DriverTest : public ::testing::Test {
 protected:
  std::string Stderr() const { return velmo::test::ReadFile(dir_ / "stderr.txt"); }
  velmo::test::TempDir tmp_{"driver"};
  fs::path dir_ = tmp_.path();
};

TEST_F(DriverTest, APlayerSessionOnTheDemoIsAnsweredLineByLineAndItsProgressIsKept) {
  const std::vector<std::string> script = {
      "scene",                  // 0
      "frames 3",               // 1
      "get Canvas/Title",       // 2
      "pref demoClicks",        // 3
      "tap Canvas/PlayButton",  // 4
      "get Canvas/Panel",       // 5
      "pref demoClicks",        // 6: the clip's event has not been reached yet
      "advance 1",              // 7
      "pref demoClicks",        // 8
      "this is not a command",  // 9
      "frames 1",               // 10
      "save",                   // 11
      "quit",                   // 12
      "frames 1",               // 13: never read, the driver has quit
  };
  int code = -1;
  auto a = RunTranscript(dir_, script, code);
  ASSERT_EQ(a.size(), 13u) << Stderr();
  EXPECT_EQ(code, 0);

  EXPECT_EQ(a[0]["scene"], "Demo");
  EXPECT_EQ(a[0]["loaded"], Json::array({"Demo"}));

  EXPECT_EQ(a[1]["frame"], 3);
  EXPECT_NEAR(a[1]["time"].get<double>(), 3.0 / 60, 1e-9);
  EXPECT_NEAR(a[1]["realtime"].get<double>(), 3.0 / 60, 1e-9);

  EXPECT_EQ(a[2]["exists"], true);
  EXPECT_EQ(a[2]["active"], true);
  EXPECT_EQ(a[2]["text"], "Velmo demo");
  EXPECT_NE(std::find(a[2]["components"].begin(), a[2]["components"].end(), "Text"), a[2]["components"].end());

  EXPECT_EQ(a[3]["exists"], false);

  EXPECT_EQ(a[4]["ok"], true) << a[4];
  EXPECT_EQ(a[4]["hit"], "Canvas/PlayButton");
  EXPECT_EQ(a[4]["frame"], 5);  // down, one frame, up, one frame

  EXPECT_EQ(a[5]["state"], "Pulse");
  EXPECT_EQ(a[6]["exists"], false);

  EXPECT_EQ(a[7]["frame"], 65);
  EXPECT_NEAR(a[7]["realtime"].get<double>(), 65.0 / 60, 1e-9);

  EXPECT_EQ(a[8]["exists"], true);
  EXPECT_EQ(a[8]["type"], "int");
  EXPECT_EQ(a[8]["value"], 1);

  EXPECT_EQ(a[9]["ok"], false);
  EXPECT_TRUE(a[9]["error"].is_string());
  EXPECT_EQ(a[10]["ok"], true);
  EXPECT_EQ(a[10]["frame"], 66);
  EXPECT_EQ(a[11], Json({{"ok", true}}));
  EXPECT_EQ(a[12], Json({{"ok", true}}));

  // The next run on the same data folder finds what the first one saved.
  auto b = RunTranscript(dir_, {"pref demoClicks", "quit"}, code);
  ASSERT_EQ(b.size(), 2u) << Stderr();
  EXPECT_EQ(b[0]["value"], 1);
  EXPECT_EQ(code, 0);
}

TEST_F(DriverTest, EachAnswerIsFlushedBeforeTheNextCommandIsRead) {
  DriverProcess driver(dir_);
  driver.Send("frames 2");
  auto first = driver.ReadLine(std::chrono::seconds(30));
  ASSERT_TRUE(first.has_value()) << "no answer while stdin is still open\n" << Stderr();
  EXPECT_EQ(Json::parse(*first)["frame"], 2);
  driver.Send("set-string greeting  two words, kept as typed ");
  driver.Send("pref greeting");
  auto set = driver.ReadLine();
  auto pref = driver.ReadLine();
  ASSERT_TRUE(set && pref);
  EXPECT_EQ(Json::parse(*pref)["value"], " two words, kept as typed ");
  // The end of input quits as `quit` would: the store is saved and the exit code is 0.
  driver.CloseInput();
  EXPECT_FALSE(driver.ReadLine().has_value());
  EXPECT_EQ(driver.Wait(), 0);
  int code = -1;
  auto again = RunTranscript(dir_, {"pref greeting"}, code);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0]["value"], " two words, kept as typed ");
}

TEST_F(DriverTest, AReaderThatGoesAwayEndsTheRunWithTheStoreSaved) {
  {
    DriverProcess driver(dir_);
    driver.Send("set-int unsaved 5");
    ASSERT_TRUE(driver.ReadLine().has_value()) << Stderr();
    driver.CloseOutput();
    driver.Send("frames 1");  // its answer has nowhere to go
    EXPECT_EQ(driver.Wait(), 0) << Stderr();
  }
  int code = -1;
  auto a = RunTranscript(dir_, {"pref unsaved"}, code);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0]["value"], 5);
}

TEST_F(DriverTest, PlainVelmoWithAWindowRunsUntilSigtermThenQuitsCleanly) {
  // SDL's offscreen driver asked for by name stands in for a display (without one velmo stops at
  // once, CommandLineTest); --verbose puts the info lines on stderr.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  DriverProcess game(dir_, {"--verbose"});
  unsetenv("SDL_VIDEODRIVER");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (Stderr().find("scene 'Demo' loaded") == std::string::npos && std::chrono::steady_clock::now() < deadline)
    usleep(20'000);
  // It keeps running on its own: nothing arrives on stdout and it has not exited.
  EXPECT_FALSE(game.ReadLine(std::chrono::milliseconds(500)).has_value());
  game.Signal(SIGTERM);
  EXPECT_EQ(game.Wait(), 0);
  const std::string log = Stderr();
  EXPECT_NE(log.find("scene 'Demo' loaded"), std::string::npos) << log;
  EXPECT_NE(log.find("stopping"), std::string::npos) << log;
}

TEST_F(DriverTest, LookUpsAndInspectionSeeInactiveObjectsTemplatesAndRepeatedRows) {
  int code = -1;
  auto a = RunTranscript(dir_,
                         {
                             "find Item3",                           // 0
                             "with Button",                          // 1
                             "get Canvas/Panel/Row",                 // 2
                             "get Canvas/Panel/Badge/Label",         // 3
                             "get Canvas/PlayButton",                // 4
                             "click Canvas/LockedButton",            // 5
                             "get Canvas/Nowhere",                   // 6
                             "call Canvas/Panel DemoPanel.Pulse",    // 7
                             "field Canvas/Panel DemoPanel.pulses",  // 8
                             "screen Canvas/PlayButton",             // 9
                             "tag Badge",                            // 10
                         },
                         code);
  ASSERT_EQ(a.size(), 11u) << Stderr();
  EXPECT_EQ(a[0]["paths"], Json::array({"Canvas/Panel/Row/Item3"}));
  EXPECT_EQ(a[1]["paths"], Json::array({"Canvas/PlayButton", "Canvas/LockedButton"}));
  EXPECT_EQ(a[2]["children"], Json::array({"Item1", "Item2", "Item3", "Item4", "Item5"}));
  EXPECT_EQ(a[3]["text"], "New");  // the scene's override of the badge template
  EXPECT_EQ(a[4]["interactable"], true);
  EXPECT_EQ(a[4]["bindings"], Json::array({"DemoPanel.Pulse", "AudioSource.Play"}));
  EXPECT_EQ(a[5]["ok"], false);
  EXPECT_EQ(a[6], Json({{"ok", true}, {"exists", false}}));
  EXPECT_EQ(a[7]["ok"], true) << a[7];
  EXPECT_EQ(a[8]["value"], 1);
  EXPECT_TRUE(a[9]["x"].is_number() && a[9]["y"].is_number()) << a[9];
  EXPECT_EQ(a[10]["paths"], Json::array({"Canvas/Panel/Badge"}));
  EXPECT_EQ(code, 0);
}

TEST_F(DriverTest, BadCommandsAreRefusedOneByOneAndTheDriverGoesOn) {
  const std::vector<std::string> bad = {
      "",
      "frames",
      "frames -1",
      "frames 2x",
      "advance nan",
      "advance 1e12",
      "advance 1000001",
      "get",
      "get \"Canvas/Title",
      "get Canvas/Title extra",
      "load NoSuchScene",
      "tap Canvas/Nowhere",
      "click Canvas/Title",
      "call Canvas/Panel DemoPanel.NoSuchOp",
      "call Canvas/Panel Nope.Pulse",
      "call Canvas/Panel DemoPanel.Pulse 3",
      "static DemoPanel.nothing",
      "field Canvas/Panel DemoPanel.nothing",
      "pointer sideways 1 2",
      "key down",
      "set-int k 1.5",
      "set-int k 99999999999",
      "set-float k nan",
      "set-float k 1e300",
      "clock set 2024-13-01 00:00:00",
      "seed -1",
      "host frobnicate",
      "host video sometimes",
      "screenshot",
      "screenshot /proc/velmo-none/shot.png",
      "screenshot " + (dir_ / "no-such-folder" / "shot.png").string(),
      "\xff\xfe not utf-8",
  };
  std::vector<std::string> script = bad;
  script.push_back("prefs");
  int code = -1;
  auto a = RunTranscript(dir_, script, code);
  ASSERT_EQ(a.size(), script.size()) << Stderr();
  for (size_t i = 0; i < bad.size(); ++i) {
    EXPECT_EQ(a[i]["ok"], false) << "'" << bad[i] << "' -> " << a[i];
    EXPECT_TRUE(a[i]["error"].is_string() && !a[i]["error"].get<std::string>().empty()) << bad[i];
  }
  // None of the refused store commands wrote anything, and no screenshot made a folder.
  EXPECT_EQ(a.back(), Json({{"ok", true}, {"prefs", Json::object()}}));
  EXPECT_FALSE(fs::exists(dir_ / "no-such-folder"));
  EXPECT_EQ(code, 0);
}

// Two games on one data folder would write over each other's progress: the second start says so and
// stops before touching anything; a first copy killed outright leaves the folder free.
TEST_F(DriverTest, ASecondCopyOnTheSameDataFolderIsRefusedAndTouchesNothing) {
  DriverProcess first(dir_);
  first.Send("set-int coins 400");
  first.Send("save");
  ASSERT_TRUE(first.ReadLine());
  ASSERT_EQ(first.ReadLine(), R"({"ok":true})") << Stderr();
  auto snapshot = [&] {
    std::string all;
    for (const char* name : {"store.db", "store.db-wal", "velmo.log"}) all += velmo::test::ReadFile(dir_ / name) + "|";
    return all;
  };
  const std::string before = snapshot();

  DriverProcess second(dir_);
  second.Send("set-int coins 50");
  second.Send("save");
  second.Send("quit");
  second.CloseInput();
  auto refusal = second.ReadLine();
  ASSERT_TRUE(refusal);
  const Json answer = Json::parse(*refusal, nullptr, false);
  EXPECT_EQ(answer["ok"], false);
  EXPECT_NE(answer["error"].get<std::string>().find("already running with the data folder \"" + dir_.string()),
            std::string::npos)
      << *refusal;
  EXPECT_EQ(second.ReadLine(), std::nullopt) << "nothing else is answered";
  EXPECT_EQ(second.Wait(), velmo::kExitFolderInUse);
  EXPECT_NE(Stderr().find("velmo: Velmo is already running"), std::string::npos);
  EXPECT_EQ(snapshot(), before);

  first.Send("pref coins");
  EXPECT_NE(first.ReadLine().value_or("").find(R"("value":400)"), std::string::npos);
  first.Send("quit");
  ASSERT_TRUE(first.ReadLine());
  EXPECT_EQ(first.Wait(), 0);

  DriverProcess killed(dir_);
  killed.Send("frames 1");
  ASSERT_TRUE(killed.ReadLine());
  killed.Signal(SIGKILL);
  EXPECT_EQ(killed.Wait(), -1);
  int code = -1;
  auto after = RunTranscript(dir_, {"pref coins", "quit"}, code);
  ASSERT_EQ(after.size(), 2u) << Stderr();
  EXPECT_EQ(after[0]["value"], 400);
  EXPECT_EQ(code, 0);
}

// Tests boot in-process too, often more than once: the second boot must not register classes twice
// (a duplicated operation would run twice per click) and must still load the first scene.
TEST_F(DriverTest, BootingTwiceInOneProcessRegistersOnceAndStillLoadsTheDemo) {
  velmo::Options options;
  options.dataDir = dir_.string();
  options.scene = "Demo";
  velmo::Boot(options);
  const auto* demo = velmo::Registry::Get().Find("DemoPanel");
  ASSERT_NE(demo, nullptr);
  const size_t ops = demo->ops.size(), fields = demo->fields.size();
  ASSERT_TRUE(velmo::LoadFirstScene(options));
  velmo::Shutdown();

  velmo::Boot(options);
  EXPECT_EQ(demo->ops.size(), ops);
  EXPECT_EQ(demo->fields.size(), fields);
  ASSERT_TRUE(velmo::LoadFirstScene(options));
  EXPECT_NE(velmo::SceneManager::Get().FindPathInclusive("Canvas/PlayButton"), nullptr);
  EXPECT_EQ(velmo::Store::Get().Path(), velmo::Paths::StoreFile());
  velmo::Shutdown();
  velmo::Paths::SetDataDir({});
}

}  // namespace

TEST_F(DriverTest, AScreenshotWritesThePictureOfTheDemoAsPng) {
  const fs::path shot = dir_ / "demo.png";
  int code = -1;
  auto a = RunTranscript(dir_, {"frames 2", "screenshot " + shot.string(), "quit"}, code);
  ASSERT_EQ(a.size(), 3u) << Stderr();
  EXPECT_EQ(a[1]["ok"], true) << a[1];
  const std::string png = velmo::test::ReadFile(shot);
  ASSERT_GT(png.size(), 1000u);  // a whole 1920 x 1080 frame, not an empty file
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(code, 0);
}
