// The ad facade and the small ad views: the command each moment sends, the language rules, exits
// through the host, day differences, insets and icon visibility.
#include <algorithm>
#include <functional>

#include "HostTestSupport.h"
#include "engine/Tween.h"
#include "host/AdBtnAnime.h"
#include "host/AdShow.h"
#include "host/AdShowIcon.h"
#include "host/AdShowNotBtnView.h"
#include "host/AdShowView.h"
#include "host/AdaptScreen.h"
#include "host/VideoScripts.h"

namespace velmo::test {
namespace {

using Ads = HostTest;

// Runs every row against one fixture. Take hands over the commands sent since the last Take, so
// anything a row sends beyond its list fails that row and cannot leak into the next.
TEST_F(Ads, EachMomentSendsItsCommand) {
  struct Case {
    const char* op;
    void (*call)();
    // The complete list in sending order. AdPause is the one row with two commands: the native ad
    // first, then the interstitial.
    std::vector<SentCommand> sent;
  };
  // Names are compared exactly, so the "Test" in front of some of them is part of what is checked.
  // Moving a moment in or out of test mode in AdShow means changing its row here.
  const Case cases[] = {
      {"AdCom", AdShow::AdCom, {{"ADShowNative", "101"}}},
      {"AdPause", AdShow::AdPause, {{"ADShowNative", "101"}, {"TestADInterstitial", ""}}},
      {"AdLoad", AdShow::AdLoad, {{"ADShowNative", "102"}}},
      {"AdLoadEnd", AdShow::AdLoadEnd, {{"ADShowNative", "144"}}},
      {"AdWin", AdShow::AdWin, {{"TestADShowNative", "103"}}},
      {"AdLost", AdShow::AdLost, {{"TestADShowNative", "104"}}},
      {"AdLevelChoose", AdShow::AdLevelChoose, {{"ADShowNative", "105"}}},
      {"AdHome", AdShow::AdHome, {{"ADShowNative", "106"}}},
      {"AdOther", AdShow::AdOther, {{"ADShowNative", "107"}}},
      {"AdInGame", AdShow::AdInGame, {{"ADShowNative", "108"}}},
      {"AdInGamePause", AdShow::AdInGamePause, {{"ADShowNative", "109"}}},
      {"AdStartToGame", AdShow::AdStartToGame, {{"ADShowNative", "110"}}},
      {"AdQuit", AdShow::AdQuit, {{"ADShowQuit", ""}}},
      {"AdLogout", AdShow::AdLogout, {{"onLogout", ""}}},
      {"AdYscl", AdShow::AdYscl, {{"YinSiZhengCe", ""}}},
      {"AdMore", AdShow::AdMore, {{"ADShowMoreExciting", ""}}},
      {"AdSideBar", AdShow::AdSideBar, {{"onShowSideCardView", ""}}},
      {"AdVibLong", AdShow::AdVibLong, {{"onVibrateLong", ""}}},
      {"AdvibShort", AdShow::AdvibShort, {{"onVibrateShort", ""}}},
  };
  for (const Case& c : cases) {
    c.call();
    EXPECT_EQ(host.Take(), c.sent) << c.op;
    // Action holds the callback of a waiting video request. None of these moments is a video, so a
    // later video answer must find nothing to call.
    EXPECT_FALSE(receiver->Action) << c.op << " records no callback";
  }
}

// The first pair of calls runs in the fixture's starting language, where the second argument is
// used. The pair after the switch must use the first.
TEST_F(Ads, AlertAndTranslationFollowTheCurrentLanguage) {
  AdShow::AdAlert("解锁成功", "Unlocked");
  EXPECT_EQ(AdShow::AdFanYi("中", "en"), "en");
  // The language is read at each call, so the change counts at once, with no reload of the facade.
  LanguageManager::mLanguage = Language::Chinese;
  AdShow::AdAlert("解锁成功", "Unlocked");
  EXPECT_EQ(AdShow::AdFanYi("中", "en"), "中");
  EXPECT_EQ(host.Take(), (std::vector<SentCommand>{{"ADShowAlert", "Unlocked"}, {"ADShowAlert", "解锁成功"}}));
}

// The exit takes two steps: ask for the channel info, then decide on the answer. With showExit
// true the game's own action runs, if there is one, and nothing is sent. Otherwise ADShowQuit goes
// out and the action is left alone.
TEST_F(Ads, QuitFromExitsThroughTheHostUnlessTheGameHasItsOwnExit) {
  int ran = 0;
  struct Case {
    const char* answer;
    bool withAction;
    int ran;
    bool quits;
  };
  // The last row answers "{}": a missing showExit counts as false, so the host's exit is used.
  for (const Case& c : {Case{R"({"showExit":true})", false, 0, false}, Case{R"({"showExit":true})", true, 1, false},
                        Case{R"({"showExit":false})", true, 0, true}, Case{"{}", false, 0, true}}) {
    ran = 0;
    // The lambda is wrapped in std::function because a capturing lambda and nullptr have no common
    // type for the conditional. The nullptr side becomes an empty function, which AdQuitFrom must
    // accept without calling it.
    AdShow::AdQuitFrom(c.withAction ? std::function<void()>([&] { ++ran; }) : nullptr);
    // Before the answer only the question has gone out. Quitting here would be too early, as the
    // channel may leave the exit to the game.
    EXPECT_EQ(host.Take(), (std::vector<SentCommand>{{"onChannelInfo", ""}}));
    receiver->callChannel(c.answer);
    EXPECT_EQ(ran, c.ran) << c.answer;
    const std::vector<SentCommand> quit = {{"ADShowQuit", ""}};
    EXPECT_EQ(host.Take(), c.quits ? quit : std::vector<SentCommand>{}) << c.answer;
  }
}

// The name must match as a whole: "oppo_rpk" begins with "oppo" and still does not run the action.
TEST_F(Ads, IsOppoRunsOnlyForOppo) {
  int ran = 0;
  for (const char* ch : {"vivo", "oppo_rpk", "oppo"}) {
    AdShow::AdIsOppo([&] { ++ran; });
    // Drops the lines logged by the request, so the check below sees only what the answer logs.
    Lines();
    receiver->callChannel(std::string(R"({"channelName":")") + ch + "\"}");
    // The channel name is logged for each answer, also for those that do not run the action.
    EXPECT_EQ(Lines(), std::vector<std::string>{ch});
  }
  EXPECT_EQ(ran, 1);
}

// The time of day is ignored on both sides: two minutes across midnight make 1 day, and 14 hours
// within one date make 0. Swapping start and end turns the sign.
TEST_F(Ads, DayDiffCountsCalendarDays) {
  struct Case {
    DateTime start, end;
    int days;
  };
  // From noon on 28 February to midnight on 1 March 2024 is only 36 hours, yet 2 calendar days,
  // since the 29th lies between. The last row crosses 1970, where a day number rounded toward zero
  // would put both times on day 0 and give 0 instead of 1.
  const Case cases[] = {
      {{2024, 1, 1, 23, 59, 0}, {2024, 1, 2, 0, 1, 0}, 1},
      {{2024, 1, 2, 0, 1, 0}, {2024, 1, 1, 23, 59, 0}, -1},
      {{2024, 3, 5, 8, 0, 0}, {2024, 3, 5, 22, 0, 0}, 0},
      {{2024, 2, 28, 12, 0, 0}, {2024, 3, 1, 0, 0, 0}, 2},  // leap year
      {{1969, 12, 31, 23, 0, 0}, {1970, 1, 1, 1, 0, 0}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(AdShow::AdDayDiff(c.start, c.end), c.days) << c.start.Text();
  Lines();
  AdShow::AdDayDiff({2024, 1, 1, 23, 59, 0}, {2024, 1, 2, 0, 1, 0});
  // The log line names the end before the start, the reverse of the argument order.
  EXPECT_EQ(Lines(), std::vector<std::string>{"2024-01-02 00:01:00-2024-01-01 23:59:00=1"});
}

// In landscape the size is taken from both sides: 60 gives a left offset of 60 and a right offset
// of -60. Out-of-range sizes are clamped first, so -300 acts as 0 and 5000 as 200.
TEST_F(Ads, AdaptScreenInsetsTheFormBySafeSize) {
  struct Case {
    bool portrait;
    int s;
    Vec2 min, max;
  };
  // The host's size is held to 0..200 before it is applied.
  for (const Case& c :
       {Case{true, 0, {0, 0}, {0, 0}}, Case{false, 0, {0, 0}, {0, 0}}, Case{true, 60, {0, 0}, {0, 60}},
        Case{false, 60, {60, 0}, {-60, 0}}, Case{false, -300, {0, 0}, {0, 0}}, Case{true, 5000, {0, 0}, {0, 200}}}) {
    GameObject* canvas = MakeObject("Canvas");
    canvas->rect().sizeDelta = {1920, 1080};
    GameObject* form = MakeObject("Form", canvas);
    form->rect().anchorMin = {0, 0};
    form->rect().anchorMax = {1, 1};
    // Offsets other than zero to begin with, so the rows that expect zero prove that the script
    // writes them and does not merely leave them alone.
    form->setOffsetMin({7, 7});
    form->setOffsetMax({-7, -7});
    auto* a = canvas->AddComponent<AdaptScreen>();
    a->formTransForm = form;
    a->IsPortrait = c.portrait;
    // The component's fields must be set before this, because its start runs in these frames.
    Frames();  // its start asks
    EXPECT_EQ(host.Take(), (std::vector<SentCommand>{{"onChannelInfo", ""}}));
    receiver->callChannel("{\"safeSize\":" + std::to_string(c.s) + "}");
    EXPECT_EQ(form->offsetMin(), c.min) << c.portrait << " " << c.s;
    EXPECT_EQ(form->offsetMax(), c.max) << c.portrait << " " << c.s;
    // The field for the current orientation keeps the clamped size, not the number the host sent.
    EXPECT_EQ(c.portrait ? a->hight : a->width, std::clamp(c.s, 0, 200));
    EXPECT_EQ(c.portrait ? a->width : a->hight, 100) << "the other stays at its default";
    Runtime::DestroyImmediate(canvas);
  }
}

// The view asks for the channel info when it starts, so its buttons and text are assigned before
// the first frames.
TEST_F(Ads, AdShowViewShowsWhatTheChannelAllows) {
  GameObject* root = MakeObject("Settings");
  GameObject* policy = MakeObject("Policy", root);
  GameObject* more = MakeObject("More", root);
  GameObject* res = MakeObject("Logout", root);
  GameObject* mail = MakeObject("Mail", root);
  auto* text = mail->AddComponent<Text>();
  auto* v = root->AddComponent<AdShowView>();
  v->policyButton = policy;
  v->moreButton = more;
  v->resButton = res;
  v->emailText = text;
  Frames();
  LanguageManager::mLanguage = Language::Chinese;
  // Neighbouring flags differ, so a button wired to the flag next to its own is noticed. The
  // address is written to the text although showMail hides its object.
  receiver->callChannel(R"({"ysclBtn":true,"moreGames":false,"showLogout":true,"showMail":false,"mail":"x@y"})");
  EXPECT_TRUE(policy->activeSelf());
  EXPECT_FALSE(more->activeSelf());
  EXPECT_TRUE(res->activeSelf());
  EXPECT_FALSE(mail->activeSelf());
  EXPECT_EQ(text->text(), "客服邮箱:x@y");
  // Drops the view's channel request, leaving only what the clicks send.
  host.Take();
  v->OnClickPolicyButton();
  v->OnClickMoreButton();
  EXPECT_EQ(host.Take(), (std::vector<SentCommand>{{"YinSiZhengCe", ""}, {"ADShowMoreExciting", ""}}));
}

// Each answer serves the oldest waiting request, so the three answers below belong to A, B and the
// twin, in the order the components were added.
TEST_F(Ads, AdIconsHiddenOnceAreNotShownByLaterAnswers) {
  GameObject* a = MakeObject("IconA");
  GameObject* b = MakeObject("IconB");
  a->AddComponent<AdShowIcon>();
  b->AddComponent<AdShowIcon>();
  GameObject* other = MakeObject("Twin");
  other->AddComponent<AdIconScripts>();
  Frames();
  EXPECT_EQ(receiver->ActionCh.size(), 3u);
  receiver->callChannel(R"({"showAdIcon":false})");  // A's request: every AdShowIcon hides
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_TRUE(other->activeSelf()) << "the twin class is separate";
  receiver->callChannel(R"({"showAdIcon":true})");  // B's request: no active AdShowIcon is left
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  receiver->callChannel(R"({"showAdIcon":false})");  // the twin's own request
  EXPECT_FALSE(other->activeSelf());
}

TEST_F(Ads, NotBtnViewAsksForTheIconAd) {
  MakeObject("V")->AddComponent<AdShowNotBtnView>();
  Frames();
  EXPECT_EQ(host.Take(), (std::vector<SentCommand>{{"showIconNavtive", "0_100"}}));
}

// The angle runs from 0 to 20 degrees in 60 frames, about 0.33 a frame on average, so the
// tolerance of 0.6 forgives an error of one frame but not of several.
TEST_F(Ads, BtnAnimeRocksOnRealTime) {
  GameObject* g = MakeObject("Btn");
  g->AddComponent<AdBtnAnime>();
  Time::setTimeScale(0);  // paused game: real time goes on
  Frames(30);             // half of fadeTime
  EXPECT_NEAR(g->localEulerAngles().z, 10, 0.6);
  Frames(30);
  EXPECT_NEAR(g->localEulerAngles().z, 20, 0.6);
  Frames(30);  // yoyo: on the way back
  EXPECT_NEAR(g->localEulerAngles().z, 10, 0.6);
  EXPECT_TRUE(Tweens::IsTweening(g));
}

// A failed video costs the player nothing: the button stays and can be pressed again. An earned
// one shows the alert, calls setWinGame once and hides the button.
TEST_F(Ads, VideoSkipMarksTheLevelWonOnlyWhenEarned) {
  int won = 0;
  AdHooks::currentLevel = [] { return 12; };
  AdHooks::setWinGame = [&] { ++won; };
  GameObject* g = MakeObject("SkipLevel");
  auto* v = g->AddComponent<VideoScripts>();
  v->VideoSkip();
  EXPECT_EQ(host.Take(), (std::vector<SentCommand>{{"TestADShowVideo", "buy"}}));
  receiver->callFail("closed");
  EXPECT_EQ(host.Take(), (std::vector<SentCommand>{{"ADShowAlert", "Watch videos to earn rewards"}}));
  EXPECT_EQ(won, 0);
  EXPECT_TRUE(g->activeSelf());
  // The failure used up the first callback, so a new request is needed before a success can count.
  v->VideoSkip();
  host.Take();
  Lines();
  receiver->callMsg("ok");
  EXPECT_EQ(host.Take(), (std::vector<SentCommand>{{"ADShowAlert", " Unlocked for successfully"}}));
  // The level number comes from the currentLevel hook, here 12.
  EXPECT_EQ(Count(Lines(), "///////////////// 12"), 1);
  EXPECT_EQ(won, 1);
  EXPECT_FALSE(g->activeSelf());
}

TEST_F(Ads, ARuntimeResetForgetsTheHooksTheGameSet) {
  // A hook left from an earlier run would call into objects that are gone.
  AdHooks::currentLevel = [] { return 12; };
  AdHooks::setWinGame = [] {};
  AdHooks::gameplayMode = [] { return 1; };
  AdHooks::setVideoChampAvailable = [](bool) {};
  AdHooks::rewardInMainScene = [] {};
  AdHooks::rewardInGamePlay = [] {};
  // The hooks are static and outlive every scene object, so the reset itself has to empty them.
  Runtime::Get().Reset();
  // One check for each hook set above. A hook added to AdHooks needs its own pair of lines here,
  // or a reset that forgets it goes unnoticed.
  EXPECT_FALSE(AdHooks::currentLevel);
  EXPECT_FALSE(AdHooks::setWinGame);
  EXPECT_FALSE(AdHooks::gameplayMode);
  EXPECT_FALSE(AdHooks::setVideoChampAvailable);
  EXPECT_FALSE(AdHooks::rewardInMainScene);
  EXPECT_FALSE(AdHooks::rewardInGamePlay);
}

}  // namespace
}  // namespace velmo::test
