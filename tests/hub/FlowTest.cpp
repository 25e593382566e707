// The hub's flow as a player walks it: the start screen, the main screen, each game's entrance behind
// the loading screen and the way back, with the stored choice and the first-run stamina.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/SceneLoader.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/DrawList.h"
#include "engine/render/Offscreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/ClientIdeMessage.h"
#include "host/DesktopHost.h"
#include "host/HostParse.h"
#include "host/HostPicture.h"
#include "hub/BKMusic.h"
#include "hub/BrawnManager.h"
#include "hub/InFoScript.h"
#include "hub/panels/LoadPanel.h"
#include "hub/panels/MainPanel.h"
#include "hub/panels/StartPanel_New.h"
#include "hub/panels/UIManager.h"
#include "tests/support/Files.h"
#include "tests/support/Harness.h"
#include "tests/support/Pixels.h"

namespace velmo::test {
namespace {

constexpr const char* kBurgerEntrance = "Canvas/MainPanel/Content/Form/Entrances/BurgerEntrance";
constexpr const char* kCafeEntrance = "Canvas/MainPanel/Content/Form/Entrances/CafeEntrance";
constexpr const char* kConsent = "Canvas/JPrivacyPolicy/";
constexpr const char* kAgree = "Canvas/JPrivacyPolicy/Form/Card/AgreeBtn";

// The bytes of a small PNG file (3 x 2).
std::vector<uint8_t> SmallPng() {
  std::ifstream in(std::string(VELMO_FIXTURES) + "/host/red-3x2.png", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The start or loading panel has begun its bar on `picture`.
template <class Panel>
void BarRunsOn(Panel* panel, const std::string& picture) {
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->barStarted);
  EXPECT_EQ(panel->bgImg->sprite().name, picture);
}

class FlowTest : public ::testing::Test {
 protected:
  void SetUp() override { h_.emplace(); }
  void TearDown() override { h_.reset(); }
  Harness& h() { return *h_; }
  UIManager& ui() { return UIManager::Instance(); }
  static int Count(const std::vector<SentCommand>& sent, const std::string& name, const std::string& param) {
    return static_cast<int>(std::count(sent.begin(), sent.end(), SentCommand{name, param}));
  }
  // From the app's first scene to the hub's main screen: 3.2 s after the start picture arrives, the
  // consent screen, which a first run agrees to.
  void StartToHub() {
    ASSERT_TRUE(h().Load("Start"));
    h().Advance(2.5);
    EXPECT_EQ(h().ActiveScene(), "Start") << "the bar is still filling";
    h().Advance(1.5);
    ASSERT_EQ(h().ActiveScene(), "PrivacyPolicy");
    ASSERT_EQ(h().Tap(kAgree), kAgree);
    h().Frames(1);
    ASSERT_EQ(h().ActiveScene(), "All_MainScene");
    h().Frames(2);
  }
  // The burger splash loads its menu in the background; on a device that parse is done long before
  // the loading bar is full. Once it has started, game time (the bar's clock) is held while the
  // parsing thread gets the wall time it would have.
  void SplashLoadsItsMenu() {
    for (int i = 0; i < 300 && h().ActiveScene() == "Splash"; ++i) {
      auto progress = h().Field("Canvas/SplashHolder", "SplashScene.progress");
      if (progress && !progress->is_null()) break;
      h().Frames(1);
    }
    Time::setTimeScale(0);
    for (int i = 0; i < 1000 && h().ActiveScene() == "Splash"; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      h().Frames(1);
    }
    Time::setTimeScale(1);
  }
  std::optional<Harness> h_;
};

TEST_F(FlowTest, TheBurgerEntranceLeadsThroughSplashToTheBurgerMenuAndTheFirstRunGrantsStaminaOnce) {
  StartToHub();
  Store& store = Store::Get();
  EXPECT_EQ(store.GetInt("FirstTestValue"), 1);
  EXPECT_EQ(store.GetInt("Brawns"), BrawnManager::Instance().BrawnsMax);
  EXPECT_FALSE(store.GetString("BrawnsTime").empty());
  EXPECT_EQ(ui().Live("StartPanel_New"), nullptr) << "the start screen faded out and went";

  auto* main = ui().Live("MainPanel");
  ASSERT_NE(main, nullptr);
  Handle<BasePanel> firstMain(main);
  h().TakeSent();
  ASSERT_TRUE(h().Click(kBurgerEntrance));
  EXPECT_EQ(store.GetString("LevelSelectStr"), "Bunforge");
  EXPECT_EQ(Count(h().TakeSent(), "ADShowNative", "110"), 1);
  h().Frames(2);
  ASSERT_EQ(h().ActiveScene(), "Splash");
  ASSERT_NE(BKMusic::Instance(), nullptr);
  AudioSource* hubMusic = BKMusic::Instance()->bkSource.get();
  ASSERT_NE(hubMusic, nullptr);
  EXPECT_FALSE(hubMusic->isPlaying()) << "the burger game plays its own music";
  ASSERT_TRUE(firstMain);
  EXPECT_FALSE(firstMain->go().activeSelf()) << "the main panel hides at once";
  ASSERT_NE(ui().Live("LoadPanel"), nullptr);

  if (SceneLoader::SceneFile("MainScene").empty()) GTEST_SKIP() << "no \"MainScene\" in this build yet";
  SplashLoadsItsMenu();
  h().Advance(4);
  EXPECT_EQ(h().ActiveScene(), "MainScene");
  EXPECT_FALSE(firstMain) << "destroyed after its fade-out";
  EXPECT_EQ(ui().Live("LoadPanel"), nullptr);

  // The burger game's way home: the loading screen, then the hub, with the menu music stopped. A later
  // visit to the hub leaves the stamina the player has.
  BrawnManager::Instance().Brawns(3);
  AudioSource* music = nullptr;
  if (GameObject* m = SceneManager::Get().FindPathInclusive("SoundManager/menuMusic"))
    music = m->GetComponent<AudioSource>();
  ASSERT_NE(music, nullptr);
  music->Play();
  GameObject* home = SceneManager::Get().activeScene()->AddRoot(std::make_unique<GameObject>("HomeButton"));
  home->AddComponent<InFoScript>();
  ASSERT_TRUE(h().Call("HomeButton", "InFoScript.ExitBack"));  // as the home button's binding calls it
  h().Advance(4);
  ASSERT_EQ(h().ActiveScene(), "All_MainScene");
  h().Frames(3);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(hubMusic->isPlaying()) << "the hub's own track again";
  EXPECT_NE(ui().Live("MainPanel"), nullptr);
  EXPECT_EQ(store.GetInt("Brawns"), 3);
}

TEST_F(FlowTest, OneBurgerEntranceBuildsTheMenuOnceAndAHomeTapUnderTheLoadingScreenStillLeadsHome) {
  if (SceneLoader::SceneFile("MainScene").empty()) GTEST_SKIP() << "no \"MainScene\" in this build yet";
  StartToHub();
  std::vector<std::string> loaded;
  SceneManager::Get().AddSceneLoaded([&loaded](Scene& s) { loaded.push_back(s.name()); });
  h().TakeSent();
  ASSERT_TRUE(h().Click(kBurgerEntrance));
  h().Frames(2);
  SplashLoadsItsMenu();
  ASSERT_EQ(h().ActiveScene(), "MainScene");
  h().Advance(4);  // past the loading bar, whose own load of the menu comes later and loses
  EXPECT_EQ(loaded, (std::vector<std::string>{"Splash", "MainScene"}));
  EXPECT_EQ(Count(h().TakeSent(), "CustomizeImg", "4"), 1) << "the cooldown's picture, asked once";
  EXPECT_TRUE(h().Logged("'MainScene' was asked for before a newer load and is dropped"));

  // Home, and in again; this time home is tapped while the entrance's loading screen is still up:
  // the newer run wins and the player reaches the hub.
  ASSERT_TRUE(h().Call("InFoScript", "InFoScript.ExitBack"));  // as the menu's home button calls it
  h().Advance(4);
  ASSERT_EQ(h().ActiveScene(), "All_MainScene");
  h().Frames(2);
  loaded.clear();
  ASSERT_TRUE(h().Click(kBurgerEntrance));
  h().Frames(2);
  SplashLoadsItsMenu();
  ASSERT_EQ(h().ActiveScene(), "MainScene");
  ASSERT_NE(ui().Live("LoadPanel"), nullptr) << "the entrance's bar is still filling";
  ASSERT_TRUE(h().Call("InFoScript", "InFoScript.ExitBack"));
  h().Advance(5);
  EXPECT_EQ(h().ActiveScene(), "All_MainScene");
  EXPECT_EQ(loaded, (std::vector<std::string>{"Splash", "MainScene", "All_MainScene"}));
}

TEST_F(FlowTest, ASceneLoadedRightAfterTheStartSceneIsNotReplacedByTheStartScreensLoad) {
  ASSERT_TRUE(h().Load("Start"));
  ASSERT_TRUE(h().Load("Demo"));
  h().Advance(5);
  EXPECT_EQ(h().ActiveScene(), "Demo");
  EXPECT_TRUE(h().Logged("was asked for before a newer load and is dropped")) << "the start screen's own load";
}

TEST_F(FlowTest, TheCafeEntranceLeadsToTheCafeMenuWhoseHomeButtonReturnsToAFreshMainScreen) {
  StartToHub();
  Handle<BasePanel> firstMain(ui().Live("MainPanel"));
  ASSERT_TRUE(h().Click(kCafeEntrance));
  EXPECT_EQ(Store::Get().GetString("LevelSelectStr"), "Tablewright");
  h().Frames(1);
  ASSERT_EQ(h().ActiveScene(), "Loading");
  h().Advance(4);
  ASSERT_EQ(h().ActiveScene(), "Menu-cafe");
  EXPECT_FALSE(firstMain);

  h().TakeSent();
  ASSERT_TRUE(h().Click("Canvas/BottomRow/Home"));
  h().Advance(1.05);  // the menu waits a second of real time before the loading screen
  auto* load = dynamic_cast<LoadPanel*>(ui().Live("LoadPanel"));
  ASSERT_NE(load, nullptr);
  EXPECT_TRUE(load->go().activeSelf());
  h().Advance(4);
  ASSERT_EQ(h().ActiveScene(), "All_MainScene");
  h().Frames(2);
  auto* fresh = dynamic_cast<MainPanel*>(ui().Live("MainPanel"));
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->initDone);
  const auto sent = h().TakeSent();
  EXPECT_EQ(Count(sent, "CustomizeImg", "3"), 1);
  EXPECT_EQ(Count(sent, "CustomizeImg", "1"), 1) << "the fresh main panel asks for its background again";
  EXPECT_GE(Count(sent, "onChannelInfo", ""), 3);
  EXPECT_EQ(Count(sent, "ADShowNative", "144"), 1) << "the loading screen's end";
}

TEST_F(FlowTest, AFirstRunAsksForConsentAfterTheStartScreenAndAnAgreedPlayerGoesStraightToTheHub) {
  ASSERT_TRUE(h().Load("Start"));
  h().Advance(4);
  ASSERT_EQ(h().ActiveScene(), "PrivacyPolicy");
  const std::string form = std::string(kConsent) + "Form";
  EXPECT_TRUE(h().Get(form)->activeInHierarchy()) << "the consent form shows";
  h().Advance(5);
  EXPECT_EQ(h().ActiveScene(), "PrivacyPolicy") << "and waits for the player";
  EXPECT_EQ(ui().Live("MainPanel"), nullptr);

  // The policy can be read first: the desktop host answers with its own page.
  const std::string card = std::string(kConsent) + "Form/Card/";
  ASSERT_EQ(h().Tap(card + "ReadBtn"), card + "ReadBtn");
  h().Frames(1);
  const std::string page = std::string(kConsent) + "Details/View/Card/Scroll/Text";
  EXPECT_EQ(h().Get(page)->GetComponent<Text>()->text().rfind("Velmo privacy policy", 0), 0u);
  ASSERT_TRUE(h().Click(std::string(kConsent) + "Details/View/Card/CloseBtn"));

  ASSERT_EQ(h().Tap(kAgree), kAgree);
  h().Frames(1);
  EXPECT_EQ(h().ActiveScene(), "All_MainScene");
  EXPECT_EQ(Store::Get().GetString("Agree to the privacy policy"), "Agreed");
  EXPECT_FALSE(Store::Get().Dirty()) << "kept at once";

  // The next start goes from the start screen to the hub without a stop.
  ASSERT_TRUE(h().Load("Start"));
  h().Advance(3.3);
  for (int i = 0; i < 3 && h().ActiveScene() != "All_MainScene"; ++i) h().Frames(1);
  EXPECT_EQ(h().ActiveScene(), "All_MainScene");
}

TEST_F(FlowTest, DecliningTheConsentQuitsThroughTheHost) {
  ASSERT_TRUE(h().Load("PrivacyPolicy"));
  h().Frames(1);
  int quits = 0;
  DesktopHost::Get().onQuit = [&quits] { ++quits; };
  const std::string decline = std::string(kConsent) + "Form/Card/DeclineBtn";
  ASSERT_EQ(h().Tap(decline), decline);
  DesktopHost::Get().onQuit = nullptr;
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(Store::Get().HasKey("Agree to the privacy policy"));
}

TEST_F(FlowTest, APictureRequestTheHostNeverAnswersFallsBackToTheDefaultAfterThreeSeconds) {
  Store::Get().SetString("Agree to the privacy policy", "Agreed");  // no consent screen on the way
  ASSERT_TRUE(h().Load("Start"));
  ASSERT_NE(ClientIdeMessage::Instance, nullptr);
  // Take the start screen's request off the receiver's queue before the desktop host's answer
  // arrives, as if the host never answered; it is put back later for a late answer.
  auto& queue = ClientIdeMessage::Instance->ActionIMG;
  for (int i = 0; i < 5 && queue.empty(); ++i) h().Frames(1);
  ASSERT_EQ(queue.size(), 1u);
  ImageCallback waiting = std::move(queue.front());
  queue.clear();
  auto* start = dynamic_cast<StartPanel_New*>(ui().Live("StartPanel_New"));
  ASSERT_NE(start, nullptr);
  h().Advance(2.8);
  EXPECT_FALSE(start->barStarted) << "the default waits 3 s of real time";
  h().Advance(0.3);
  BarRunsOn(start, "hub_bg_start");
  EXPECT_TRUE(h().Logged("CustomizeImg 2: no answer from the host after 3 s"));

  // The late answer replaces the default picture; the bar goes on as it was.
  const std::vector<uint8_t> png = SmallPng();
  queue.push_back(std::move(waiting));
  h().HostSend("callImgArr", "2_QEV_" + Base64Encode(png.data(), png.size()));
  if (PictureDecoderBuiltIn()) {
    EXPECT_EQ(start->bgImg->sprite().name.rfind("host:CustomizeImg/2#", 0), 0u);
  }
  h().Advance(3.3);
  EXPECT_EQ(h().ActiveScene(), "All_MainScene");
}

// A host whose start and loading pictures are of no use: each is replaced by the default of its index.
class UnusablePictureTest : public FlowTest {
 protected:
  void SetUp() override {}
  void Boot(const std::vector<uint8_t>& picture) {
    h_.reset();
    WriteFile(dir_.path() / "bad.png", std::string(picture.begin(), picture.end()));
    WriteFile(dir_.path() / "host.json", R"({"images": {"2": "bad.png", "3": "bad.png"}})");
    HarnessOptions o;
    o.hostConfig = dir_.path() / "host.json";
    h_.emplace(o);
    Store::Get().SetString("Agree to the privacy policy", "Agreed");  // no consent screen on the way
  }
  TempDir dir_{"bad-picture"};
};

TEST_F(UnusablePictureTest, ReplacesItByTheDefaultAndTheFlowGoesOn) {
  const std::vector<uint8_t> png = SmallPng();
  // A PNG header that declares 100000 x 100000 pixels.
  std::vector<uint8_t> huge = {0x89, 'P',  'N',  'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,
                               1,    0x86, 0xA0, 0,   1,    0x86, 0xA0, 8,    6, 0, 0, 0,  0,   0,   0,   0};
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"too large", huge},
      {"truncated", {png.begin(), png.begin() + static_cast<long>(png.size() / 2)}},
      {"not a picture", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Boot(c.bytes);
    ASSERT_TRUE(h().Load("Start"));
    h().Frames(3);
    BarRunsOn(dynamic_cast<StartPanel_New*>(ui().Live("StartPanel_New")), "hub_bg_start");
    h().Advance(3.5);
    ASSERT_EQ(h().ActiveScene(), "All_MainScene");
    h().Frames(2);
    ASSERT_TRUE(h().Click(kCafeEntrance));
    h().Frames(3);
    BarRunsOn(dynamic_cast<LoadPanel*>(ui().Live("LoadPanel")), "hub_bg_load");
    h().Advance(4);
    EXPECT_EQ(h().ActiveScene(), "Menu-cafe");
    EXPECT_TRUE(h().Logged("callImgArr: image 3: "));
    EXPECT_TRUE(h().Logged("; the default picture is used"));
  }
}

TEST(HostPictureFlow, TheHostsStartPictureIsWhatThePlayerSeesBehindTheBar) {
  if (!DrawingReady()) GTEST_SKIP() << "no font to render with";
  if (!PictureDecoderBuiltIn()) GTEST_SKIP() << "this build has no SDL2_image (picture decoding)";
  TempDir dir{"start-picture"};
  const std::vector<uint8_t> png = SmallPng();  // red all over
  WriteFile(dir.path() / "start.png", std::string(png.begin(), png.end()));
  WriteFile(dir.path() / "host.json", R"({"images": {"2": "start.png"}})");
  HarnessOptions o;
  o.hostConfig = dir.path() / "host.json";
  Harness h(o);
  Store::Get().SetString("Agree to the privacy policy", "Agreed");
  ASSERT_TRUE(h.Load("Start"));
  h.Frames(3);
  auto* start = dynamic_cast<StartPanel_New*>(UIManager::Instance().Live("StartPanel_New"));
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(start->barStarted);
  ASSERT_EQ(start->bgImg->sprite().name.rfind("host:CustomizeImg/2#", 0), 0u);

  OffscreenTarget target;
  ASSERT_TRUE(target.ok()) << target.error();
  h.TakeLog();
  for (int i = 0; i < 3; ++i) {
    target.Render(BuildDrawList());
    h.Frames(1);
  }
  // The background covers the screen; the bar and its text lie at the bottom middle.
  for (Vec2 at : {Vec2{40, 40}, Vec2{960, 400}, Vec2{1880, 60}, Vec2{200, 1040}, Vec2{1700, 900}}) {
    const uint32_t px = target.Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_EQ(px & 0xFFFFFFu, 0xFF0000u) << "at " << at.x << ", " << at.y << ": 0x" << std::hex << px;
  }
  for (const std::string& line : h.TakeLog())
    EXPECT_EQ(line.find("host:CustomizeImg"), std::string::npos) << "drawn without a complaint: " << line;
}

TEST_F(FlowTest, TheTwoChannelAnswersOfTheMainScreenAreUsedInRequestOrder) {
  ASSERT_TRUE(h().Load("All_MainScene"));
  MainPanel* main = nullptr;
  for (int i = 0; i < 10 && !(main && main->initDone); ++i) {
    h().Frames(1);
    main = dynamic_cast<MainPanel*>(ui().Live("MainPanel"));
  }
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(main->initDone);
  // Hold the waiting requests back while the desktop host's own answers go by, then answer them.
  auto& queue = ClientIdeMessage::Instance->ActionCh;
  auto waiting = std::move(queue);
  queue.clear();
  h().Frames(2);
  // Waiting in request order: the panel base's safe-area request (if it still waits), the main
  // panel's two, then its ad icon's.
  ASSERT_GE(waiting.size(), 3u);
  const size_t before = waiting.size() - 3;
  queue = std::move(waiting);
  for (size_t i = 0; i < before; ++i) h().HostSend("callChannel", "{}");
  h().HostSend("callChannel", R"({"moreGames":true,"ysclBtn":false,"entrance":"false_false"})");
  h().HostSend("callChannel", R"({"moreGames":false,"ysclBtn":true,"entrance":"true_false"})");
  h().HostSend("callChannel", "{}");
  EXPECT_TRUE(main->moveBtn->go().activeSelf());
  EXPECT_FALSE(main->privacyBtn->go().activeSelf());
  EXPECT_TRUE(main->sceneEntrance[0]->activeSelf());
  EXPECT_FALSE(main->sceneEntrance[1]->activeSelf());
}

TEST_F(FlowTest, AnUnknownStoredGameLeavesThePlayerOnTheLoadingScene) {
  Store::Get().SetString("LevelSelectStr", "Elsewhere");
  ASSERT_TRUE(h().Load("Loading"));
  h().Advance(4);
  EXPECT_EQ(h().ActiveScene(), "Loading");
  EXPECT_TRUE(h().Logged("\"LevelSelectStr\" is \"Elsewhere\""));
}

TEST_F(FlowTest, ThePrivacyJumpOpensTheSceneOfBuildIndexOne) {
  ASSERT_TRUE(h().Load("Start"));
  ASSERT_TRUE(static_cast<bool>(ClientIdeMessage::OpenGame));
  ClientIdeMessage::OpenGame();
  h().Frames(1);
  EXPECT_EQ(h().ActiveScene(), "All_MainScene");
  EXPECT_EQ(SceneManager::SceneNameOfIndex(0), "Start");
  EXPECT_EQ(SceneManager::SceneNameOfIndex(7), "");
}

}  // namespace
}  // namespace velmo::test
