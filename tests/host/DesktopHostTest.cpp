// The desktop host: what it answers to each command, when the answers arrive, the video policies and
// the overlay, and its configuration file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "HostTestSupport.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiLayout.h"
#include "host/AdShow.h"
#include "host/AdsManager.h"
#include "host/ClientIde.h"
#include "host/HostPolicyPage.h"
#include "host/HostToast.h"
#include "host/HostVideoOverlay.h"
#include "tests/support/Files.h"

namespace velmo::test {
namespace {

// Runs `read` while a watchdog stands by to unblock a reader of `fifo` (opening and closing its
// writing end) after five seconds; true if it had to, i.e. `read` waited on the FIFO.
bool BlockedOn(const std::filesystem::path& fifo, const std::function<void()>& read) {
  // Both flags are shared between the test thread and the watchdog, hence atomic.
  std::atomic<bool> done{false}, unblocked{false};
  std::thread watchdog([&] {
    // Fifty naps of 100 ms make the five seconds, and checking done between them lets a quick read
    // finish without the full wait.
    for (int i = 0; i < 50 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    while (!done) {
      // A non-blocking open for writing fails while nobody has the FIFO open for reading, so
      // success proves that a reader is there. Closing the descriptor then gives that reader an
      // end of file. The loop goes on in case it opens the FIFO again.
      if (const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) {
        unblocked = true;
        close(fd);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  read();
  done = true;
  // The thread uses this function's locals by reference, so it must end before they go.
  watchdog.join();
  return unblocked;
}

// Runs each test against the one shared DesktopHost, set to its default configuration before and
// after. Quit requests are counted instead of ending the process.
class Desktop : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    DesktopHost& d = DesktopHost::Get();
    d.SetConfig({});
    d.Install();
    // Drops commands recorded earlier, so a test sees only its own.
    d.TakeSent();
    quits = 0;
    d.onQuit = [this] { ++quits; };
  }
  void TearDown() override {
    DesktopHost::Get().SetConfig({});
    // The handler captures this fixture, which is destroyed after the test while the host lives
    // on.
    DesktopHost::Get().onQuit = nullptr;
    HostTest::TearDown();
  }
  static std::string Fixture(const char* name) { return std::string(VELMO_FIXTURES) + "/host/" + name; }
  int quits = 0;
};

TEST_F(Desktop, AnswersArriveAtTheNextFrameInOrder) {
  std::vector<std::string> events;
  ClientIdeSystem::Control("onChannelInfo", ChannelCallback([&](const ChannelObj& c) {
                             events.push_back("channel " + std::string(ChannelName(c.initChannel)));
                           }));
  ClientIdeSystem::Control("YinSiZhengCeVal", StringCallback([&](const std::string& t) {
                             // Only the first line of the policy is kept, which is enough to
                             // recognise it.
                             events.push_back("policy " + t.substr(0, t.find('\n')));
                           }));
  ClientIdeSystem::Control("onAbPath", StringListCallback([&](const std::vector<std::string>& p) {
                             events.push_back("paths " + std::to_string(p.size()));
                           }));
  EXPECT_TRUE(events.empty()) << "nothing is answered inside the call";
  // One message is queued for each of the three requests, and the next frame delivers them in the
  // order they were asked.
  EXPECT_EQ(DesktopHost::Get().pendingMessages(), 3u);
  Frames();
  EXPECT_EQ(events, (std::vector<std::string>{"channel test", "policy Velmo privacy policy", "paths 0"}));
  // TakeSent hands over the record and empties it, which is why the second call finds nothing.
  auto sent = DesktopHost::Get().TakeSent();
  EXPECT_EQ(sent, (std::vector<SentCommand>{{"onChannelInfo", ""}, {"YinSiZhengCeVal", ""}, {"onAbPath", ""}}));
  EXPECT_TRUE(DesktopHost::Get().TakeSent().empty());
}

TEST_F(Desktop, ACommandTheGameSendsIsLoggedOnceByTheBridgeAndNotAgainByTheHost) {
  // Clears the log so that exactly three lines, one per command, can be expected.
  Lines();
  AdShow::AdInGame();  // every tap in a level
  ClientIdeSystem::Control("ADShowNative", "101");
  ClientIdeSystem::Control(ClientIde::Ready);
  const auto lines = Lines();
  EXPECT_EQ(DesktopHost::Get().TakeSent().size(), 3u);
  ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
  for (const std::string& line : lines) EXPECT_NE(line.find("============== Cell: "), std::string::npos) << line;
}

// Grant and Fail answer by themselves within two frames. Manual leaves the callback waiting until
// a message is delivered by hand.
TEST_F(Desktop, VideoPolicies) {
  struct Case {
    VideoPolicy policy;
    std::vector<std::string> after;
  };
  for (const Case& c :
       {Case{VideoPolicy::Grant, {"earned"}}, Case{VideoPolicy::Fail, {"not earned"}}, Case{VideoPolicy::Manual, {}}}) {
    DesktopHost::Get().SetVideoPolicy(c.policy);
    std::vector<std::string> got;
    ClientIdeSystem::Control("ADShowVideo", "buy", true,
                             BoolCallback([&](bool ok) { got.push_back(ok ? "earned" : "not earned"); }));
    Frames(2);
    EXPECT_EQ(got, c.after) << VideoPolicyName(c.policy);
    // Under Manual the callback is still pending here; clearing it keeps it out of the request
    // that follows.
    receiver->Action = nullptr;
  }
  // Manual: the driver answers.
  std::vector<std::string> got;
  ClientIdeSystem::Control("ADShowVideo", "Random props",
                           BoolCallback([&](bool ok) { got.push_back(ok ? "y" : "n"); }));
  // callMsg is the message that reports an earned reward, so the waiting callback receives true.
  DesktopHost::Get().Deliver("callMsg", "driver");
  Frames();
  EXPECT_EQ(got, std::vector<std::string>{"y"});
}

TEST_F(Desktop, AskedVideoCountsDownFiveRealSecondsOrIsSkipped) {
  DesktopHost::Get().SetVideoPolicy(VideoPolicy::Ask);
  std::vector<std::string> got;
  auto ask = [&] {
    ClientIdeSystem::Control("ADShowVideo", "buy", true,
                             BoolCallback([&](bool ok) { got.push_back(ok ? "earned" : "skipped"); }));
  };
  ask();
  EXPECT_TRUE(DesktopHost::Get().videoShowing());
  // With the scale at 0 scaled time stands still, so a countdown built on it would never end.
  Time::setTimeScale(0);  // the game pauses under the video; the countdown is real time
  // At 60 frames a second this is four of the five seconds, so the label must read "1 s" and no
  // answer may have come.
  Frames(60 * 4);
  EXPECT_TRUE(got.empty());
  GameObject* overlay = SceneManager::Get().Find("HostVideoOverlay");
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->Find("Countdown")->GetComponent<Text>()->text(), "1 s");
  // The last second, with two spare frames for the answer to arrive and the overlay to go.
  Frames(60 + 2);
  EXPECT_EQ(got, std::vector<std::string>{"earned"});
  EXPECT_FALSE(DesktopHost::Get().videoShowing());
  EXPECT_EQ(SceneManager::Get().Find("HostVideoOverlay"), nullptr);

  ask();
  Frames(10);
  // The first overlay is gone and its pointer with it, so the new one has to be looked up again.
  overlay = SceneManager::Get().Find("HostVideoOverlay");
  ASSERT_NE(overlay, nullptr);
  overlay->Find("SkipButton")->GetComponent<Button>()->Click();
  Frames(2);
  EXPECT_EQ(got, (std::vector<std::string>{"earned", "skipped"}));
  // Longer than a whole countdown: if skipping left the timer running, a second answer would
  // appear here.
  Frames(60 * 6);
  EXPECT_EQ(got.size(), 2u) << "a skipped video answers once";
}

TEST_F(Desktop, SpeaksTheRunsLanguageInItsVideoItsPolicyAndItsAlerts) {
  struct Case {
    Language language;
    std::string policyStart, videoTitle, skip, seconds, pageTitle, alert;
  };
  const Case cases[] = {
      {Language::English, "Velmo privacy policy", "Rewarded video", "Skip (no reward)", "5 s", "Privacy policy",
       "Failed"},
      {Language::Chinese, "Velmo 隐私政策", "激励视频", "跳过（没有奖励）", "5 秒", "隐私政策", "失败"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(LanguageName(c.language)));
    // Set before anything is requested, so the policy, video, page and alert of this round all use
    // it.
    LanguageManager::mLanguage = c.language;
    std::string policy;
    ClientIdeSystem::Control("YinSiZhengCeVal", StringCallback([&](const std::string& t) { policy = t; }));
    Frames();
    // rfind with position 0 matches only at the very start, which makes it a prefix test.
    EXPECT_EQ(policy.rfind(c.policyStart, 0), 0u) << policy.substr(0, 40);
    EXPECT_GT(policy.size(), 500u) << "the whole built-in page";

    DesktopHost::Get().SetVideoPolicy(VideoPolicy::Ask);
    ClientIdeSystem::Control("ADShowVideo", "buy", true, BoolCallback([](bool) {}));
    // The overlay exists as soon as the command returns. No frame has run yet, so the countdown
    // still shows its full five seconds.
    GameObject* video = SceneManager::Get().Find("HostVideoOverlay");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->Find("Title")->GetComponent<Text>()->text(), c.videoTitle);
    EXPECT_EQ(video->Find("SkipButton/Text")->GetComponent<Text>()->text(), c.skip);
    EXPECT_EQ(video->Find("Countdown")->GetComponent<Text>()->text(), c.seconds);
    // Closes this round's overlay, so that the next round's search by name cannot find the old
    // one.
    DesktopHost::Get().SkipVideo();
    Frames(2);

    AdShow::AdYscl();
    GameObject* page = SceneManager::Get().Find("HostPolicyPage");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Find("Page/TitleBar/Title")->GetComponent<Text>()->text(), c.pageTitle);
    // The page must show the same text that the policy command answered above.
    EXPECT_EQ(page->Find("Page/Scroll/Text")->GetComponent<Text>()->text(), policy);
    page->GetComponent<HostPolicyPage>()->Close();
    Frames();

    // The caller passes the Chinese text first and the English second, and the run's language
    // decides which is shown.
    AdShow::AdAlert("失败", "Failed");
    GameObject* toast = SceneManager::Get().Find("HostToast");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->Find("Box/Text")->GetComponent<Text>()->text(), c.alert);
    Frames(60 * 3);
    EXPECT_EQ(SceneManager::Get().Find("HostToast"), nullptr);
  }
  // A configured text is answered and shown as it stands, in either language.
  DesktopHostConfig cfg;
  cfg.privacyPolicy = "Kept on this computer.";
  DesktopHost::Get().SetConfig(cfg);
  // The loop ended in Chinese, so this also shows that a configured text wins over the built-in
  // translation.
  EXPECT_EQ(DesktopHost::Get().PolicyText(), "Kept on this computer.");
}

TEST_F(Desktop, ThePolicyPageScrollsItsTextInsideThePageAndOnePageShowsAtATime) {
  DesktopHostConfig cfg;
  std::string text;
  // Four hundred lines make the text far taller than its view, so there is something to scroll.
  for (int i = 0; i < 400; ++i) text += "Paragraph " + std::to_string(i) + " of a long policy.\n";
  cfg.privacyPolicy = text;
  DesktopHost::Get().SetConfig(cfg);
  AdShow::AdYscl();
  Frames();
  // Asked again while the first page is still open.
  AdShow::AdYscl();
  Frames(2);
  auto pages = SceneManager::Get().FindObjectsOfType<HostPolicyPage>();
  ASSERT_EQ(pages.size(), 1u) << "a second request replaces the page";
  GameObject* page = &pages[0]->go();
  auto* scroll = page->Find("Page/Scroll")->GetComponent<ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  // The normalized position is 1 at the top and falls towards 0 at the bottom.
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "it opens at the top";
  // The player drags the page up; the game below takes no tap meanwhile.
  const Rect view = ScreenRect(*page->Find("Page/Scroll"));
  // Starts 40 pixels above the lower edge of the view, leaving room to drag upwards; y grows
  // downwards.
  const Vec2 from{view.x + view.w / 2, view.y + view.h - 40};
  Input::PointerDown(from.x, from.y);
  Frames();
  // Four steps of 100 pixels with a frame after each, so the scroll view sees a drag and not a
  // single jump.
  for (int i = 1; i <= 4; ++i) {
    Input::PointerMove(from.x, from.y - 100.0f * static_cast<float>(i));
    Frames();
  }
  Input::PointerUp();
  Frames();
  // Ends any glide left from the drag, so the position no longer changes while it is checked.
  scroll->StopMovement();
  EXPECT_LT(scroll->verticalNormalizedPosition(), 1);
  EXPECT_GT(scroll->verticalNormalizedPosition(), 0.9f) << "400 pixels of a far longer page";
  // This point lies outside the page, where the shade takes the hit and keeps it from the game
  // below.
  EXPECT_EQ(EventSystem::HitTest({100, 100}), page->Find("Shade"));

  // Closed by its button; gone at the end of the frame.
  ASSERT_TRUE(page->Find("Page/TitleBar/CloseButton")->GetComponent<Button>()->Click());
  Frames();
  EXPECT_TRUE(SceneManager::Get().FindObjectsOfType<HostPolicyPage>().empty());
}

TEST_F(Desktop, AnAlertIsAToastThatTheNextReplacesAndAHugeOneIsCut) {
  AdShow::AdAlert("", "First");
  // Half a second at 60 frames a second, so the first toast is still up when the second arrives.
  Frames(30);
  AdShow::AdAlert("", "Second");
  Frames();
  auto toasts = SceneManager::Get().FindObjectsOfType<HostToast>();
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0]->message, "Second");
  // Taps go through to the game.
  GameObject* box = toasts[0]->go().Find("Box");
  const auto at = ScreenCenter(*box);
  ASSERT_TRUE(at.has_value());
  // No hit at the centre of the box means that the toast itself takes no taps.
  EXPECT_EQ(EventSystem::HitTest(*at), nullptr);
  EXPECT_LT(ScreenRect(*box).w, 600) << "the box hugs a short message";

  // Four megabytes of Chinese: a few lines of whole characters.
  std::string huge;
  while (huge.size() < 4u << 20) huge += "领取体力失败";
  // Stops scaled time, so the toast can only disappear by real time.
  Time::setTimeScale(0);
  AdShow::AdAlert(huge, huge);
  Frames();
  toasts = SceneManager::Get().FindObjectsOfType<HostToast>();
  ASSERT_EQ(toasts.size(), 1u);
  const std::string& shown = toasts[0]->message;
  // The three extra bytes are the ellipsis in UTF-8, added after the cut.
  EXPECT_LE(shown.size(), HostToast::kMaxBytes + 3);
  EXPECT_EQ(shown.substr(shown.size() - 3), "…");
  // Each character of the repeated text takes three bytes, as does the ellipsis, so a remainder
  // would mean that a character was split.
  EXPECT_EQ(shown.size() % 3, 0u) << "cut between characters, never inside one";
  EXPECT_LE(ScreenRect(*toasts[0]->go().Find("Box")).w, 1300);
  Frames(60 * 3);
  EXPECT_TRUE(SceneManager::Get().FindObjectsOfType<HostToast>().empty()) << "gone after real seconds, paused or not";
  // The time scale is global, so it is put back for the tests that follow.
  Time::setTimeScale(1);
}

// Asks for three pictures: 1 has no configured file, 2 has a readable one and 3 names a missing
// one. Only the second may differ from the defaults.
TEST_F(Desktop, ImagesComeFromConfiguredFilesOrTheDefaults) {
  DesktopHostConfig c;
  c.images[2] = Fixture("red-3x2.png");
  c.images[3] = Fixture("missing.png");
  DesktopHost::Get().SetConfig(c);
  // Requests count from 1 and this list from 0, so request 1 falls back to "d1".
  receiver->customizeImgArr = {{"d1"}, {"d2"}, {"d3"}, {"d4"}};
  std::vector<std::string> got;
  for (int i : {1, 2, 3})
    ClientIdeSystem::Control("CustomizeImg", i, ImageCallback([&got](const SpriteRef& s) { got.push_back(s.name); }));
  Frames();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], "d1");
  // Without a picture decoder in the build, the configured file still answers, but with a sprite
  // that has no name.
  if (PictureDecoderBuiltIn()) EXPECT_EQ(got[1].rfind("host:CustomizeImg/2#", 0), 0u) << got[1];
  else EXPECT_EQ(got[1], "");
  EXPECT_EQ(got[2], "d3") << "an unreadable file falls back to the default picture";
}

TEST_F(Desktop, OnlyRegularFilesAreReadForTheConfigurationAndItsPictures) {
  const TempDir tmp("hostfifo");
  const auto fifo = tmp / "pipe";
  // Opening a FIFO for reading normally blocks until a writer appears, so a host that did not
  // check the file type would hang here.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  bool loaded = true;
  // loaded starts as true, so the false checked next can only come from LoadConfig.
  EXPECT_FALSE(BlockedOn(fifo, [&] { loaded = DesktopHost::Get().LoadConfig(fifo); })) << "start-up waited on a FIFO";
  EXPECT_FALSE(loaded);
  EXPECT_EQ(Count(Lines(), "not a regular file"), 1);

  DesktopHostConfig c;
  c.images[1] = fifo;
  c.images[2] = tmp.path();  // a folder
  DesktopHost::Get().SetConfig(c);
  receiver->customizeImgArr = {{"d1"}, {"d2"}, {"d3"}, {"d4"}};
  std::vector<std::string> got;
  for (int i : {1, 2})
    ClientIdeSystem::Control("CustomizeImg", i, ImageCallback([&got](const SpriteRef& s) { got.push_back(s.name); }));
  // The guard covers the frame in which the answers arrive, because a blocking read there would
  // freeze the game.
  EXPECT_FALSE(BlockedOn(fifo, [&] { Frames(); }));
  EXPECT_EQ(got, (std::vector<std::string>{"d1", "d2"})) << "the default pictures answer instead";
  // One line for the FIFO and one for the folder; the line from LoadConfig was already taken
  // above.
  EXPECT_EQ(Count(Lines(), "not a regular file"), 2);
}

// Loads one file and checks that its values reach each kind of answer, as well as the receiver's
// own fields and the ad kit's settings.
TEST_F(Desktop, ConfigFileGivesEveryAnswer) {
  ASSERT_TRUE(DesktopHost::Get().LoadConfig(Fixture("host-config.json")));
  EXPECT_EQ(DesktopHost::Get().videoPolicy(), VideoPolicy::Grant);
  std::vector<std::string> events;
  ClientIdeSystem::Control("onChannelInfo", ChannelCallback([&](const ChannelObj& c) {
                             events.push_back(std::string(ChannelName(c.initChannel)) + " " + c.mail + " " +
                                              std::to_string(c.safeSize) + " " + std::to_string(c.entranceArr.size()));
                           }));
  ClientIdeSystem::Control("YinSiZhengCeVal", StringCallback([&](const std::string& t) { events.push_back(t); }));
  ClientIdeSystem::Control("onAbPath", StringListCallback([&](const std::vector<std::string>& p) {
                             // The middle path is empty and must keep its place, or the third
                             // would move up. at() throws if the list is too short instead of
                             // reading past its end.
                             events.push_back(p.at(0) + "|" + p.at(1) + "|" + p.at(2));
                           }));
  Frames();
  EXPECT_EQ(events,
            (std::vector<std::string>{"oppo help@velmo.test 40 2", "Velmo keeps your progress on this computer only.",
                                      "bundles/a.ab||bundles/c.ab"}));
  // The channel answer is also stored in the receiver, not just handed to the callback.
  EXPECT_FALSE(receiver->showExit);
  EXPECT_TRUE(receiver->showAdIcon);
  EXPECT_FALSE(AdsKit::Config().videoLoads);

  // onReqOperate is answered with the configured event.
  ClientIdeSystem::Control("onReqOperate", "2");
  // Discards the lines so far, so that the count covers only the frame that delivers the event.
  Lines();
  Frames();
  EXPECT_EQ(Count(Lines(), "\"Lucky bag rain\" is dropped"), 1) << "no JOperateFunction in this test scene";
}

TEST_F(Desktop, BadConfigKeepsDefaultsKeyByKey) {
  // False reports that something in the file was bad, yet its good keys are applied: privacyPolicy
  // below reads "kept".
  EXPECT_FALSE(DesktopHost::Get().LoadConfig(Fixture("host-config-bad.json")));
  const DesktopHostConfig& c = DesktopHost::Get().config();
  EXPECT_EQ(c.video, VideoPolicy::Ask);
  EXPECT_TRUE(c.images.empty());
  EXPECT_EQ(c.channel, DesktopHostConfig{}.channel);
  EXPECT_EQ(c.privacyPolicy.value_or(""), "kept");
  EXPECT_GE(Count(Lines(), "host config:"), 4);
  EXPECT_FALSE(DesktopHost::Get().LoadConfig(Fixture("no-such-file.json")));
  // A file that cannot be loaded leaves the defaults, not the values of the previous load.
  EXPECT_EQ(DesktopHost::Get().config().privacyPolicy, std::nullopt);
}

TEST_F(Desktop, QuitUnknownMethodsAndLostMessages) {
  AdShow::AdQuit();
  // Quitting acts inside the call; no frame is needed.
  EXPECT_EQ(quits, 1);
  ClientIdeSystem::Control("NoSuchCommand", "x");
  auto lines = Lines();
  EXPECT_EQ(Count(lines, "has no method \"NoSuchCommand\""), 1);
  // The unknown command is logged but not recorded as sent.
  EXPECT_TRUE(DesktopHost::Get().TakeSent() == (std::vector<SentCommand>{{"ADShowQuit", ""}}));

  DesktopHost::Get().Deliver("noSuchHandler", "");
  // The receiver is looked up when the frame delivers the messages, not when they are queued. The
  // one queued just before, while it was still active, is therefore lost too.
  receiver->go().SetActive(false);
  DesktopHost::Get().Deliver("callMsg", "x");
  Frames();
  lines = Lines();
  EXPECT_EQ(Count(lines, "the message is lost"), 2) << "an inactive receiver is not found";
  receiver->go().SetActive(true);
  // With the receiver active again, the same message is reported as having no handler instead of
  // being lost.
  DesktopHost::Get().Deliver("noSuchHandler", "");
  DesktopHost::Get().Deliver("hideNavite", "ignored argument");
  Frames();
  lines = Lines();
  EXPECT_EQ(Count(lines, "has no such handler"), 1);
  EXPECT_EQ(Count(lines, "请添加广告预制体"), 1);
}

TEST_F(Desktop, AdsManagerLogsKitEventsAndRequestsTheNextAd) {
  // The kit's configuration is global and other tests change it, so this one starts from the
  // defaults.
  AdsKit::Config() = AdsKitConfig{};
  AdsKit::Config().videoLoads = false;
  GameObject* g = MakeObject("Ads");
  auto* m = g->AddComponent<AdsManager>();
  // Adding the component renames its object, here from "Ads".
  EXPECT_EQ(g->name, "AdsManager");
  EXPECT_EQ(AdsManager::Instance(), m);
  Frames();
  auto lines = Lines();
  // videoLoads is false, so the video requested at the start fails while the interstitial still
  // loads.
  EXPECT_EQ(Count(lines, "HandleRewardBasedVideoFailedToLoad event received with message: No fill"), 1);
  EXPECT_EQ(Count(lines, "HandleAdLoaded event received"), 1);
  m->ShowInterstitial();
  Frames();
  lines = Lines();
  EXPECT_EQ(Count(lines, "HandleAdOpened event received"), 1);
  EXPECT_EQ(Count(lines, "HandleAdClosed event received"), 1);
  // One request at the start and one after the close.
  EXPECT_EQ(m->interstitialRequests, 2) << "a closed interstitial requests the next";

  AdsKit::Config().videoLoads = true;
  m->RequestRewardBasedVideo();
  Frames();
  int rewards = 0;
  // Counts rewards that reach the game. The kit's reward event is logged in this scene, but the
  // count must stay 0.
  AdHooks::rewardInGamePlay = [&] { ++rewards; };
  m->ShowRewardBasedVideo();
  Frames();
  lines = Lines();
  EXPECT_EQ(Count(lines, "HandleRewardBasedVideoLoaded event received"), 1);
  EXPECT_EQ(Count(lines, "HandleRewardBasedVideoRewarded event received for 1 reward"), 1);
  EXPECT_EQ(Count(lines, "HandleRewardBasedVideoClosed event received"), 1);
  // The one at the start, the explicit one above and the one made when the video closed.
  EXPECT_EQ(m->rewardedVideoRequests, 3);
  EXPECT_EQ(rewards, 0) << "rewards act only in MainScene and GamePlay";
  EXPECT_FALSE(m->isVideoAvaiable());
}

}  // namespace
}  // namespace velmo::test
