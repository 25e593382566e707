// The settings panel and its exit and logout confirmations as the channel configures them, seen by
// a player who taps their buttons and by the host that receives their commands.
#include <utility>

#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "hub/panels/ExitPanel.h"
#include "hub/panels/LogoutPanel.h"
#include "hub/panels/SettingPanel.h"
#include "tests/hub/ServiceTestSupport.h"
#include "tests/support/Pixels.h"

namespace velmo::test {
namespace {

// Boots the hub with a channel configuration, opens the settings panel and checks both what the
// player sees and which commands the host is sent. The panel asks the channel for its settings in
// its first frame and gets the answer a frame later, so results depend on how many frames run
// between opening, clicking and checking. TakeSent empties the command list, which lets a test
// count the commands of one step alone. A test that needs another configuration drops the harness
// before it boots again.
constexpr const char* kCard = "Canvas/SettingPanel/Content/Form/Card/";
constexpr const char* kExitCard = "Canvas/ExitPanel/Content/Form/Card/";
constexpr const char* kLogoutCard = "Canvas/LogoutPanel/Content/Form/Card/";

// Has no SetUp of its own: the configuration has to be in place before the panel asks for it, so
// each test calls Boot with the one it needs.
class SettingsTest : public HubServiceTest {
 protected:
  // Shows the settings panel and lets its channel answer arrive.
  SettingPanel* Open() {
    SettingPanel* p = UIManager::Instance().ShowPanel<SettingPanel>();
    // Leaves time for the question, the answer and the panel's update; a test about an unanswered
    // panel has to call ShowPanel itself.
    h().Frames(3);
    return p;
  }
  std::string Path(const char* card, const char* leaf) { return std::string(card) + leaf; }
};

struct MailCase {
  bool showMail;
  std::string lang;
  std::string expected;  // the e-mail line's text when shown
};

TEST_F(SettingsTest, EmailLineFollowsShowMailAndTheLanguage) {
  const MailCase cases[] = {
      {true, "en", "Email:help@velmo.test"},
      {true, "zh", "客服邮箱:help@velmo.test"},
      {false, "en", "Email:help@velmo.test"},
  };
  for (const MailCase& c : cases) {
    SCOPED_TRACE(c.lang + (c.showMail ? " shown" : " hidden"));
    Boot({.showExit = true, .showMail = c.showMail}, c.lang);
    Open();
    GameObject* line = h().Get(Path(kCard, "Email"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->activeSelf(), c.showMail);
    // Checked for the hidden line as well: the text is filled in whether or not the line shows.
    EXPECT_EQ(line->GetComponent<Text>()->text(), c.expected);
    h_.reset();
  }
}

TEST_F(SettingsTest, OpeningAsksForATestNativeAdAndClosingSendsHome) {
  Boot();
  UIManager::Instance().ShowPanel<SettingPanel>();
  // Read before a frame runs, so the ad request has to come from ShowPanel itself and not from the
  // channel's answer.
  auto sent = h().TakeSent();
  EXPECT_EQ(Count(sent, "TestADShowNative", "101"), 1);
  EXPECT_EQ(Count(sent, "ADShowNative", "101"), 0);
  h().Frames(3);
  h().TakeSent();
  ASSERT_TRUE(h().Click(Path(kCard, "CloseBtn")));
  EXPECT_EQ(Count(h().TakeSent(), "ADShowNative", "106"), 1);
  h().Advance(1);
  EXPECT_EQ(Panel<SettingPanel>(), nullptr);
}

TEST_F(SettingsTest, ExitWithoutTheGamesOwnScreenQuitsThroughTheHost) {
  Boot({.showExit = false});
  SettingPanel* p = Open();
  EXPECT_FALSE(p->exitbool);
  ASSERT_TRUE(h().Click(Path(kCard, "ExitBtn")));
  // Gives a confirmation time to turn up, so that finding none below means something.
  h().Frames(3);
  EXPECT_EQ(Count(h().TakeSent(), "ADShowQuit", ""), 1);
  EXPECT_EQ(Panel<ExitPanel>(), nullptr);
}

TEST_F(SettingsTest, ExitBeforeTheChannelAnswerQuitsThroughTheHost) {
  Boot({.showExit = true});
  UIManager::Instance().ShowPanel<SettingPanel>();
  h().Frames(1);  // Init asked; the answer comes with the next frame
  ASSERT_TRUE(h().Click(Path(kCard, "ExitBtn")));
  // The channel would allow the game's own screen, but an unanswered question counts as no, so the
  // player can still leave.
  EXPECT_EQ(Count(h().TakeSent(), "ADShowQuit", ""), 1);
  EXPECT_EQ(Panel<ExitPanel>(), nullptr);
}

TEST_F(SettingsTest, ExitWithTheGamesOwnScreenConfirmsOnTopOfTheSettings) {
  Boot({.showExit = true});
  SettingPanel* settings = Open();
  EXPECT_TRUE(settings->exitbool);
  h().TakeSent();
  ASSERT_TRUE(h().Click(Path(kCard, "ExitBtn")));
  ExitPanel* exit = Panel<ExitPanel>();
  ASSERT_NE(exit, nullptr);
  // It pops in only once the channel says so, and tells the ads facade first.
  EXPECT_NE(exit->state, BasePanel::PanelState::Shown);
  h().Frames(2);
  EXPECT_EQ(exit->state, BasePanel::PanelState::Shown);
  auto sent = h().TakeSent();
  EXPECT_EQ(Count(sent, "ADShowNative", "101"), 1);
  EXPECT_EQ(Count(sent, "ADShowQuit", ""), 0);
  GameObject* canvas = UIManager::Instance().canvas();
  EXPECT_EQ(canvas->GetChild(canvas->childCount() - 1), exit->gameObject());  // drawn on top

  // No closes only the confirmation, and without the home ad.
  ASSERT_TRUE(h().Click(Path(kExitCard, "NoBtn")));
  h().Advance(1);
  EXPECT_EQ(Panel<ExitPanel>(), nullptr);
  // The same object as before, so the settings panel stayed open instead of being built again.
  EXPECT_EQ(Panel<SettingPanel>(), settings);
  EXPECT_EQ(Count(h().TakeSent(), "ADShowNative", "106"), 0);

  // Yes quits through the host.
  ASSERT_TRUE(h().Click(Path(kCard, "ExitBtn")));
  h().Frames(3);
  h().TakeSent();
  ASSERT_TRUE(h().Click(Path(kExitCard, "YesBtn")));
  EXPECT_EQ(Count(h().TakeSent(), "ADShowQuit", ""), 1);
}

TEST_F(SettingsTest, LogoutButtonFollowsShowLogoutAndItsConfirmationLogsOut) {
  Boot({.showLogout = false});
  Open();
  EXPECT_FALSE(h().Get(Path(kCard, "LogoutBtn"))->activeSelf());
  h_.reset();

  Boot({.showLogout = true});
  Open();
  ASSERT_TRUE(h().Get(Path(kCard, "LogoutBtn"))->activeSelf());
  h().TakeSent();
  ASSERT_TRUE(h().Click(Path(kCard, "LogoutBtn")));
  EXPECT_EQ(Count(h().TakeSent(), "ADShowNative", "101"), 1);  // AdCom as it opens
  h().Frames(2);
  ASSERT_TRUE(h().Click(Path(kLogoutCard, "NoBtn")));
  // Differs from the exit confirmation, whose No sends no 106.
  EXPECT_EQ(Count(h().TakeSent(), "ADShowNative", "106"), 1);
  h().Advance(1);
  EXPECT_EQ(Panel<LogoutPanel>(), nullptr);
  ASSERT_TRUE(h().Click(Path(kCard, "LogoutBtn")));
  h().Frames(2);
  h().TakeSent();
  ASSERT_TRUE(h().Click(Path(kLogoutCard, "YesBtn")));
  EXPECT_EQ(Count(h().TakeSent(), "onLogout", ""), 1);
}

TEST_F(SettingsTest, TheExitAndLogoutCardsHideTheSettingsCloseButtonEntirely) {
  if (!DrawingReady()) GTEST_SKIP() << "no font to render with";
  Boot({.showExit = true, .showLogout = true});
  Open();
  h().Advance(1.5);  // the pop-ins are over
  GameObject* close = h().Get(Path(kCard, "CloseBtn"));
  // Measured once, while nothing covers the card. The check after it is the control: without it
  // the later negative checks would also pass if the button couldn't be detected at all.
  const Rect area = ScreenRect(*close);
  EXPECT_TRUE(ShowsIn({close}, area)) << "alone, the settings card shows its close button";
  for (const char* button : {"ExitBtn", "LogoutBtn"}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(h().Click(Path(kCard, button)));
    h().Advance(1.5);
    EXPECT_FALSE(ShowsIn({close}, area)) << "nothing of it peeks out behind the confirmation";
    // Hides both without tracking which button was pressed, so one of the two calls meets a panel
    // that isn't open.
    UIManager::Instance().HidePanel<ExitPanel>();
    UIManager::Instance().HidePanel<LogoutPanel>();
    h().Advance(1);
  }
}

TEST_F(SettingsTest, ALongSupportAddressShrinksToStayInItsRoomAboveTheButtons) {
  if (!DrawingReady()) GTEST_SKIP() << "no font to render with";
  // The parts are 8, 178 and 14 characters long, and there is no space in them to wrap at.
  const std::string longMail = "support." + std::string(178, 'x') + "@velmo.example";  // 200 characters
  for (const auto& [mail, shrinks] : {std::pair{std::string("help@velmo.test"), false}, std::pair{longMail, true}}) {
    SCOPED_TRACE(mail.size());
    Boot({.showExit = true, .showMail = true, .showLogout = true, .mail = mail});
    Open();
    h().Advance(1.5);
    GameObject* email = h().Get(Path(kCard, "Email"));
    // Below 40 counts as shrunk: the short address must keep its size and the long one must lose
    // some.
    EXPECT_EQ(email->GetComponent<Text>()->fontSize() < 40, shrinks);
    EXPECT_TRUE(ShowsIn({email}, ScreenRect(*email)));
    // Looks for the address inside each neighbour's rectangle, because text can spill past its own
    // box without that box growing.
    for (const char* other : {"TapToCarryBtn", "ExitBtn", "LogoutBtn", "CloseBtn", "Ribbon"})
      EXPECT_FALSE(ShowsIn({email}, ScreenRect(*h().Get(Path(kCard, other))))) << other;
    h_.reset();
  }
}

TEST_F(SettingsTest, AChannelAnswerAfterThePanelClosedChangesNothing) {
  Boot({.showExit = true, .showMail = true});
  UIManager::Instance().ShowPanel<SettingPanel>();
  h().Frames(1);  // asked
  UIManager::Instance().HidePanel<SettingPanel>();
  h().Advance(1);  // the answer arrives while the panel fades and after it is gone
  EXPECT_EQ(Panel<SettingPanel>(), nullptr);
  // The late answer meets a panel that is fading or gone, and handling it must not log an error.
  EXPECT_TRUE(h().LoggedErrors().empty());
}

}  // namespace
}  // namespace velmo::test
