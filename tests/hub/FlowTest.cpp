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

class FlowTest : public ::testing::Test {
 protected:
  void SetUp() override { h_.emplace(); }
  void TearDown() override { h_.reset(); }
  Harness& h() { return *h_; }
  UIManager& ui() { return UIManager::Instance(); }
  static int Count(const std::vector<SentCommand>& sent, const std::string& name, const std::string& param) {
    return static_cast<int>(std::count(sent.begin(), sent.end(), SentCommand{name, param}));
  }
  // From the app's first scene to the hub's main screen: 3.2 s after the start picture arrives.
  void StartToHub() {
    ASSERT_TRUE(h().Load("Start"));
    h().Advance(2.5);
    EXPECT_EQ(h().ActiveScene(), "Start") << "the bar is still filling";
    h().Advance(1.5);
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
  EXPECT_TRUE(h().Logged("'All_MainScene' was asked for before a newer load and is dropped"));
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
  ASSERT_GE(waiting.size(), 2u);
  const size_t others = waiting.size() - 2;  // the panel base's safe-area request, if still waiting
  queue = std::move(waiting);
  for (size_t i = 0; i < others; ++i) h().HostSend("callChannel", "{}");
  h().HostSend("callChannel", R"({"moreGames":true,"ysclBtn":false,"entrance":"false_false"})");
  h().HostSend("callChannel", R"({"moreGames":false,"ysclBtn":true,"entrance":"true_false"})");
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
