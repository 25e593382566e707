// The burger menu as a player meets it: the level chooser scrolled by dragging and the wheel inside the
// menu's own range, rows out of view untouchable, and the ad views beside the main menu shown, hidden
// and inset as the channel says.
#include <string>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiLayout.h"
#include "host/DesktopHost.h"
#include "tests/burger/MenuTestSupport.h"

namespace velmo::burgertest {
namespace {

constexpr const char* kView = "Canvas/Menus/LevelChooserMenu/LevelsChooseHolder/AnimationHolder/ScrollView";
constexpr const char* kAds = "Canvas/Menus/MainMenu/AnimationHolder/AdHolder/";

class MenuReach : public MenuTest {
 protected:
  void OpenLevelChooser() {
    LoadMenu();
    GlobalVariables::numberOfWorldSelected = 1;
    GlobalVariables::GameplayMode = 1;
    ASSERT_TRUE(h().Call("Canvas", "MenuManager.StartModeOrLevelSelector"));
    h().Advance(0.6);
    ASSERT_TRUE(Open("Canvas/Menus/LevelChooserMenu"));
    scroll = h().ComponentAt<ScrollRect>(kView);
    ASSERT_NE(scroll, nullptr);
  }
  // A slow drag (no fling) from `from` by `dy` screen pixels.
  void Drag(Vec2 from, float dy) {
    h().PointerDown(from);
    h().Frames(1);
    for (int i = 1; i <= 6; ++i) {
      h().PointerMove({from.x, from.y + dy * static_cast<float>(i) / 6});
      h().Frames(1);
    }
    for (int i = 0; i < 20; ++i) h().Frames(1);  // held still: the speed dies down before the release
    h().PointerUp();
    h().Frames(1);
  }
  float Y() { return h().Get(kContent)->anchoredPosition().y; }
  void SetChannel(const std::string& json) {
    DesktopHostConfig cfg;
    cfg.channel = json;
    cfg.video = VideoPolicy::Manual;
    DesktopHost::Get().SetConfig(cfg);
  }
  ScrollRect* scroll = nullptr;
};

TEST_F(MenuReach, TheLevelChooserScrollsByDragAndWheelWithinTheRowsAndOnlyRowsInViewTakeTaps) {
  OpenLevelChooser();
  ASSERT_FLOAT_EQ(Y(), -1745) << "a fresh record starts with levels 1 to 5 at the top";
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  const Rect view = ScreenRect(*h().Get(kView));
  const Vec2 middle{view.x + view.w / 2, view.y + view.h / 2};

  Drag(middle, 200);
  EXPECT_FLOAT_EQ(Y(), -1745) << "nothing lies above the first row";

  // Up by two rows' worth, starting on level 1 itself: the list moves, the level does not open.
  const std::string level1 = std::string(kLevels) + "/Level1";
  const Vec2 onLevel1 = *h().Screen(level1);
  Drag(onLevel1, -588);
  EXPECT_NEAR(Y(), -1745 + 588, 1);
  EXPECT_EQ(h().ActiveScene(), "MainScene");
  EXPECT_FALSE(h().Logged("GamePlay"));

  // The wheel turned towards the player reads on down; then far past the end it stops at the last row.
  h().PointerMove(middle);
  h().Wheel(-2);
  h().Frames(1);
  EXPECT_NEAR(Y(), -1745 + 588 + 2 * scroll->scrollSensitivity, 1);
  h().Wheel(-200);
  h().Frames(1);
  EXPECT_FLOAT_EQ(Y(), 1489) << "levels 56 to 60 at the top: the arrows' own end";
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);

  // Level 1 is out of view now: a tap where it lies reaches something else, and opens nothing.
  const auto hit = h().Tap(level1);
  EXPECT_NE(hit.value_or(""), level1);
  h().Frames(2);
  EXPECT_EQ(h().ActiveScene(), "MainScene");

  // The arrows still step a row at a time from wherever the drag left the list.
  ASSERT_TRUE(h().Click("Canvas/Menus/LevelChooserMenu/LevelsChooseHolder/AnimationHolder/ButtonScrollUp"));
  EXPECT_FLOAT_EQ(Y(), 1489 - 294);
  h().Frames(5);
  EXPECT_FLOAT_EQ(Y(), 1489 - 294) << "an arrow's step is not undone by the view";
}

TEST_F(MenuReach, TheMenusAdViewsShowWhatTheChannelAllowsAndTheInsetMovesThemIn) {
  struct Case {
    bool on;
    int safe;
  };
  for (const Case& c : {Case{true, 60}, Case{false, 0}}) {
    SCOPED_TRACE(c.on ? "all on, inset 60" : "all off");
    const std::string flag = c.on ? "true" : "false";
    SetChannel(R"({"channelName":"test","platform":"Pc","mail":"help@velmo.test","moreGames":)" + flag +
               R"(,"ysclBtn":)" + flag + R"(,"showMail":)" + flag + R"(,"showAdIcon":)" + flag + R"(,"showLogout":)" +
               flag + R"(,"showExit":true,"safeSize":)" + std::to_string(c.safe) + "}");
    ClearSent();
    LoadMenu();
    h().Advance(1.5);  // the menu's opening animation settles
    TakeSent();
    EXPECT_TRUE(Sent("showIconNavtive", "0_100")) << "the menu asks for its icon ad";
    for (const char* b : {"PolicyButton", "MoreButton", "LogoutButton", "EmailText", "AdIcon"})
      EXPECT_EQ(h().Get(std::string(kAds) + b)->activeSelf(), c.on) << b;
    EXPECT_FALSE(h().Get("AdMask/View")->activeSelf());
    GameObject* holder = h().Get(std::string(kAds).substr(0, std::string(kAds).size() - 1));
    EXPECT_EQ(holder->offsetMin().x, static_cast<float>(c.safe));
    EXPECT_EQ(holder->offsetMax().x, -static_cast<float>(c.safe));
    EXPECT_NEAR(h().Screen(std::string(kAds) + "PolicyButton")->x, 240 + c.safe, 0.5) << "moved in from the edge";
    if (!c.on) continue;
    EXPECT_EQ(TextAt(std::string(kAds) + "EmailText"), "Email:help@velmo.test");
    ClearSent();
    // The policy last: the host's policy page then lies over the menu.
    for (const char* b : {"MoreButton", "LogoutButton", "AdIcon", "PolicyButton"}) {
      const std::string path = std::string(kAds) + b;
      ASSERT_EQ(h().Tap(path), path);
    }
    TakeSent();
    EXPECT_TRUE(Sent("YinSiZhengCe", ""));
    EXPECT_TRUE(Sent("onLogout", ""));
    int more = 0;
    for (const SentCommand& s : sent_) more += s.name == "ADShowMoreExciting";
    EXPECT_EQ(more, 2) << "the more-games button and the ad icon";
  }
}

}  // namespace
}  // namespace velmo::burgertest
