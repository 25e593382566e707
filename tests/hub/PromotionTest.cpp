// The hub's promotion events as the host starts them: the tap panel and the lucky-bag rain, their
// videos and prizes, and the desktop host starting an event from its configuration or a key.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "host/ClientIdeMessage.h"
#include "host/ClientIdeSystem.h"
#include "host/DesktopHost.h"
#include "hub/BrawnManager.h"
#include "hub/JOperateFunction.h"
#include "hub/PromotionReward.h"
#include "hub/RainAnime.h"
#include "hub/panels/FDPanel.h"
#include "hub/panels/FDYPanel.h"
#include "hub/panels/UIManager.h"
#include "tests/support/Files.h"
#include "tests/support/Harness.h"

namespace velmo::test {
namespace {

// Full scene paths of the panels as they hang under the canvas. They resolve only while the panel
// exists, because a promotion panel is destroyed after its fade-out.
constexpr const char* kFDPanel = "Canvas/FDPanel";
constexpr const char* kOpenBtn = "Canvas/FDPanel/Content/Form/Card/OpenBtn";
constexpr const char* kRainOpenBtn = "Canvas/FDYPanel/Content/Form/OpenForm/Card/OpenBtn";

// A hub scene as the host meets it: the receiver of its answers and the event starter.
class PromotionTest : public ::testing::Test {
 protected:
  // The harness is built in the constructor, not in SetUp, so that a derived fixture can pass its
  // options before the scene loads.
  explicit PromotionTest(HarnessOptions o = {}) : h_(std::move(o)) {}
  void SetUp() override {
    ASSERT_TRUE(h_.Load("Demo"));
    // The hub hangs in the persistent scene. Under it sit the receiver of host answers and the
    // starter, whose children are the running event objects; tests read the starter's childCount
    // to see whether an event is left over.
    GameObject* hub = SceneManager::Get().persistentScene().AddRoot(std::make_unique<GameObject>("Hub"));
    hub->AddChild(std::make_unique<GameObject>("ClientIdeMessage"))->AddComponent<ClientIdeMessage>();
    starter = Resources::Instantiate("Promotion/JOperateFunction", hub);
    ASSERT_NE(starter, nullptr);
    h_.Frames(2);
    // Commands and log lines of the startup are dropped so that each test counts only its own.
    h_.TakeSent();
    h_.TakeLog();
  }
  Harness& h() { return h_; }
  template <class T>
  T* Panel() {
    // Looks the panel up and never makes one: null means that none is registered. GetPanel would
    // create it and spoil a check for absence.
    return dynamic_cast<T*>(UIManager::Instance().Live(T::kClassName));
  }
  // Every command sent since the last call with this name.
  int SentCount(const std::vector<SentCommand>& sent, const std::string& name, const std::string& param) {
    // Takes the commands as an argument because TakeSent empties the record: a test that needs
    // several counts takes them once and asks repeatedly.
    return static_cast<int>(std::count(sent.begin(), sent.end(), SentCommand{name, param}));
  }
  // The falling buttons hang directly under the canvas, not under the rain panel, so they have to
  // be cleared separately from it. Those already marked for destruction can still be in the list
  // and are left out.
  std::vector<GameObject*> RainButtons() {
    std::vector<GameObject*> out;
    GameObject* canvas = UIManager::Instance().canvas();
    for (auto& c : canvas->children())
      if (c->name == "FDBtn" && !c->pendingDestroy()) out.push_back(c.get());
    return out;
  }
  // Both balances are read from the store and not from the manager, so the tests see what was
  // really written.
  int Coins() { return h_.store().GetInt("VelmoCoins"); }
  int Brawns() { return h_.store().GetInt("Brawns"); }

  GameObject* starter = nullptr;

 private:
  Harness h_;
};

TEST_F(PromotionTest, ThePanelTemplatesWireEveryPartThePanelsUse) {
  // GetPanel makes both panels without showing them, so the wiring is checked as the templates
  // deliver it.
  FDPanel* fd = UIManager::Instance().GetPanel<FDPanel>();
  FDYPanel* fdy = UIManager::Instance().GetPanel<FDYPanel>();
  ASSERT_NE(fd, nullptr);
  ASSERT_NE(fdy, nullptr);
  ASSERT_EQ(fd->FdTypeObj.size(), 4u) << "lucky bag, gift box, balloon, shake";
  for (auto& look : fd->FdTypeObj) {
    ASSERT_TRUE(look);
    EXPECT_NE(look->GetChild(0), nullptr) << look->name << " has the picture that pops in";
  }
  // Each part converts to true only when it is set, so one expression covers the whole panel.
  EXPECT_TRUE(fd->closeBtn && fd->openBtn && fd->fdBtnText && fd->fdContext && fd->fdSlider && fd->formTransForm);
  EXPECT_TRUE(fdy->closeBtn && fdy->openBtn && fdy->OpenForm && fdy->FDYForm && fdy->formTransForm);
  ASSERT_TRUE(fdy->fdItem);
  EXPECT_NE(fdy->fdItem->GetChild(0), nullptr);
  ASSERT_TRUE(fdy->rainAnime);
  // The rain component sits on the form itself, so activating the form is what sets it going. On
  // another object it would not wait for the open button.
  EXPECT_EQ(fdy->rainAnime->gameObject(), fdy->FDYForm.get()) << "the rain starts with its form";
  EXPECT_TRUE(fdy->rainAnime->timeText);
  EXPECT_FALSE(fdy->rainAnime->italicPostions.empty());
  EXPECT_FALSE(fdy->rainAnime->downPostions.empty());
  for (auto& pt : fdy->rainAnime->italicPostions) EXPECT_TRUE(pt);
  for (auto& pt : fdy->rainAnime->downPostions) EXPECT_TRUE(pt);
  EXPECT_NE(Resources::LoadTemplate(RainAnime::kButtonTemplate), nullptr);
  // The tags are what the other tests use to find a running event object: FDY for the rain, FD for
  // the tap panel.
  const auto* jof = starter->GetComponent<JOperateFunction>();
  EXPECT_EQ(jof->LBR.proto->tag, "FDY");
  EXPECT_EQ(jof->RP.proto->tag, "FD");
}

TEST_F(PromotionTest, TheHostsEventNameStartsItsPanelAndAnyOtherNameOrAnUnsetTemplateStartsNothing) {
  h().HostSend("callAcceptOperate", "Random props");
  h().Frames(1);
  EXPECT_TRUE(h().Logged("接收到类型Random props,请求显示"));
  EXPECT_TRUE(h().Logged("随机道具事件处理"));
  ASSERT_NE(Panel<FDPanel>(), nullptr);
  EXPECT_TRUE(h().Get(kFDPanel)->activeInHierarchy());
  EXPECT_NE(SceneManager::Get().FindWithTag("FD"), nullptr) << "the event object lives until the panel hides";
  EXPECT_EQ(Time::timeScale(), 0) << "game time stands still behind the panel";

  h().Get(kFDPanel)->GetComponent<FDPanel>()->closeBtn->Click();
  // The fade-out runs on game time, so closing must set the time scale back to 1, or the panel and
  // its event object would never go.
  h().Advance(1);
  EXPECT_EQ(Panel<FDPanel>(), nullptr);
  EXPECT_EQ(SceneManager::Get().FindWithTag("FD"), nullptr);
  EXPECT_EQ(Time::timeScale(), 1);

  h().HostSend("callAcceptOperate", "Lucky bag rain");
  h().Frames(1);
  EXPECT_TRUE(h().Logged("福袋雨事件处理"));
  ASSERT_NE(Panel<FDYPanel>(), nullptr);
  EXPECT_NE(SceneManager::Get().FindWithTag("FDY"), nullptr);

  // A name the game does not know, and a known one whose template is missing.
  UIManager::Instance().HidePanel<FDYPanel>();
  // The rain must be gone first. While it runs, the next events would be dropped for that reason,
  // and the unknown name and the unset template would go untested.
  h().Advance(1);
  h().HostSend("callAcceptOperate", "Golden egg");
  starter->GetComponent<JOperateFunction>()->RP = TemplateRef{};
  h().HostSend("callAcceptOperate", "Random props");
  h().Frames(2);
  EXPECT_TRUE(h().Logged("接收到类型Golden egg,请求显示"));
  EXPECT_EQ(Panel<FDPanel>(), nullptr);
  EXPECT_EQ(Panel<FDYPanel>(), nullptr);
  // Neither attempt may leave an event object behind, as one would block later promotions.
  EXPECT_EQ(starter->childCount(), 0u);
}

TEST_F(PromotionTest, OnePromotionAtATimeLaterEventsAreDroppedUntilTheFirstIsGone) {
  h().HostSend("callAcceptOperate", "Random props");
  h().Frames(1);
  ASSERT_NE(Panel<FDPanel>(), nullptr);
  h().TakeLog();
  h().HostSend("callAcceptOperate", "Random props");
  h().HostSend("callAcceptOperate", "Lucky bag rain");
  h().Frames(1);
  // Two lines for two events: a repeat of the running one is refused just like a different one.
  EXPECT_EQ(LinesWith(h().TakeLog(), "a promotion is already under way").size(), 2u);
  EXPECT_EQ(starter->childCount(), 1u) << "one event object";
  EXPECT_EQ(Panel<FDYPanel>(), nullptr);

  Panel<FDPanel>()->closeBtn->Click();
  h().HostSend("callAcceptOperate", "Lucky bag rain");  // still fading out: dropped too
  h().Advance(1);
  EXPECT_EQ(Panel<FDPanel>(), nullptr);
  EXPECT_EQ(Panel<FDYPanel>(), nullptr);
  EXPECT_EQ(starter->childCount(), 0u) << "no orphan event object";
  // The dropped event must not have stopped game time again, since no panel is left that could
  // restart it.
  EXPECT_EQ(Time::timeScale(), 1);

  h().HostSend("callAcceptOperate", "Lucky bag rain");  // once it is gone the next one starts
  h().Frames(1);
  EXPECT_NE(Panel<FDYPanel>(), nullptr);
}

TEST_F(PromotionTest, GameTimeRunsAgainOnlyWhenNoPromotionPanelShows) {
  // A tap panel's video answered late, while the next event's panel shows: the prize is paid and the
  // new panel keeps game time still.
  h().HostSend("callAcceptOperate", "Random props");
  h().Frames(1);
  // btnMax is read once, at the start of the loop, because the last tap hides the panel. No frame
  // runs between the taps, so the bar cannot drain and exactly btnMax taps fill it.
  for (int i = Panel<FDPanel>()->btnMax; i > 0; --i) ASSERT_TRUE(h().Click(kOpenBtn));
  // Lets the tap panel go while its video request stays unanswered, so that the answer below
  // really comes late.
  h().Advance(1);
  ASSERT_EQ(Panel<FDPanel>(), nullptr);
  h().HostSend("callAcceptOperate", "Lucky bag rain");
  h().Frames(1);
  ASSERT_NE(Panel<FDYPanel>(), nullptr);
  h().HostSend("callMsg", "watched");
  EXPECT_TRUE(h().Logged("获得道具"));
  EXPECT_EQ(Time::timeScale(), 0) << "the rain panel still shows";

  // Two panels stacked by a caller: closing one leaves game time still while the other shows.
  UIManager::Instance().ShowPanel<FDPanel>();
  UIManager::Instance().HidePanel<FDYPanel>();
  EXPECT_EQ(Time::timeScale(), 0);
  UIManager::Instance().HidePanel<FDPanel>();
  // Checked without a frame in between: a panel that is fading out no longer counts as showing, so
  // time restarts with the hide and not with the destruction.
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(PromotionTest, HugeHostTextsAreLoggedCutWithTheirSizeNoted) {
  const std::string huge(4u << 20, 'x');  // 4 MiB
  // With 199 one-byte letters the first two-byte character takes bytes 200 and 201. A cut at 200
  // bytes would split it, so only the 199 letters may stay.
  std::string hugeUtf8(199, 'a');         // then two-byte characters, so byte 200 falls inside one
  for (int i = 0; i < (1 << 20); ++i) hugeUtf8 += "\xC3\xA9";
  h().TakeLog();
  h().HostSend("callAcceptOperate", huge);  // an event name
  // Opens a video request with a callback, so that the failure message below has something to
  // answer.
  ClientIdeSystem::Control("ADShowVideo", "Random props", BoolCallback([](bool) {}));
  h().HostSend("callFail", huge);                                                       // a failure reason
  h().HostSend("callChannel", R"({"entrance":")" + huge.substr(0, 500'000) + R"("})");  // a flag that is no bool
  h().HostSend(huge, "x");                                                              // a handler nobody has
  ClientIdeSystem::Control("ADShowAlert", hugeUtf8);  // a command built from outside text
  const auto lines = h().TakeLog();
  ASSERT_FALSE(lines.empty());
  // The limit applies to whole lines, so it covers the prefix, the cut text and the size note
  // together.
  for (const std::string& l : lines) EXPECT_LE(l.size(), 1024u) << l.substr(0, 80);
  // Fixes the exact form of a cut: 200 bytes of text, an ellipsis, and the full size, here 4 x
  // 1048576 = 4194304.
  EXPECT_EQ(LinesWith(lines, "接收到类型" + std::string(200, 'x') + "… (4194304 bytes),请求显示").size(), 1u);
  EXPECT_EQ(LinesWith(lines, "err：").size(), 1u);
  EXPECT_EQ(LinesWith(lines, "转换为布尔值").size(), 1u);
  EXPECT_EQ(LinesWith(lines, "has no such handler").size(), 1u);
  EXPECT_EQ(LinesWith(lines, "(500000 bytes)").size(), 1u);
  // Three texts of 4 MiB were sent: the event name, the failure reason and the handler name. Each
  // must have its size noted at least once.
  EXPECT_GE(LinesWith(lines, "(4194304 bytes)").size(), 3u);
  // A cut never splits a character: the alert's line keeps whole two-byte characters only.
  const auto alert = LinesWith(lines, "desktop host alert: ");
  ASSERT_EQ(alert.size(), 1u);
  // The size note counts the whole text, 199 + 2 x 1048576 = 2097351 bytes, not the part that is
  // kept.
  EXPECT_NE(alert[0].find(std::string(199, 'a') + "… (" + std::to_string(hugeUtf8.size()) + " bytes)"),
            std::string::npos);
}

TEST_F(PromotionTest, BothPanelsDrawTheirTapsNeededFromThreeToSevenEachTimeTheyAreMade) {
  std::set<int> tapSeen, rainSeen;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    // A fixed seed for each round makes the draws repeatable, so the test gives the same result on
    // every run.
    h().Seed(seed);
    UIManager::Instance().ShowPanel<FDPanel>();
    UIManager::Instance().ShowPanel<FDYPanel>();
    // btnMax is drawn in Init, which runs with the first frame after the panel is shown; before
    // that the number would not be this round's.
    h().Frames(1);  // first activation: Init
    tapSeen.insert(Panel<FDPanel>()->btnMax);
    rainSeen.insert(Panel<FDYPanel>()->btnMax);
    UIManager::Instance().HidePanel<FDPanel>();
    UIManager::Instance().HidePanel<FDYPanel>();
    // Both panels must be destroyed before the next round. A panel still alive would be shown
    // again without a new Init, and so without a new draw.
    h().Advance(1);
    ASSERT_EQ(Panel<FDPanel>(), nullptr);
  }
  // Equality with the full set proves two things: no draw falls outside 3 to 7, and each of the
  // five values does turn up.
  EXPECT_EQ(tapSeen, (std::set<int>{3, 4, 5, 6, 7}));
  EXPECT_EQ(rainSeen, (std::set<int>{3, 4, 5, 6, 7}));
}

TEST_F(PromotionTest, TheTapBarDrainsATenthEveryTenthOfASecondOfRealTimeAndStopsAtEmpty) {
  h().HostSend("callAcceptOperate", "Random props");
  h().Frames(1);
  FDPanel* p = Panel<FDPanel>();
  ASSERT_NE(p, nullptr);
  // The draw could be as low as 3; the largest count is set so that the bar's fractions below are
  // known in advance.
  p->btnMax = 7;  // room for two taps without finishing
  Slider* bar = p->fdSlider.get();
  ASSERT_NE(bar, nullptr);

  // This counts as the first tap and the Click below as the second, which is why two vibrations
  // are expected at the end.
  EXPECT_EQ(h().Tap(kOpenBtn), kOpenBtn) << "the tap button is on top and reachable";
  ASSERT_TRUE(h().Click(kOpenBtn));
  // Two taps add 2. The margin allows for the little that may drain between them.
  EXPECT_GT(p->btnNum, 1.8f);
  EXPECT_NEAR(bar->value(), p->btnNum / 7.0f, 1e-4);

  const float before = p->btnNum;
  h().Advance(0.5);  // game time is stopped: the drain runs on real time
  EXPECT_EQ(Time::timeScale(), 0);
  // A tenth every tenth of a second takes about 0.5 in half a second. The tolerance of 0.11 allows
  // one drain step more or less at the edges of the interval.
  EXPECT_NEAR(p->btnNum, before - 0.5f, 0.11f);
  EXPECT_NEAR(bar->value(), p->btnNum / 7.0f, 1e-4);

  // Fewer than two taps are left and the drain takes one per second, so three seconds are more
  // than enough to reach 0 and would show a value that went on below it.
  h().Advance(3);
  EXPECT_EQ(p->btnNum, 0) << "never below empty";
  EXPECT_EQ(bar->value(), 0);
  const auto sent = h().TakeSent();
  EXPECT_EQ(SentCount(sent, "onVibrateShort", ""), 2) << "one short vibration per tap";
  EXPECT_EQ(SentCount(sent, "ADShowVideo", "Random props"), 0);
}

TEST_F(PromotionTest, AFullTapBarAsksForTheVideoHidesAtOnceAndAWatchedVideoPaysOnePrize) {
  h().HostSend("callAcceptOperate", "Random props");
  h().Frames(1);
  FDPanel* p = Panel<FDPanel>();
  ASSERT_NE(p, nullptr);
  const int needed = p->btnMax;
  // No frame runs between the taps, so nothing drains and the last one fills the bar exactly.
  for (int i = 0; i < needed; ++i) ASSERT_TRUE(h().Click(kOpenBtn));
  // The bar stays full for the fade-out although the count behind it is already back at 0.
  EXPECT_EQ(p->fdSlider->value(), 1);
  EXPECT_EQ(p->btnNum, 0);
  EXPECT_EQ(p->state, BasePanel::PanelState::Hiding);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(h().Logged("请求视频，需要制定类型 JOperate.LBR或JOperate.RP"));
  // Seven is the largest count a panel can need, so if a hiding panel still took taps, these would
  // be enough for a second request.
  for (int i = 0; i < 7; ++i) h().Click(kOpenBtn);  // a fast player goes on tapping during the fade-out
  EXPECT_EQ(p->btnNum, 0) << "a hiding panel takes no taps";
  auto sent = h().TakeSent();
  EXPECT_EQ(SentCount(sent, "ADShowVideo", "Random props"), 1) << "the promotion video carries no Test prefix";
  // Only the taps that counted vibrate; the seven made during the fade-out add none.
  EXPECT_EQ(SentCount(sent, "onVibrateShort", ""), needed);
  h().Advance(1);
  EXPECT_EQ(Panel<FDPanel>(), nullptr);
  EXPECT_EQ(SceneManager::Get().FindWithTag("FD"), nullptr);

  // The answer comes after the panel is gone; the prize does not need it.
  h().HostSend("callMsg", "watched");
  EXPECT_TRUE(h().Logged("获得道具"));
  EXPECT_GT(Coins() + Brawns(), 0);
  // Nothing is left unsaved, so the prize would survive the game closing right after this message.
  EXPECT_FALSE(h().store().Dirty()) << "the prize is saved when it is granted";
  EXPECT_EQ(Panel<FDPanel>(), nullptr) << "the prize does not make the panel again";
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(PromotionTest, EachPrizeIsOneOfSixEquallyLikelyOutcomesOfCoinsOrStaminaStoredAtOnce) {
  struct Expected {
    const char* line;
    int coins;
    int brawns;
  };
  // The position in the table must match the index GrantPromotionReward returns: even places pay
  // 100, 200 and 300 coins, odd places 1, 2 and 3 stamina.
  const Expected table[6] = {{"奖励100金币", 100, 0}, {"奖励1体力", 0, 1},     {"奖励200金币", 200, 0},
                             {"奖励2体力", 0, 2},     {"奖励300金币", 300, 0}, {"奖励3体力", 0, 3}};
  int seen[6] = {};
  // 120 rounds give each outcome about 20 draws on average, so the bound of more than 8 leaves
  // room for chance and still catches an outcome that is rare or absent.
  for (int round = 0; round < 120; ++round) {
    // The balances add up over the rounds, so each prize is measured as the difference from here.
    // The other balance must differ by 0.
    const int coins = Coins(), brawns = Brawns();
    // Emptied each round, or a line from an earlier prize could satisfy the search.
    h().TakeLog();
    const int i = GrantPromotionReward();
    ASSERT_GE(i, 0);
    ASSERT_LT(i, 6);
    ++seen[i];
    const auto lines = h().TakeLog();
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(table[i].line) != std::string::npos; }),
              lines.end())
        << table[i].line;
    EXPECT_EQ(Coins() - coins, table[i].coins) << table[i].line;
    EXPECT_EQ(Brawns() - brawns, table[i].brawns) << table[i].line;
  }
  for (int i = 0; i < 6; ++i) EXPECT_GT(seen[i], 8) << "outcome " << i << " is drawn about a sixth of the time";
  EXPECT_FALSE(h().store().Dirty());
}

TEST_F(PromotionTest, AFailedOrSkippedVideoGrantsNothingAndThePanelsStayHidden) {
  for (const char* event : {"Random props", "Lucky bag rain"}) {
    SCOPED_TRACE(event);
    h().HostSend("callAcceptOperate", event);
    h().Frames(1);
    const bool rain = std::string(event) == "Lucky bag rain";
    if (rain) {
      FDYPanel* p = Panel<FDYPanel>();
      ASSERT_NE(p, nullptr);
      // The bags are tapped through the handler directly, without opening the rain, since only the
      // request and its failure matter here. Three taps then complete the set count.
      p->btnMax = 3;
      for (int i = 0; i < 3; ++i) p->FDBtnClick();
    } else {
      FDPanel* p = Panel<FDPanel>();
      ASSERT_NE(p, nullptr);
      const int needed = p->btnMax;
      for (int i = 0; i < needed; ++i) ASSERT_TRUE(h().Click(kOpenBtn));
    }
    EXPECT_EQ(SentCount(h().TakeSent(), "ADShowVideo", event), 1);
    // The panel is gone before the failure arrives, so the answer meets no panel, as it does after
    // a long video.
    h().Advance(1);
    h().HostSend("callFail", "skipped");
    h().Advance(1);
    EXPECT_FALSE(h().Logged("获得道具"));
    // Asks for the key and not the number: a stored 0 would also mean that something had been
    // written.
    EXPECT_FALSE(h().store().HasKey("VelmoCoins"));
    EXPECT_FALSE(h().store().HasKey("Brawns"));
    EXPECT_EQ(Panel<FDPanel>(), nullptr);
    EXPECT_EQ(Panel<FDYPanel>(), nullptr);
    EXPECT_EQ(Time::timeScale(), 1);
  }
}

TEST_F(PromotionTest, RainTapsUpToTheNeededCountAskForTheVideoClearTheRainAndAWatchedVideoPays) {
  h().HostSend("callAcceptOperate", "Lucky bag rain");
  h().Frames(1);
  FDYPanel* p = Panel<FDYPanel>();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->OpenForm->activeSelf());
  EXPECT_FALSE(p->FDYForm->activeSelf());
  EXPECT_TRUE(RainButtons().empty()) << "no rain before the open button";

  ASSERT_TRUE(h().Click(kRainOpenBtn));
  // 1.5 s hold at least three spawns 0.4 s apart, at 0.4, 0.8 and 1.2 s, and one full step of the
  // countdown.
  h().Advance(1.5);
  EXPECT_FALSE(p->OpenForm->activeSelf());
  ASSERT_TRUE(p->FDYForm->activeSelf());
  EXPECT_GE(RainButtons().size(), 3u) << "a button every 0.4 s of real time while game time stands still";
  EXPECT_EQ(p->rainAnime->time, 18) << "one second counted when the rain starts, one a second later";
  EXPECT_EQ(p->rainAnime->timeText->text(), "18");

  const int needed = p->btnMax;
  for (int i = 0; i < needed; ++i) {
    auto rain = RainButtons();
    // Taps can outrun the rain, which adds one button every 0.4 s. Waiting 0.5 s makes sure that
    // another has come.
    if (rain.empty()) {
      h().Advance(0.5);
      rain = RainButtons();
    }
    ASSERT_FALSE(rain.empty());
    ASSERT_TRUE(rain.front()->GetComponent<Button>()->Click());
    h().Frames(1);
    // The logged count starts at 1, so the first pass, with i = 0, must log 1.
    EXPECT_TRUE(h().Logged("福袋雨:" + std::to_string(i + 1)));
  }
  // Calls the handler directly because the buttons themselves are already cleared. Seven calls
  // would reach any count the panel can draw, so a second request would show.
  for (int i = 0; i < 7; ++i) p->FDBtnClick();  // a bag that was still falling, tapped during the fade-out
  EXPECT_EQ(SentCount(h().TakeSent(), "ADShowVideo", "Lucky bag rain"), 1) << "one request per event";
  EXPECT_TRUE(RainButtons().empty()) << "the rain is cleared with the request";
  EXPECT_EQ(p->state, BasePanel::PanelState::Hiding);

  h().Advance(1);
  EXPECT_EQ(Panel<FDYPanel>(), nullptr);
  EXPECT_EQ(SceneManager::Get().FindWithTag("FDY"), nullptr);
  // Checked again after the destruction, because the buttons belong to the canvas and would not go
  // with the panel by themselves.
  EXPECT_TRUE(RainButtons().empty()) << "no button outlives its panel";

  h().HostSend("callMsg", "watched");
  EXPECT_TRUE(h().Logged("获得道具"));
  EXPECT_GT(Coins() + Brawns(), 0);
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(PromotionTest, WhenTheCountdownEndsShortOfTheNeededTapsTheRainClosesWithoutARequest) {
  h().HostSend("callAcceptOperate", "Lucky bag rain");
  h().Frames(1);
  FDYPanel* p = Panel<FDYPanel>();
  ASSERT_NE(p, nullptr);
  // The largest count, so that the single tap below stays far short of it.
  p->btnMax = 7;
  ASSERT_TRUE(h().Click(kRainOpenBtn));
  h().Advance(2);
  ASSERT_FALSE(RainButtons().empty());
  ASSERT_TRUE(RainButtons().front()->GetComponent<Button>()->Click());
  // Together with the 2 s above this makes 21 s of real time, longer than the countdown, which
  // stands at 18 one second after the rain starts.
  h().Advance(19);
  EXPECT_TRUE(h().Logged("红包雨结束"));
  h().Advance(1);
  EXPECT_EQ(Panel<FDYPanel>(), nullptr);
  EXPECT_TRUE(RainButtons().empty());
  // The record was not emptied during this test, so the 0 covers the whole event from start to
  // end.
  EXPECT_EQ(SentCount(h().TakeSent(), "ADShowVideo", "Lucky bag rain"), 0);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(h().store().HasKey("VelmoCoins"));
  EXPECT_FALSE(h().store().HasKey("Brawns"));
}

TEST_F(PromotionTest, WithOneStartPointEveryRainButtonStartsThereDiagonallyOrStraightDown) {
  for (bool diagonal : {true, false}) {
    SCOPED_TRACE(diagonal ? "diagonal" : "vertical");
    h().HostSend("callAcceptOperate", "Lucky bag rain");
    h().Frames(1);
    FDYPanel* p = Panel<FDYPanel>();
    ASSERT_NE(p, nullptr);
    RainAnime* rain = p->rainAnime.get();
    // The flag chooses the list of start points: true takes italicPostions, false downPostions. It
    // has to be set before the open button starts the rain.
    rain->DownType = diagonal;
    auto& points = diagonal ? rain->italicPostions : rain->downPostions;
    // With a single point left the random choice has only one result, so every start position can
    // be predicted.
    points.resize(1);
    h().Advance(0.5);  // the pop-in scales the form; the point settles when it ends
    const Vec3 start = points[0]->position();
    ASSERT_TRUE(h().Click(kRainOpenBtn));
    h().Frames(1);
    // Handles and not raw pointers, because a button may be destroyed while the loop is still
    // collecting.
    std::vector<Handle<GameObject>> made;
    for (int i = 0; i < 5; ++i) {
      for (GameObject* b : RainButtons())
        if (std::none_of(made.begin(), made.end(), [b](auto& m) { return m.get() == b; })) {
          made.emplace_back(b);
          // A diagonal button may have moved sideways a little before it is first seen, hence the
          // 40. A vertical one never changes its x, so 0.01 is enough.
          EXPECT_NEAR(b->position().x, start.x, diagonal ? 40 : 0.01) << "starts at the one point";
        }
      // The same 0.4 s as between two spawns, so about one new button appears in each pass and
      // five passes give at least four.
      h().Advance(0.4);
    }
    EXPECT_GE(made.size(), 4u);
    for (auto& m : made)
      if (GameObject* b = m.get()) {
        if (diagonal) {
          EXPECT_LT(b->position().x, start.x - 1);
        } else {
          EXPECT_NEAR(b->position().x, start.x, 0.01);
        }
        EXPECT_LT(b->position().y, start.y);
      }
    // The rain must be gone before the second pass, or its event would be dropped as one already
    // under way.
    UIManager::Instance().HidePanel<FDYPanel>();
    h().Advance(1);
    ASSERT_EQ(Panel<FDYPanel>(), nullptr);
  }
}

TEST_F(PromotionTest, TheDesktopHostsKeysStartEachEventInTheSceneThatHasAStarter) {
  h().KeyDown(DesktopHost::kKeyRandomProps);
  h().Frames(2);
  EXPECT_NE(Panel<FDPanel>(), nullptr);
  UIManager::Instance().HidePanel<FDPanel>();
  // Waits out the fade, because the second key's event would be refused while the first promotion
  // still exists.
  h().Advance(1);

  h().KeyDown(DesktopHost::kKeyLuckyBagRain);
  h().Frames(2);
  EXPECT_NE(Panel<FDYPanel>(), nullptr);
  EXPECT_EQ(Panel<FDPanel>(), nullptr);
}

class PromotionConfigTest : public PromotionTest {
 protected:
  // Static because it is called to make the argument of the base constructor, before this object
  // exists.
  static HarnessOptions WithConfig() {
    // The directory is static so that it lives to the end of the program; a local one would be
    // gone before the harness reads the file.
    static TempDir dir{"promo-host"};
    const auto file = dir.path() / "host.json";
    WriteFile(file, R"({"operate": "Lucky bag rain"})");
    HarnessOptions o;
    o.hostConfig = file;
    return o;
  }
  PromotionConfigTest() : PromotionTest(WithConfig()) {}
};

TEST_F(PromotionConfigTest, TheConfiguredEventAnswersTheHubsOperationsRequest) {
  // Having the event in the configuration is not enough to start it: the scene is loaded and has
  // run its frames, and there is still no panel.
  EXPECT_EQ(Panel<FDYPanel>(), nullptr) << "nothing starts before the hub asks";
  // Sends the request the hub would make. The host answers it with the configured event within the
  // next frames.
  ClientIdeSystem::Control("onReqOperate", "2");
  h().Frames(2);
  EXPECT_NE(Panel<FDYPanel>(), nullptr);
}

}  // namespace
}  // namespace velmo::test
