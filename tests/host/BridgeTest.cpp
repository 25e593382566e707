// The bridge: commands the thirteen Control overloads send, what they record, and the receiver's
// start rules and answer handlers.
#include <functional>

#include "HostTestSupport.h"
#include "host/ClientIde.h"
#include "host/JADMask.h"

namespace velmo::test {
namespace {

using Bridge = HostTest;

TEST_F(Bridge, ReceiverStartsOnceSendsOnReadyAndSurvivesLoads) {
  // SetUp made the first receiver: it announced itself and went to the persistent scene.
  ClientIdeMessage* first = receiver;
  EXPECT_EQ(ClientIdeMessage::Instance, first);
  // Objects in the persistent scene are not removed when another scene loads, which is what keeps
  // the receiver alive.
  EXPECT_EQ(first->gameObject()->scene(), &SceneManager::Get().persistentScene());

  // The duplicate notices Instance as it starts and logs its own removal at once. The object
  // itself is gone only after the next frames.
  ClientIdeMessage* second = MakeReceiver("SecondReceiver");
  auto lines = Lines();
  EXPECT_EQ(Count(lines, "销毁自身"), 1);
  EXPECT_TRUE(host.Take().empty()) << "a duplicate sends no onReady";
  Frames();
  EXPECT_EQ(ClientIdeMessage::Instance, first);
  // Looked up by name, because the pointer must not be followed once the object is destroyed.
  EXPECT_EQ(SceneManager::Get().Find("SecondReceiver"), nullptr);
  (void)second;

  // A fresh run: the receiver logs, becomes Instance and sends onReady with "".
  Runtime::Get().Reset();
  // If the reset left Instance set, the next receiver would take itself for a duplicate and remove
  // itself.
  EXPECT_EQ(ClientIdeMessage::Instance, nullptr);
  Lines();
  MakeReceiver();
  EXPECT_EQ(Count(Lines(), "赋值自身instance"), 1);
  EXPECT_EQ(host.Take(), (std::vector<SentCommand>{{"onReady", ""}}));
}

TEST_F(Bridge, EveryOverloadSendsItsNameAndParameterAndLogsFirst) {
  // The colour tells the kinds of command apart in the log: this one for plain and video commands,
  // the next for the policy text, bundle paths and channel info, the third for images. The last
  // two differ only in their final digits.
  const std::string plain = "<color=#005aff> ============== Cell: ";
  const std::string channel = "<color=#fbff00> ============== Cell: ";
  const std::string image = "<color=#fbff11> ============== Cell: ";
  struct Case {
    const char* what;
    std::function<void()> call;
    SentCommand sent;
    std::string logLine;
  };
  // Callbacks are wrapped in their named types so that each row picks its overload beyond doubt.
  // An int is sent as text (108 becomes "108"), and a true test flag puts "Test" in front of the
  // name. The policy row logs a fixed description as its parameter while the host gets an empty
  // one.
  const Case cases[] = {
      {"name",
       [] { ClientIdeSystem::Control("YinSiZhengCe"); },
       {"YinSiZhengCe", ""},
       plain + "YinSiZhengCe , parame:  ============ </color>"},
      {"name, text",
       [] { ClientIdeSystem::Control("ADShowNative", "101"); },
       {"ADShowNative", "101"},
       plain + "ADShowNative , parame: 101 ============ </color>"},
      {"name, int",
       [] { ClientIdeSystem::Control("ADShowNative", 108); },
       {"ADShowNative", "108"},
       plain + "ADShowNative , parame: 108 ============ </color>"},
      {"name, test",
       [] { ClientIdeSystem::Control("ADInterstitial", true); },
       {"TestADInterstitial", ""},
       plain + "TestADInterstitial , parame:  ============ </color>"},
      {"name, test off",
       [] { ClientIdeSystem::Control("ADInterstitial", false); },
       {"ADInterstitial", ""},
       plain + "ADInterstitial , parame:  ============ </color>"},
      {"name, text, test",
       [] { ClientIdeSystem::Control("ADShowNative", "103", true); },
       {"TestADShowNative", "103"},
       plain + "TestADShowNative , parame: 103 ============ </color>"},
      {"video",
       [] { ClientIdeSystem::Control("ADShowVideo", "Random props", BoolCallback([](bool) {})); },
       {"ADShowVideo", "Random props"},
       plain + "ADShowVideo , parame: Random props ============ </color>"},
      {"video, test",
       [] { ClientIdeSystem::Control("ADShowVideo", "Coins", true, BoolCallback([](bool) {})); },
       {"TestADShowVideo", "Coins"},
       plain + "TestADShowVideo , parame: Coins ============ </color>"},
      {"policy text",
       [] { ClientIdeSystem::Control("YinSiZhengCeVal", StringCallback([](const std::string&) {})); },
       {"YinSiZhengCeVal", ""},
       "<color=#fbff00> ============== Cell: YinSiZhengCeVal , parame: 隐私政策内容 ============ </color>"},
      {"bundle paths",
       [] { ClientIdeSystem::Control("onAbPath", StringListCallback([](const std::vector<std::string>&) {})); },
       {"onAbPath", ""},
       channel + "onAbPath , parame:  ============ </color>"},
      {"image, text",
       [] { ClientIdeSystem::Control("CustomizeImg", "2", ImageCallback([](const SpriteRef&) {})); },
       {"CustomizeImg", "2"},
       image + "CustomizeImg , parame: 2 ============ </color>"},
      {"image, int",
       [] { ClientIdeSystem::Control("CustomizeImg", 4, ImageCallback([](const SpriteRef&) {})); },
       {"CustomizeImg", "4"},
       image + "CustomizeImg , parame: 4 ============ </color>"},
      {"channel",
       [] { ClientIdeSystem::Control("onChannelInfo", ChannelCallback([](const ChannelObj&) {})); },
       {"onChannelInfo", ""},
       channel + "onChannelInfo , parame:  ============ </color>"},
      {"channel, text",
       [] { ClientIdeSystem::Control("onChannelInfo", "x", ChannelCallback([](const ChannelObj&) {})); },
       {"onChannelInfo", "x"},
       channel + "onChannelInfo , parame: x ============ </color>"},
  };
  for (const Case& c : cases) {
    c.call();
    EXPECT_EQ(host.Take(), std::vector<SentCommand>{c.sent}) << c.what;
    const auto lines = Lines();
    // Stops the test here if the count is wrong, as reading lines[0] of an empty list would be
    // undefined.
    ASSERT_EQ(lines.size(), 1u) << c.what;
    EXPECT_EQ(lines[0], c.logLine) << c.what;
  }
}

// There are two kinds of holder. Action, ActionString and ActionAb keep one callback each, while
// ActionIMG and ActionCh collect all that wait, so two image requests give a size of 2.
TEST_F(Bridge, CallbacksGoToTheirHolders) {
  ClientIdeSystem::Control("ADShowVideo", "buy", true, BoolCallback([](bool) {}));
  ClientIdeSystem::Control("CustomizeImg", 1, ImageCallback([](const SpriteRef&) {}));
  ClientIdeSystem::Control("CustomizeImg", "3", ImageCallback([](const SpriteRef&) {}));
  ClientIdeSystem::Control("onChannelInfo", ChannelCallback([](const ChannelObj&) {}));
  ClientIdeSystem::Control("YinSiZhengCeVal", StringCallback([](const std::string&) {}));
  ClientIdeSystem::Control("onAbPath", StringListCallback([](const std::vector<std::string>&) {}));
  EXPECT_TRUE(receiver->Action);
  EXPECT_EQ(receiver->ActionIMG.size(), 2u);
  EXPECT_EQ(receiver->ActionCh.size(), 1u);
  EXPECT_TRUE(receiver->ActionString);
  EXPECT_TRUE(receiver->ActionAb);

  // A video request with no callback empties the holder; a non-video name records nothing.
  ClientIdeSystem::Control("ADShowVideo", "buy", BoolCallback());
  // The empty callback replaces the earlier one, so an answer to this request cannot reach the
  // previous requester.
  EXPECT_FALSE(receiver->Action);
  ClientIdeSystem::Control("ADShowNative", "101", BoolCallback([](bool) {}));
  EXPECT_FALSE(receiver->Action);
  // With test on, "ADShowVideo" goes out as "TestADShowVideo", a video name: recorded.
  ClientIdeSystem::Control("ADShowVideo", "buy", true, BoolCallback([](bool) {}));
  EXPECT_TRUE(receiver->Action);
}

TEST_F(Bridge, PlainLambdasAndLiteralsPickTheirOverload) {
  int n = 0;
  // C++ prefers the built-in conversion from a pointer to bool over building a std::string.
  // Without an overload that takes the literal directly, "101" would therefore become a true test
  // flag.
  ClientIdeSystem::Control("ADShowNative", "101");  // a literal is a parameter, not the test flag
  // From here on the lambda's parameter type alone has to select the overload.
  ClientIdeSystem::Control("YinSiZhengCeVal", [](const std::string&) {});
  ClientIdeSystem::Control("onAbPath", [](const std::vector<std::string>&) {});
  // Captures n to show that lambdas with state are accepted too. No answer is sent, so n stays 0.
  ClientIdeSystem::Control("onChannelInfo", [&n](const ChannelObj&) { ++n; });
  ClientIdeSystem::Control("CustomizeImg", 3, [](const SpriteRef&) {});
  ClientIdeSystem::Control("ADShowVideo", "buy", [](bool) {});
  ClientIdeSystem::Control("ADShowVideo", "buy", true, [](bool) {});
  EXPECT_EQ(host.Take(), (std::vector<SentCommand>{{"ADShowNative", "101"},
                                                   {"YinSiZhengCeVal", ""},
                                                   {"onAbPath", ""},
                                                   {"onChannelInfo", ""},
                                                   {"CustomizeImg", "3"},
                                                   {"ADShowVideo", "buy"},
                                                   {"TestADShowVideo", "buy"}}));
  // Both video requests share one holder, so Action holds the callback of the second.
  EXPECT_TRUE(receiver->ActionString && receiver->ActionAb && receiver->Action);
  EXPECT_EQ(receiver->ActionCh.size(), 1u);
  EXPECT_EQ(receiver->ActionIMG.size(), 1u);
}

TEST_F(Bridge, CommandsThatWaitForAnAnswerNeedTheReceiver) {
  // The receiver made by the fixture is gone after this, so its pointer must not be used in the
  // rest of the test.
  Runtime::Get().Reset();  // no receiver now
  Lines();
  ClientIdeSystem::Control("onChannelInfo", ChannelCallback([](const ChannelObj&) {}));
  ClientIdeSystem::Control("TestADShowVideo", "buy", BoolCallback([](bool) {}));
  // A command whose answer nobody could take is not sent at all. It leaves one log line instead,
  // hence the 2 below.
  EXPECT_TRUE(host.Take().empty());
  EXPECT_EQ(Count(Lines(), "no ClientIdeMessage receiver"), 2);
  // Plain commands need none.
  ClientIdeSystem::Control("ADShowNative", "105");
  EXPECT_EQ(host.Take().size(), 1u);
}

TEST_F(Bridge, WithoutAHostActivityACommandIsLoggedNotThrown) {
  // The receiver is still there; only the host is missing. An exception from the call would fail
  // the test.
  HostActivity::SetCurrent(nullptr);
  ClientIdeSystem::Control("ADShowNative", "101");
  EXPECT_EQ(Count(Lines(), "no host activity"), 1);
}

TEST_F(Bridge, VideoAnswersReachOnlyTheNewestRequester) {
  std::vector<std::string> got;
  ClientIdeSystem::Control("ADShowVideo", "buy", true,
                           BoolCallback([&](bool ok) { got.push_back(ok ? "first ok" : "first fail"); }));
  // Replaces the first request's callback, which is then never called, neither with true nor with
  // false.
  ClientIdeSystem::Control("ADShowVideo", "Coins", true,
                           BoolCallback([&](bool ok) { got.push_back(ok ? "second ok" : "second fail"); }));
  receiver->callMsg("");  // an empty success changes nothing
  EXPECT_TRUE(got.empty());
  // Still set: an empty success text does not use up the request, and the next answer can fulfil
  // it.
  EXPECT_TRUE(receiver->Action);
  receiver->callMsg("earned");
  EXPECT_EQ(got, std::vector<std::string>{"second ok"});
  // The callback was cleared by the answer above, so neither a repeated success nor a late failure
  // pays out twice.
  receiver->callMsg("earned");  // nobody waits any more
  receiver->callFail("late");
  EXPECT_EQ(got.size(), 1u);

  ClientIdeSystem::Control("ADShowVideo", "buy", true,
                           BoolCallback([&](bool ok) { got.push_back(ok ? "third ok" : "third fail"); }));
  Lines();
  receiver->callFail("no fill");
  EXPECT_EQ(got.back(), "third fail");
  auto lines = Lines();
  // The callback learns only that the video failed. The host's reason goes to the log.
  EXPECT_EQ(Count(lines, "err：no fill"), 1);
}

TEST_F(Bridge, PolicyTextAndBundlePathsAnswerOnce) {
  std::vector<std::string> texts;
  ClientIdeSystem::Control("YinSiZhengCeVal", StringCallback([&](const std::string& t) { texts.push_back(t); }));
  Lines();
  receiver->callYSVal("");
  // Unlike an empty video success, an empty policy text is passed on and ends the request, with a
  // log line to mark it.
  EXPECT_EQ(texts, std::vector<std::string>{""});
  EXPECT_EQ(Count(Lines(), "没有接收到参数"), 1);
  receiver->callYSVal("again");
  EXPECT_EQ(texts.size(), 1u);

  std::vector<std::vector<std::string>> lists;
  ClientIdeSystem::Control("onAbPath",
                           StringListCallback([&](const std::vector<std::string>& p) { lists.push_back(p); }));
  receiver->callAbPathText("not a list");  // dropped, the request still waits
  // One element that is not a string spoils the whole list. The valid "a" is not delivered on its
  // own.
  receiver->callAbPathText("[\"a\", 3]");
  EXPECT_TRUE(lists.empty());
  EXPECT_TRUE(receiver->ActionAb);
  // An empty path inside the list is kept in its place, so the requester sees as many entries as
  // the host sent.
  receiver->callAbPathText(R"(["a/b.ab", "", "c.ab"])");
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0], (std::vector<std::string>{"a/b.ab", "", "c.ab"}));
  EXPECT_FALSE(receiver->ActionAb);
}

// A stand-in for the native-ad views that Part of the game registers later.
struct FakeIconView : Behaviour, IconAdView {
  VELMO_CLASS(FakeIconView)
 public:
  std::vector<std::string> calls;
  // Registers on waking, so a view counts from the moment its component is added, without waiting
  // for a frame.
  void Awake() override { HostViews::Icon().Register(this, this); }
  // Takes the view out again, so that the receiver is not left with a pointer to a destroyed
  // object.
  void OnDestroy() override { HostViews::Icon().Unregister(this); }
  // Keeps only the code, which is enough to tell which record arrived.
  void showNativeAD(const NativeAdData& d) override { calls.push_back("show " + std::to_string(d.code)); }
  void onCallNativeClose() override { calls.push_back("close"); }
  void setIconShow(bool show) override { calls.push_back(show ? "icon on" : "icon off"); }
};

TEST_F(Bridge, NativeAdMessagesWithoutAViewAskForTheTemplate) {
  receiver->callNaviteData(R"({"code":200})");
  receiver->hideNavite();
  receiver->hideIconNavite();
  receiver->callIconNaviteData("{not json");
  auto lines = Lines();
  EXPECT_EQ(Count(lines, "接受到调用命令================>"), 2);
  // Showing and hiding the main ad each ask for the template once. The icon ad has its own
  // message, counted below.
  EXPECT_EQ(Count(lines, "请添加广告预制体"), 2);
  EXPECT_EQ(Count(lines, "请添加ICON广告预制体"), 1);
  // Text that cannot be parsed gives this failure line and does not ask for the icon template.
  EXPECT_EQ(Count(lines, "原生ICON加载失败"), 1);
}

TEST_F(Bridge, IconViewGetsRecordsClosesAndOnlyExactTrueShowsIt) {
  GameObject* g = MakeObject("IconView");
  auto* view = g->AddComponent<FakeIconView>();
  receiver->callIconNaviteData(R"({"code":200,"adList":[{"adId":"7","creativeType":5}]})");
  receiver->callIconNaviteData(R"({"code":"200"})");  // wrong kind: unreadable, the view sees nothing
  // Only the exact text "true" switches the icon on. "True" and the empty text are not ignored:
  // they switch it off.
  receiver->IconSetActive("true");
  receiver->IconSetActive("True");
  receiver->IconSetActive("");
  receiver->hideIconNavite();
  // Six calls give five entries, because the unreadable record never reached the view.
  EXPECT_EQ(view->calls, (std::vector<std::string>{"show 200", "icon on", "icon off", "icon off", "close"}));
  EXPECT_EQ(Count(Lines(), "原生ICON加载失败"), 1);

  g->SetActive(false);  // an inactive view is not "in the scene"
  receiver->IconSetActive("true");
  // Still five: an inactive view gets neither "icon on" nor "icon off".
  EXPECT_EQ(view->calls.size(), 5u);
}

TEST_F(Bridge, AbMaskHidesTheMaskView) {
  GameObject* holder = MakeObject("MaskHolder");
  GameObject* mask = MakeObject("Mask", holder);
  auto* m = holder->AddComponent<JADMask>();
  // Must be assigned before the first frames, where the component's start uses it.
  m->view = mask;
  Frames();  // its start hides the mask
  EXPECT_FALSE(mask->activeSelf());
  // Shown again by hand, so that the hidden state checked below can only come from abMask. The
  // message text plays no part in it.
  mask->SetActive(true);
  receiver->abMask("anything");
  EXPECT_FALSE(mask->activeSelf());
}

// Records the two calls a consent screen can get. Unlike FakeIconView it does not register itself,
// so the test can first try the messages with no screen present.
struct Screen : Behaviour, PrivacyScreen {
  VELMO_CLASS(Screen)
 public:
  std::vector<std::string> calls;
  void openGame() override { calls.push_back("openGame"); }
  void showPPScene() override { calls.push_back("showPPScene"); }
};

TEST_F(Bridge, ShowPrivacyJumpsOrAsksTheConsentScreen) {
  int opened = 0;
  // OpenGame is static and this lambda refers to a local counter, so it has to be emptied before
  // the test returns.
  ClientIdeMessage::OpenGame = [&] { ++opened; };
  receiver->callSHowPP("jump");  // no consent screen: the app's scene list opens the game
  EXPECT_EQ(opened, 1);
  // With no screen to show, the message is only logged, and the game is not opened in its place.
  receiver->callSHowPP("show");
  EXPECT_EQ(Count(Lines(), "no JPrivacyPolicy"), 1);

  GameObject* g = MakeObject("Consent");
  auto* s = g->AddComponent<Screen>();
  HostViews::Privacy().Register(s, s);
  // Once a screen is registered, "jump" goes to it and OpenGame is passed over, which is why
  // opened stays at 1.
  receiver->callSHowPP("jump");
  // The comparison is exact: "Jump" with a capital is not a jump and brings up the consent screen.
  receiver->callSHowPP("Jump");
  EXPECT_EQ(s->calls, (std::vector<std::string>{"openGame", "showPPScene"}));
  EXPECT_EQ(opened, 1);
  ClientIdeMessage::OpenGame = nullptr;
}

}  // namespace
}  // namespace velmo::test
