// The game's modules as a player's machine has them: FFmpeg and libcurl are mapped only once a video
// ad plays or a picture is downloaded, from the modules beside the program; a module that is missing
// or is not a shared object costs one warning and the feature's own fallback (the ad's cover stays,
// the download fails), never the game.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/Files.h"
#include "tests/support/VelmoProcess.h"

namespace velmo::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* kCover = "ADCanvasInfo/NativeAd/AdVideoGroup/Advideo";
constexpr const char* kPlay = "ADCanvasInfo/NativeAd/AdVideoGroup/Advideo/AdVideoPlay";

// `velmo --drive` on the hub with the build's video-ad configuration (F9 shows the ad, its cover
// downloaded from the desktop host's picture server).
class Game : public VelmoProcess {
 public:
  Game(const std::string& program, const fs::path& data, const std::string& scene = "All_MainScene",
       const fs::path& hostConfig = fs::path(VELMO_BAKED_ASSETS).parent_path() / "demo" / "video-ad.json")
      : VelmoProcess(program,
                     {"--drive", "--data-dir", data.string(), "--seed", "7", "--scene", scene, "--host-config",
                      hostConfig.string()},
                     data / "stderr.txt") {}

  Json Ask(const std::string& command) {
    Send(command);
    const std::optional<std::string> line = ReadLine();
    EXPECT_TRUE(line) << "no answer to " << command;
    Json j = line ? Json::parse(*line, nullptr, false) : Json();
    EXPECT_TRUE(j.is_object() && j.value("ok", false)) << command << ": " << (line ? *line : "");
    return j;
  }
  // Frames (with real time passing for the workers) until `done` holds; false after about 10 s.
  bool Until(const std::function<bool()>& done) {
    for (int i = 0; i < 500; ++i) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      Ask("frames 2");
    }
    return done();
  }
  std::string Sprite(const char* path) {
    const Json j = Ask(std::string("get ") + path);
    return j.contains("sprite") && j["sprite"].is_string() ? j["sprite"].get<std::string>() : "";
  }
  // Every log line so far (the driver hands out what came since the last ask).
  const std::vector<std::string>& Log() {
    const Json answer = Ask("log");
    for (auto& l : answer["lines"]) log_.push_back(l.get<std::string>());
    return log_;
  }
  int Logged(const std::string& part) {
    int n = 0;
    for (auto& l : Log()) n += l.find(part) != std::string::npos;
    return n;
  }
  bool Maps(const std::string& library) {
    return ReadFile("/proc/" + std::to_string(pid()) + "/maps").find(library) != std::string::npos;
  }
  // The video ad up and its cover shown (the cover comes over HTTP: the download module is needed).
  void ShowAdWithCover() {
    Ask("key down F9");
    Ask("frames 2");
    ASSERT_TRUE(Until([&] { return !Sprite(kCover).empty(); })) << "the cover never showed";
  }

 private:
  std::vector<std::string> log_;
};

TEST(Modules, FfmpegAndCurlAreMappedOnlyWhenAVideoAdAndItsCoverNeedThem) {
  TempDir data("modules");
  Game game(VELMO_BIN, data.path());
  game.Ask("frames 5");
  EXPECT_FALSE(game.Maps("libavcodec")) << "FFmpeg is mapped before any clip plays";
  EXPECT_FALSE(game.Maps("libcurl")) << "libcurl is mapped before any download";
  EXPECT_FALSE(game.Maps("libarchive"));

  game.ShowAdWithCover();
  EXPECT_TRUE(game.Maps("velmo_net.so"));
  EXPECT_TRUE(game.Maps("libcurl"));
  EXPECT_FALSE(game.Maps("libavcodec"));
  const std::string cover = game.Sprite(kCover);

  game.Ask(std::string("click ") + kPlay);
  EXPECT_TRUE(game.Until([&] { return game.Sprite(kCover) != cover; })) << "the clip's pictures never showed";
  EXPECT_TRUE(game.Maps("velmo_video.so"));
  EXPECT_TRUE(game.Maps("libavcodec"));
  EXPECT_EQ(game.Logged("could not be loaded"), 0);
  game.Ask("quit");
  EXPECT_EQ(game.Wait(), 0);
}

// The game run from a folder of its own (a hard link of the built program, so the modules looked for
// are the ones put beside it here), with one module missing or replaced by something that is not one.
class BrokenModule : public ::testing::TestWithParam<std::pair<const char*, bool>> {
 protected:
  void SetUp() override {
    fs::path built = fs::path(VELMO_BIN).parent_path();
    std::error_code ec;
    fs::create_hard_link(VELMO_BIN, dir_ / "velmo", ec);
    if (ec) fs::copy_file(VELMO_BIN, dir_ / "velmo", ec);
    ASSERT_FALSE(ec) << ec.message();
    for (const char* m : {"velmo_video.so", "velmo_net.so"}) {
      if (std::string(m) == GetParam().first) continue;
      fs::create_hard_link(built / m, dir_ / m, ec);
      if (ec) fs::copy_file(built / m, dir_ / m, ec);
      ASSERT_FALSE(ec) << m << ": " << ec.message();
    }
    if (GetParam().second) {
      ASSERT_TRUE(WriteFile(dir_ / GetParam().first, "not a shared object\n"));
    }
    fs::create_directories(dir_ / "data");
  }
  TempDir dir_{"modules"};
};

TEST_P(BrokenModule, TheVideoAdKeepsItsCoverAndTheGameGoesOn) {
  const bool videoBroken = std::string(GetParam().first) == "velmo_video.so";
  Game game((dir_ / "velmo").string(), dir_ / "data");
  game.Ask("frames 5");
  const std::string module = videoBroken ? "module velmo_video could not be loaded" : "module velmo_net could not be loaded";
  if (videoBroken) {
    game.ShowAdWithCover();
    const std::string cover = game.Sprite(kCover);
    game.Ask(std::string("click ") + kPlay);
    ASSERT_TRUE(game.Until([&] { return game.Logged("the picture stays as it was") > 0; }))
        << ReadFile(dir_ / "data" / "stderr.txt");
    EXPECT_EQ(game.Sprite(kCover), cover);
    EXPECT_EQ(game.Logged("videos do not play, their covers stay"), 1);
    // A second play is refused the same way, without trying the module again.
    game.Ask(std::string("call ") + kCover + " VideoPlayer.Play");
    game.Ask("frames 5");
    EXPECT_EQ(game.Logged(module), 1);
  } else {
    // The cover's download fails: the ad still shows, without a cover.
    game.Ask("key down F9");
    ASSERT_TRUE(game.Until([&] { return game.Logged(module) > 0; }));
    EXPECT_TRUE(game.Ask(std::string("get ") + kCover).value("active", false));
    EXPECT_EQ(game.Sprite(kCover), "");
    EXPECT_EQ(game.Logged("downloads fail and asset bundles are not read"), 1);
  }
  EXPECT_EQ(game.Logged(module), 1);
  EXPECT_FALSE(game.Maps(videoBroken ? "libavcodec" : "libcurl"));
  game.Ask("quit");
  EXPECT_EQ(game.Wait(), 0);
}

// Without the archive module the bundle-loading screen refuses the bundle as it refuses a damaged one:
// one error line, nothing mounted, the screen stays.
class BrokenNetModule : public BrokenModule {};

TEST_P(BrokenNetModule, ABundleIsRefusedAsADamagedOneWouldBe) {
  const std::string bundle = std::string(VELMO_BAKED_ASSETS) + "/../bundles/winter.bundle";
  ASSERT_TRUE(WriteFile(dir_ / "host.json", R"({"assetBundles": [")" + bundle + R"("]})"));
  Game game((dir_ / "velmo").string(), dir_ / "data", "BundleLoading", dir_ / "host.json");
  ASSERT_TRUE(game.Until([&] { return game.Logged("asset bundle '") > 0; }));
  EXPECT_EQ(game.Logged("bundles cannot be read here"), 1);
  EXPECT_EQ(game.Logged("module velmo_net could not be loaded"), 1);
  EXPECT_EQ(game.Logged("AB包加载完成"), 0);
  EXPECT_EQ(game.Ask("scene").value("scene", ""), "BundleLoading");
  game.Ask("quit");
  EXPECT_EQ(game.Wait(), 0);
}

std::string CaseName(const ::testing::TestParamInfo<std::pair<const char*, bool>>& info) {
  return std::string(info.param.first[6] == 'v' ? "Video" : "Net") + (info.param.second ? "NotASharedObject" : "Missing");
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenModule,
                         ::testing::Values(std::pair{"velmo_video.so", false}, std::pair{"velmo_video.so", true},
                                           std::pair{"velmo_net.so", false}, std::pair{"velmo_net.so", true}),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Cases, BrokenNetModule,
                         ::testing::Values(std::pair{"velmo_net.so", false}, std::pair{"velmo_net.so", true}), CaseName);

}  // namespace
}  // namespace velmo::test
