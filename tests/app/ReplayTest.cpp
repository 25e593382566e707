// Recordings of runs as a player, a bug report or a bot makes them: the real program records a run
// (`--record`, or on its own for a run in a window) and `velmo --replay` plays it again in a scratch
// folder to the same store, scores and host commands; a changed or foreign recording is refused.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Recording.h"
#include "tests/support/Files.h"
#include "tests/support/VelmoProcess.h"

namespace {
namespace fs = std::filesystem;
using Json = nlohmann::json;
using velmo::test::VelmoProcess;

class ReplayTest : public ::testing::Test {
 protected:
  // An interactive driver that records into `recording`.
  std::unique_ptr<VelmoProcess> Drive(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {"--drive", "--data-dir", data_.string(), "--seed",           "11",
                                     "--lang",  "en",         "--record",     recording_.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return std::make_unique<VelmoProcess>(VELMO_BIN, args, dir_ / "stderr.txt");
  }
  static Json Ask(VelmoProcess& p, const std::string& command) {
    p.Send(command);
    auto line = p.ReadLine();
    if (!line) return ADD_FAILURE() << "no answer to " << command, Json();
    return Json::parse(*line, nullptr, false);
  }
  static std::string Path(VelmoProcess& p, const std::string& name) {
    const Json a = Ask(p, "find " + name);
    return a.value("paths", Json::array()).empty() ? "" : a["paths"][0].get<std::string>();
  }

  struct Run {
    int code = -1;
    std::vector<std::string> lines;  // stdout
    Json result;                     // the last line, parsed
  };
  // velmo with `args` and nothing on stdin, to its end.
  Run Velmo(const std::vector<std::string>& args) {
    VelmoProcess p(VELMO_BIN, args, dir_ / "stderr.txt");
    p.CloseInput();
    Run r;
    while (auto line = p.ReadLine(std::chrono::seconds(120))) r.lines.push_back(*line);
    r.code = p.Wait();
    if (!r.lines.empty()) r.result = Json::parse(r.lines.back(), nullptr, false);
    return r;
  }
  Run Replay(const fs::path& file, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {"--replay", file.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return Velmo(args);
  }
  // What the recorded run left in its store, read by another run of the game on the same folder.
  Json StoredAfter() {
    VelmoProcess p(VELMO_BIN, {"--drive", "--data-dir", data_.string(), "--scene", "Demo"}, dir_ / "stderr.txt");
    Json prefs = Ask(p, "prefs")["prefs"];
    Ask(p, "quit");
    p.Wait();
    return prefs;
  }
  // Stored values compare as the store keeps them: floats as floats.
  static void ExpectSameStore(const Json& expected, const Json& actual) {
    ASSERT_TRUE(expected.is_object() && actual.is_object());
    EXPECT_EQ(expected.size(), actual.size()) << "expected " << expected.dump() << "\nreplayed " << actual.dump();
    for (auto& [key, v] : expected.items()) {
      ASSERT_TRUE(actual.contains(key)) << key;
      if (v.contains("float")) EXPECT_EQ(v["float"].get<float>(), actual[key]["float"].get<float>()) << key;
      else EXPECT_EQ(v, actual[key]) << key;
    }
  }

  velmo::test::TempDir tmp_{"replay"};
  fs::path dir_ = tmp_.path();
  fs::path data_ = dir_ / "data";
  fs::path recording_ = dir_ / "run.velmorec";
};

TEST_F(ReplayTest, ABurgerLevelWonThroughTheDriverReplaysHeadlessToTheSameStoreAndScore) {
  auto p = Drive({"--scene", "Demo"});
  // A returning player past the tutorial; the burger state loads in its first scene.
  for (const char* c : {"set-int coins 40", "set-int tutorialPassed 1", "load Splash", "frames 3",
                        "set-int currentLevel 2", "set-int SceneToLoad 1", "load GamePlay", "frames 2"})
    ASSERT_TRUE(Ask(*p, c)["ok"].get<bool>()) << c;
  ASSERT_TRUE(Ask(*p, "call LevelGenerator LevelGenerator.StartGameChange")["ok"].get<bool>());
  ASSERT_TRUE(Ask(*p, "call LevelGenerator LevelGenerator.StartGame")["ok"].get<bool>());
  Ask(*p, "advance 1.6");
  std::map<int, std::string> ingredient, side;
  for (int n = 1; n <= 14; ++n) ingredient[n] = Path(*p, "Ingredient" + std::to_string(n)) + "/ButtonImage";
  for (int n = 1; n <= 4; ++n) side[n] = Path(*p, "SideFood" + std::to_string(n)) + "/ButtonImage";
  const std::string win = Path(*p, "WinMenu");
  // The player taps the order's next item as the board shows it, until the clock ends the level.
  for (int step = 0; step < 3000 && !Ask(*p, "get " + win)["self"].get<bool>(); ++step) {
    const Json burger = Ask(*p, "field LevelGenerator LevelGenerator.ingredientsList")["value"];
    const int at = Ask(*p, "field LevelGenerator LevelGenerator.currentIndexOfIngredient")["value"];
    const bool burgerDone = Ask(*p, "field LevelGenerator LevelGenerator.mainFoodFoodChecked")["value"];
    const Json sides = Ask(*p, "field LevelGenerator LevelGenerator.sideFoodOrders")["value"];
    if (!burgerDone && at >= 0 && at < static_cast<int>(burger.size()))
      Ask(*p, "click " + ingredient[burger[at].get<int>()]);
    else if (!sides.empty()) Ask(*p, "click " + side[sides[0].get<int>()]);
    Ask(*p, "frames 15");
  }
  Ask(*p, "frames 120");  // the stars land
  ASSERT_TRUE(Ask(*p, "get " + win)["self"].get<bool>()) << "the level was won";
  const Json score = Ask(*p, "static LevelGenerator.score")["value"];
  Ask(*p, "quit");
  ASSERT_EQ(p->Wait(), 0);
  const Json stored = StoredAfter();
  ASSERT_NE(stored["AllLevels"]["string"].get<std::string>().substr(0, 4), "0!0!") << "level 2's stars are stored";

  const Run r = Replay(recording_);
  ASSERT_EQ(r.code, 0) << velmo::test::ReadFile(dir_ / "stderr.txt");
  EXPECT_EQ(r.result["replay"], "same");
  EXPECT_EQ(r.result["scores"]["LevelGenerator.score"], score);
  ExpectSameStore(stored, r.result["store"]);
  EXPECT_GT(r.result["hostCommands"].get<int>(), 0) << "the level's ad moments were sent again";
}

TEST_F(ReplayTest, ACafeLevelPlayedByPointerThroughTheDriverReplaysToTheSameStoreAndMoney) {
  auto p = Drive({"--scene", "Demo"});
  for (const char* c :
       {"set-string gameMode CAREER", "set-int careerLevelID 1", "set-int careerGoalBallance 300",
        "set-int careerAvailableTime 60", "set-int careerPrize 100", "set-int availableProducts 6",
        "set-int careerProduct_0 1", "set-int careerProduct_1 2", "set-int careerProduct_2 3",
        "set-int careerProduct_3 4", "set-int careerProduct_4 5", "set-int careerProduct_5 6", "load Game-cafe"})
    ASSERT_TRUE(Ask(*p, c)["ok"].get<bool>()) << c;
  struct Point {
    double x = 0, y = 0;
  };
  auto at = [&](const std::string& path) {
    const Json a = Ask(*p, "screen " + path);
    return Point{a.value("x", 0.0), a.value("y", 0.0)};
  };
  // A player's drag: press, a frame, moves over six frames, release.
  auto drag = [&](Point from, Point to) {
    Ask(*p, "pointer down " + std::to_string(from.x) + " " + std::to_string(from.y));
    Ask(*p, "frames 1");
    for (int i = 1; i <= 6; ++i) {
      const double t = i / 6.0;
      Ask(*p, "pointer move " + std::to_string(from.x + (to.x - from.x) * t) + " " +
                  std::to_string(from.y + (to.y - from.y) * t));
      Ask(*p, "frames 1");
    }
    Ask(*p, "pointer up");
    Ask(*p, "frames 1");
  };
  const Point plate = at("Plate"), bin = at("TrashBin");
  const char* sources[] = {"Source-Toast", "Source-Ham", "Source-Cheese", "Source-Toast"};
  // Items onto the plate, the plate onto the first customer or into the bin: money comes and goes.
  for (int round = 0; round < 4; ++round) {
    for (const char* s : sources) {
      Ask(*p, "advance 1.05");
      drag(at(s), plate);
    }
    const Json customers = Ask(*p, "tag customer")["paths"];
    drag(plate, !customers.empty() && round % 2 == 0 ? at(customers[0].get<std::string>()) : bin);
  }
  Ask(*p, "advance 60");
  const Json money = Ask(*p, "static MainGameController.totalMoneyMade")["value"];
  EXPECT_TRUE(Ask(*p, "static MainGameController.gameIsFinished")["value"].get<bool>());
  EXPECT_NE(money.get<int>(), 0) << "the level made or lost money";
  Ask(*p, "quit");
  ASSERT_EQ(p->Wait(), 0);

  const Run r = Replay(recording_);
  ASSERT_EQ(r.code, 0) << velmo::test::ReadFile(dir_ / "stderr.txt");
  EXPECT_EQ(r.result["replay"], "same");
  EXPECT_EQ(r.result["scores"]["MainGameController.totalMoneyMade"], money);
  ExpectSameStore(StoredAfter(), r.result["store"]);
}

TEST_F(ReplayTest, TheBotsRecordedRunsReplayToTheResultsTheyPrinted) {
  struct Case {
    const char* game;
    const char* levels;
  };
  for (const Case& c : {Case{"burger", "2"}, Case{"cafe", "1"}}) {
    SCOPED_TRACE(c.game);
    fs::remove_all(data_);
    const Run bot = Velmo({"--autoplay", c.levels, "--game", c.game, "--seed", "5", "--data-dir", data_.string(),
                           "--record", recording_.string()});
    ASSERT_EQ(bot.code, 0);
    ASSERT_FALSE(bot.lines.empty());
    const Run r = Replay(recording_);
    ASSERT_EQ(r.code, 0) << velmo::test::ReadFile(dir_ / "stderr.txt");
    EXPECT_EQ(r.result["replay"], "same");
    for (const std::string& printed : bot.lines) {
      bool checked = false;
      for (const std::string& line : r.lines)
        checked = checked || (line.find("replay: " + printed + " at frame") == 0 && line.ends_with(": same"));
      EXPECT_TRUE(checked) << "the replay reaches \"" << printed << "\"";
    }
    // A run that crashed half-way leaves half a file: it replays as far as its last checksum.
    const std::string whole = velmo::test::ReadFile(recording_);
    const fs::path half = dir_ / "half.velmorec";
    std::ofstream(half, std::ios::binary) << whole.substr(0, whole.size() / 2);
    const Run part = Replay(half);
    EXPECT_EQ(part.code, 0);
    EXPECT_EQ(part.result["complete"], false);
    EXPECT_GT(part.result["frames"].get<int>(), 0);
    EXPECT_LT(part.result["frames"], r.result["frames"]);
  }
}

TEST_F(ReplayTest, ARecordingChangedCutShortOrOfAnotherVersionIsRefusedWithAClearMessage) {
  auto p = Drive({"--scene", "Demo"});
  Ask(*p, "frames 30");
  Ask(*p, "set-int coins 5");
  Ask(*p, "frames 30");
  Ask(*p, "quit");
  ASSERT_EQ(p->Wait(), 0);
  ASSERT_EQ(Replay(recording_).code, 0) << "the recording as made replays";
  std::vector<std::string> lines;
  {
    std::ifstream in(recording_);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
  }
  auto write = [&](const std::vector<std::string>& ls, const fs::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const std::string& l : ls) out << l << '\n';
  };
  // The first frame's time changed by hand.
  std::vector<std::string> changed = lines;
  for (std::string& l : changed)
    if (l.rfind("[\"f\",", 0) == 0) {
      l = "[\"f\",0.5]";
      break;
    }
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    const char* says;
  };
  std::vector<std::string> cut(lines.begin(), lines.end() - 1);
  // Another build's recording: its own checksum is right, its version is not ours.
  std::vector<std::string> other(lines.begin(), lines.end() - 1);
  Json header = Json::parse(other[0]);
  header["version"] = "0.9.0+0123456789ab";
  other[0] = header.dump();
  std::uint64_t sum = velmo::kFnvStart;
  for (const std::string& l : other) sum = velmo::Fnv1a(velmo::Fnv1a(sum, l), "\n");
  other.push_back(Json{{"checksum", velmo::Hex16(sum)}}.dump());
  std::vector<std::string> added = lines;
  added.push_back("[\"in\",\"up\"]");
  const Case cases[] = {{"first frame changed", changed, "was changed after it was made"},
                        {"a line after the checksum", added, "was changed after it was made"},
                        {"cut short before any checksum", cut, "was changed or cut short"},
                        {"another version", other, "made by Velmo 0.9.0+0123456789ab and this is Velmo"},
                        {"not a recording", {"hello"}, "is not a recording"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = dir_ / "changed.velmorec";
    write(c.lines, file);
    const Run r = Replay(file);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.result["replay"], "refused");
    EXPECT_NE(r.result.value("error", std::string()).find(c.says), std::string::npos) << r.result.dump();
  }
}

TEST_F(ReplayTest, RunsInAWindowAreRecordedOnTheirOwnTheLastThreeKeptAndReplayInAWindowToo) {
#if defined(__SANITIZE_ADDRESS__)
  // Six window runs in child processes: without a GPU their renderer is Mesa's JIT rasteriser, whose
  // code registration deadlocks now and then in AddressSanitizer's stack unwinder (inside libgcc's
  // frame lookup). The optimised build runs this test; the sanitizer run covers recording headless.
  GTEST_SKIP() << "window runs under AddressSanitizer can deadlock in Mesa's JIT";
#endif
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (int run = 0; run < 4; ++run) {
    const Run r = Velmo({"--data-dir", data_.string(), "--scene", "All_MainScene", "--frames", "40", "--seed", "3"});
    ASSERT_EQ(r.code, 0);
  }
  std::vector<fs::path> kept;
  for (auto& e : fs::directory_iterator(data_ / "replays")) kept.push_back(e.path());
  ASSERT_EQ(kept.size(), 3u) << "the last three runs";
  for (const fs::path& file : {kept[0]}) {
    const Run headless = Replay(file);
    EXPECT_EQ(headless.code, 0);
    EXPECT_EQ(headless.result["frames"], 40);
    const Run window = Replay(file, {"--window"});
    EXPECT_EQ(window.code, 0);
    EXPECT_EQ(window.result["store"], headless.result["store"]);
    EXPECT_EQ(window.result["hostCommands"], headless.result["hostCommands"]);
  }
  EXPECT_FALSE(fs::exists(data_ / "replays" / "store.db")) << "replays never write beside the player's files";
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
