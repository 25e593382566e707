// The hub's main screen as a player meets it with the real scene: the stamina and coins on show and the
// stamina offer one tap away, the hub level, the chef looks, and the ad views a channel switches.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "host/DesktopHost.h"
#include "host/HostPolicyPage.h"
#include "host/HostToast.h"
#include "hub/BrawnManager.h"
#include "hub/panels/BrawnPanel.h"
#include "hub/panels/UIManager.h"
#include "tests/support/Harness.h"
#include "tests/support/Pixels.h"

namespace velmo::test {
namespace {

// The trailing slash lets child names be appended as they are. kSkins has none because the panel
// object itself is looked up too.
constexpr const char* kForm = "Canvas/MainPanel/Content/Form/";
constexpr const char* kSkins = "Canvas/MainPanel/Content/SkinPanel";

// Only showAdIcon varies; the other switches stay fixed so that two runs differ in that one thing.
// The first piece is wrapped in std::string because two string literals cannot be joined with +.
std::string Channel(bool adIcon) {
  return std::string(R"({"channelName":"test","platform":"Pc","ysclBtn":true,"showExit":true,"showAdIcon":)") +
         (adIcon ? "true" : "false") + R"(,"safeSize":0,"entrance":"true_true"})";
}

// The harness sits in an optional so that one test can open the hub several times with different
// channels: emplace in Open destroys the last harness before it builds the next. Nothing exists
// until Open has run, so h() must not be used before it, and pointers taken from one run are dead
// after the next Open.
class HubScreenTest : public ::testing::Test {
 protected:
  // The hub's main screen with the desktop host answering `channel`, Init done.
  void Open(const std::string& channel, const std::string& lang = "en") {
    // The order matters: harness first, then the host's configuration, then the scene, so that the
    // scene's first requests are already answered with this channel.
    HarnessOptions o;
    o.lang = lang;
    h_.emplace(o);
    DesktopHostConfig cfg;
    cfg.channel = channel;
    // With the manual policy the test answers a video request itself, through HostSend.
    cfg.video = VideoPolicy::Manual;
    DesktopHost::Get().SetConfig(cfg);
    // ASSERT macros return without a value, so a helper that uses them has to be void.
    ASSERT_TRUE(h().Load("All_MainScene"));
    h().Frames(4);
  }
  Harness& h() { return *h_; }
  std::string TextAt(const std::string& path) {
    Text* t = h().ComponentAt<Text>(path);
    return t ? t->text() : "<none>";
  }
  // Both the name and the parameter must match; the same command with another parameter is not
  // counted.
  static int Count(const std::vector<SentCommand>& sent, const std::string& name, const std::string& param) {
    return static_cast<int>(std::count(sent.begin(), sent.end(), SentCommand{name, param}));
  }
  std::optional<Harness> h_;
};

TEST_F(HubScreenTest, TheBalancesShowWhatThePlayerHasAndTheStaminaOfferIsOneTapAway) {
  Open(Channel(false));
  const std::string bar = std::string(kForm) + "Balances/";
  EXPECT_EQ(TextAt(bar + "Brawns/Value"), "10") << "the first run's full stamina";
  EXPECT_EQ(TextAt(bar + "Coins/Value"), "0");
  // The coins go straight to the manager, past the screen, so the new figure shows that the label
  // follows the balance. It is read one frame later.
  BrawnManager::Instance().AddCoins(300);  // a promotion's reward
  h().Frames(1);
  EXPECT_EQ(TextAt(bar + "Coins/Value"), "300");

  // TakeSent empties the record, so the count below covers only what the tap causes and none of
  // the startup commands.
  h().TakeSent();
  // Tap returns the path of the object it hit. Comparing it with the path aimed at shows that the
  // button can be reached and that nothing lies over it.
  ASSERT_EQ(h().Tap(bar + "Brawns/PlusBtn"), bar + "Brawns/PlusBtn");
  // Live hands out a base panel, or null when none is registered; the cast keeps null as null, so
  // a single check covers both an absent panel and one of another type.
  auto* offer = dynamic_cast<BrawnPanel*>(UIManager::Instance().Live("BrawnPanel"));
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->state, BasePanel::PanelState::Shown);
  EXPECT_EQ(Count(h().TakeSent(), "ADShowNative", "101"), 1);
  h().Advance(1.2);  // the pop-in
  const std::string free = "Canvas/BrawnPanel/Content/Form/Card/FreeBtn";
  ASSERT_EQ(h().Tap(free), free);
  EXPECT_EQ(Count(h().TakeSent(), "TestADShowVideo", "Brawns"), 1);
  // The request is still open under the manual policy, and this message answers it as watched. The
  // ten brawns then bring the first run's 10 to 20.
  h().HostSend("callMsg", "watched");
  h().Frames(1);
  EXPECT_EQ(TextAt(bar + "Brawns/Value"), "20");
  // The offer is still fading here, so its pointer can be read; it must not be used once the
  // fade-out time below has passed.
  EXPECT_EQ(offer->state, BasePanel::PanelState::Hiding);
  auto toasts = SceneManager::Get().FindObjectsOfType<HostToast>();
  ASSERT_EQ(toasts.size(), 1u) << "the host shows the outcome in the window";
  EXPECT_EQ(toasts[0]->message, "Congratulations on successfully get 10 brawns!");

  // The pill itself opens the offer too.
  h().Advance(1.5);
  // The time just passed lets the first offer finish fading. Otherwise Live could find the old
  // panel and the check would prove nothing about this tap.
  ASSERT_EQ(h().Tap(bar + "Brawns"), bar + "Brawns");
  EXPECT_NE(UIManager::Instance().Live("BrawnPanel"), nullptr);
}

TEST_F(HubScreenTest, TheHubLevelBadgeAndTheChefLooksShowAndClose) {
  Open(Channel(false), "zh");
  // The last part is a name stem: adding "1" gives Balances/Level/Level1, so exactly one of the
  // three numbered objects is expected to be active.
  const std::string level = std::string(kForm) + "Balances/Level/Level";
  EXPECT_TRUE(h().Get(level + "1")->activeSelf()) << "hub level 1 shows its first object";
  EXPECT_FALSE(h().Get(level + "2")->activeSelf());
  EXPECT_FALSE(h().Get(level + "3")->activeSelf());

  // Get finds the panel although it is inactive, so the same pointer serves for the checks before
  // and after it opens.
  GameObject* skins = h().Get(kSkins);
  EXPECT_FALSE(skins->activeSelf());
  h().TakeSent();
  const std::string open = std::string(kForm) + "TopBar/SkinBtn";
  ASSERT_EQ(h().Tap(open), open);
  EXPECT_TRUE(skins->activeSelf());
  EXPECT_EQ(Count(h().TakeSent(), "ADShowNative", "101"), 1);
  const std::string card = std::string(kSkins) + "/Card/";
  EXPECT_EQ(TextAt(card + "Ribbon/Title"), "厨师装扮");
  EXPECT_TRUE(h().Get(card + "Skin1/UnlockedBtn")->activeSelf()) << "the look the chef wears";
  EXPECT_FALSE(h().Get(card + "Skin1/UnlockBtn")->activeSelf());
  // For each look not worn the two buttons are swapped compared with Skin1: the unlock button
  // shows and the unlocked one is hidden.
  for (const char* other : {"Skin2", "Skin3", "Skin4"}) {
    SCOPED_TRACE(other);
    EXPECT_TRUE(h().Get(card + other + "/UnlockBtn")->activeSelf());
    EXPECT_FALSE(h().Get(card + other + "/UnlockedBtn")->activeSelf());
    EXPECT_EQ(TextAt(card + other + "/UnlockBtn/Label"), "即将推出");
  }
  const std::string locked = card + "Skin3/UnlockBtn";
  ASSERT_EQ(h().Tap(locked), locked);
  EXPECT_TRUE(skins->activeSelf()) << "a look not to be had yet changes nothing";

  ASSERT_EQ(h().Tap(card + "CloseBtn"), card + "CloseBtn");
  EXPECT_FALSE(skins->activeSelf());
  // Opening sent 101 and closing sends 105. The record was emptied after the opening, so this
  // command can only come from the taps since then.
  EXPECT_EQ(Count(h().TakeSent(), "ADShowNative", "105"), 1);

  // The privacy button: the host's own policy page, in the run's language.
  const std::string privacy = std::string(kForm) + "TopBar/PrivacyBtn";
  ASSERT_EQ(h().Tap(privacy), privacy);
  const auto pages = SceneManager::Get().FindObjectsOfType<HostPolicyPage>();
  ASSERT_EQ(pages.size(), 1u);
  // rfind with start position 0 can match only at the very beginning, so a result of 0 means the
  // text starts with this heading, whatever follows it.
  EXPECT_EQ(pages[0]->go().Find("Page/Scroll/Text")->GetComponent<Text>()->text().rfind("Velmo 隐私政策", 0), 0u);
}

TEST_F(HubScreenTest, TheTitleSharesNoPixelWithTheTopRowOrTheEntrancesAtAnyInset) {
  // Without a font the title draws no pixels, and a check that it overlaps nothing would pass
  // without testing anything.
  if (!DrawingReady()) GTEST_SKIP() << "no font to render with";
  for (int inset : {0, 100, 150, 200}) {
    SCOPED_TRACE("safeSize " + std::to_string(inset));
    // Every top-bar button the channel can show, the more-games one nearest the title.
    Open(R"({"channelName":"test","platform":"Pc","moreGames":true,"ysclBtn":true,"entrance":"true_true","safeSize":)" +
         std::to_string(inset) + "}");
    h().Advance(1);  // past the pop-in
    GameObject* title = h().Get(std::string(kForm) + "Title");
    ASSERT_NE(title, nullptr);
    // The title comes first as the control: index 0 must be reached, which proves that it is drawn
    // at all, and every later index must not be. Areas and results keep this order, so one index
    // serves all three lists.
    const std::vector<std::string> parts = {"Title",
                                            "Balances/Level",
                                            "Balances/Level/Level1",
                                            "Balances/Brawns",
                                            "Balances/Brawns/Icon",
                                            "Balances/Brawns/PlusBtn",
                                            "Balances/Coins",
                                            "Balances/Coins/Icon",
                                            "TopBar/MoreBtn",
                                            "TopBar/PrivacyBtn",
                                            "TopBar/SkinBtn",
                                            "Entrances/BurgerEntrance",
                                            "Entrances/CafeEntrance"};
    std::vector<Rect> areas;
    for (const std::string& part : parts) {
      GameObject* g = h().Get(std::string(kForm) + part);
      ASSERT_NE(g, nullptr);
      // A hidden part would not show whether the title collides with it in play, so each must be
      // active before its rectangle counts.
      ASSERT_TRUE(g->activeInHierarchy()) << part;
      areas.push_back(ScreenRect(*g));
    }
    const std::vector<bool> reached = ShowsIn({title}, areas);
    EXPECT_TRUE(reached[0]) << "the title is on show";
    // Starts at 1 because index 0 is the title's own area.
    for (size_t i = 1; i < parts.size(); ++i) EXPECT_FALSE(reached[i]) << "the title reaches into " << parts[i];
  }
}

TEST_F(HubScreenTest, TheAdViewsFollowTheChannelAndTheHostsMessages) {
  struct Case {
    bool adIcon;
  };
  for (const Case& c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.adIcon ? "ad icons on" : "ad icons off");
    Open(Channel(c.adIcon));
    // Nothing has emptied the record since the harness was made, so this holds the commands the
    // hub sent while it started.
    const auto sent = h().TakeSent();
    EXPECT_EQ(Count(sent, "showIconNavtive", "0_100"), 1) << "the hub asks for its icon ad";
    const std::string icon = std::string(kForm) + "AdIcon";
    EXPECT_EQ(h().Get(icon)->activeSelf(), c.adIcon);
    if (c.adIcon) {
      // Only a change of angle is asked for, not a certain value, so the check does not depend on
      // the speed or width of the swing.
      const float before = h().Get(icon)->localEulerAngles().z;
      h().Advance(0.4);
      EXPECT_NE(h().Get(icon)->localEulerAngles().z, before) << "it rocks";
      ASSERT_EQ(h().Tap(icon), icon);
      EXPECT_EQ(Count(h().TakeSent(), "ADShowMoreExciting", ""), 1);
    }
    // The ad mask starts hidden; shown again by an ad it goes when the host says so.
    GameObject* mask = h().Get("AdMask/View");
    EXPECT_FALSE(mask->activeSelf());
    // The test switches the mask on itself, standing in for an ad. The host's message takes effect
    // at once, so no frame is run before the check.
    mask->SetActive(true);
    h().HostSend("abMask", "");
    EXPECT_FALSE(mask->activeSelf());
    // The harness ends with its case, so the mask pointer and the icon of one channel cannot reach
    // into the next.
    h_.reset();
  }
}

}  // namespace
}  // namespace velmo::test
