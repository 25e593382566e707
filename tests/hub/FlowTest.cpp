// The hub's flow as a player walks it: the start screen, the main screen, each game's entrance behind
// the loading screen and the way back, with the stored choice and the first-run stamina.
#include <algorithm>
#include <memory>
#include <optional>
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/SceneLoader.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "host/ClientIdeMessage.h"
#include "host/DesktopHost.h"
#include "engine/audio/AudioSource.h"
#include "hub/BKMusic.h"
#include "hub/BrawnManager.h"
#include "hub/InFoScript.h"
#include "hub/panels/LoadPanel.h"
#include "hub/panels/MainPanel.h"
#include "hub/panels/StartPanel_New.h"
#include "hub/panels/UIManager.h"
#include "tests/support/Harness.h"

namespace velmo::test {
namespace {

constexpr const char* kBurgerEntrance = "Canvas/MainPanel/Content/Form/Entrances/BurgerEntrance";
constexpr const char* kCafeEntrance = "Canvas/MainPanel/Content/Form/Entrances/CafeEntrance";
constexpr const char* kConsent = "Canvas/JPrivacyPolicy/";
constexpr const char* kAgree = "Canvas/JPrivacyPolicy/Form/Card/AgreeBtn";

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
  // The burger splash loads its menu in the background as well; on a device that parse is done long
  // before the loading bar is full. Once it has started, game time (the bar's clock) is held while the
  // parsing thread gets the wall time it would have.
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
  h().Advance(4);
  EXPECT_EQ(h().ActiveScene(), "MainScene");
  EXPECT_FALSE(firstMain) << "destroyed after its fade-out";
  EXPECT_EQ(ui().Live("LoadPanel"), nullptr);

  // The burger game's way home: the loading screen, then the hub, with the menu music stopped. A later
  // visit to the hub leaves the stamina the player has.
  BrawnManager::Instance().Brawns(3);
  AudioSource* music = nullptr;
  if (GameObject* m = SceneManager::Get().FindPathInclusive("SoundManager/menuMusic")) music = m->GetComponent<AudioSource>();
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

TEST_F(FlowTest, TheCafeEntranceLeadsToTheCafeNoticeWhoseBackButtonReturnsToAFreshMainScreen) {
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
  ASSERT_TRUE(h().Click("Canvas/BackButton"));
  h().Frames(1);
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

TEST_F(FlowTest, AStartScreenWithoutAPictureStaysBlackAndLoadsNothing) {
  ASSERT_TRUE(h().Load("Start"));
  // The request is dropped from the receiver's queue before the host's answer arrives, as if the host
  // never answered.
  ASSERT_NE(ClientIdeMessage::Instance, nullptr);
  for (int i = 0; i < 300; ++i) {
    ClientIdeMessage::Instance->ActionIMG.clear();
    h().Frames(1);
  }
  EXPECT_EQ(h().ActiveScene(), "Start");
  auto* start = dynamic_cast<StartPanel_New*>(ui().Live("StartPanel_New"));
  ASSERT_NE(start, nullptr);
  EXPECT_FALSE(start->barStarted);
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
