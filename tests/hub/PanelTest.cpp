// The hub's panel manager and panel base, as callers and the player see them: one panel per class,
// pop-in and fade-out on their clocks, panels that outlive scenes, the safe-area inset, and late host
// answers or repeated hides that must leave the registry intact.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayout.h"
#include "host/ClientIdeMessage.h"
#include "host/DesktopHost.h"
#include "hub/panels/LoadPanel.h"
#include "hub/panels/LogoutPanel.h"
#include "hub/panels/MainPanel.h"
#include "hub/panels/SettingPanel.h"
#include "hub/panels/UIManager.h"
#include "tests/support/Harness.h"

namespace velmo::test {
namespace {

// The number is written as given, also when negative or far too large, so the tests can see how a
// value outside the range is handled.
std::string Channel(int safeSize) {
  return R"({"channelName":"test","platform":"Pc","showExit":true,"safeSize":)" + std::to_string(safeSize) + "}";
}

// Boot may run several times in one test if each round ends with TearDown. The test framework
// calls TearDown once more at the end, which does no harm: resetting an empty optional does
// nothing.
class PanelTest : public ::testing::Test {
 protected:
  void Boot(int safeSize = 0) {
    h_.emplace();
    DesktopHostConfig cfg;
    cfg.channel = Channel(safeSize);
    DesktopHost::Get().SetConfig(cfg);
    ASSERT_TRUE(h_->Load("Demo"));
    // The receiver of host answers is added only when none exists. It goes into the persistent
    // scene so that it survives a later scene load.
    if (!ClientIdeMessage::Instance) {
      GameObject* r = SceneManager::Get().persistentScene().AddRoot(std::make_unique<GameObject>("ClientIdeMessage"));
      r->AddComponent<ClientIdeMessage>();
    }
    h_->Frames(2);
    // Startup lines are dropped here so that LogCount sees only what the test itself causes.
    h_->TakeLog();
  }
  void TearDown() override {
    // The time scale is static and would carry over into the next test. Setting it back here also
    // covers a test that stops early at a failed ASSERT while time stands still.
    Time::setTimeScale(1);
    h_.reset();
  }
  Harness& h() { return *h_; }
  UIManager& ui() { return UIManager::Instance(); }
  // Counts lines equal to the whole text, not lines that contain it. LogSoFar leaves the log in
  // place, so the count can be asked for again, unlike after TakeLog.
  int LogCount(const std::string& line) {
    int n = 0;
    for (const auto& l : h().LogSoFar()) n += l == line;
    return n;
  }
  std::optional<Harness> h_;
};

TEST_F(PanelTest, ShowingAPanelTwiceMakesItOnceAndRestartsItsPopInFromTransparent) {
  Boot();
  SettingPanel* first = ui().ShowPanel<SettingPanel>();
  ASSERT_NE(first, nullptr);
  h().Advance(0.5);
  EXPECT_FLOAT_EQ(first->panelCanvasGroup->alpha(), 1);
  EXPECT_FLOAT_EQ(first->formTransForm->localScale().x, 1);
  EXPECT_TRUE(first->initDone);
  h().TakeLog();

  // No frame runs between this call and the alpha checks, so the panel must be set back to
  // transparent inside ShowPanel itself.
  SettingPanel* second = ui().ShowPanel<SettingPanel>();
  EXPECT_EQ(second, first);
  EXPECT_FLOAT_EQ(first->panelCanvasGroup->alpha(), 0);
  EXPECT_FLOAT_EQ(first->canvasGroup->alpha(), 0);
  const auto log = h().TakeLog();
  EXPECT_NE(std::find(log.begin(), log.end(), "显示"), log.end());
  // The registry returns one panel per name and could hide a second copy, so the canvas children
  // are counted instead.
  int copies = 0;
  for (auto& c : ui().canvas()->children()) copies += c->name == "SettingPanel";
  EXPECT_EQ(copies, 1);
}

TEST_F(PanelTest, ShowDuringAFadeOutReturnsTheFadingPanelAndAFreshOneFollowsWithItsOwnInit) {
  Boot();
  SettingPanel* p = ui().ShowPanel<SettingPanel>();
  h().Advance(0.5);
  // The handle turns false when the panel is destroyed, while the raw pointer p would dangle.
  // After the fade-out only the handle may be tested.
  Handle<SettingPanel> old(p);
  ui().HidePanel<SettingPanel>();
  EXPECT_EQ(p->state, BasePanel::PanelState::Hiding);
  h().Frames(3);
  // Showing the class again does not call off the fade: the same panel comes back, and it is still
  // destroyed when its time is up.
  EXPECT_EQ(ui().ShowPanel<SettingPanel>(), p) << "the fading panel is still the class's panel";
  h().Advance(0.6);
  EXPECT_FALSE(old) << "the fade-out ends in the panel's destruction";
  EXPECT_EQ(ui().Live("SettingPanel"), nullptr);
  EXPECT_EQ(LogCount("删除面板"), 1);

  SettingPanel* fresh = ui().ShowPanel<SettingPanel>();
  ASSERT_NE(fresh, nullptr);
  // Init runs with the frames, not inside ShowPanel, so the flag is still false here and true two
  // frames later.
  EXPECT_FALSE(fresh->initDone);
  h().Frames(2);
  EXPECT_TRUE(fresh->initDone) << "a new panel from the template runs Init again";
  EXPECT_TRUE(fresh->go().activeInHierarchy());
}

TEST_F(PanelTest, HidingAPanelAgainWhileItFadesDestroysItOnceAndLeavesTheOtherPanelsAlone) {
  Boot();
  // LoadPanel is the bystander: it must still be registered and active after everything done to
  // SettingPanel.
  ui().ShowPanel<LoadPanel>();
  SettingPanel* p = ui().ShowPanel<SettingPanel>();
  h().Advance(0.5);
  Handle<SettingPanel> old(p);
  ui().HidePanel<SettingPanel>();
  h().Frames(5);
  // The second hide comes five frames into the fade. A second clock started here would show up as
  // another deletion line or as a late removal.
  ui().HidePanel<SettingPanel>();
  h().Advance(0.6);
  EXPECT_FALSE(old);
  EXPECT_EQ(LogCount("删除面板"), 1);
  // A panel of the class made after the hide is not dropped by a late callback of the old one.
  SettingPanel* fresh = ui().ShowPanel<SettingPanel>();
  // Longer than the fade-out, so a callback left over from the old panel would have run by now and
  // removed the fresh one.
  h().Advance(1);
  EXPECT_EQ(ui().Live("SettingPanel"), fresh);
  ASSERT_NE(ui().Live("LoadPanel"), nullptr);
  EXPECT_TRUE(ui().Live("LoadPanel")->go().activeInHierarchy());
  // Hiding what is not there is ignored.
  ui().HidePanel("NoSuchPanel");
}

TEST_F(PanelTest, AHidingPanelLetsTapsThroughAtOnceAndTakesThemAgainWhenShown) {
  Boot();
  SettingPanel* p = ui().ShowPanel<SettingPanel>();
  h().Advance(0.5);
  const Rect r = ScreenRect(p->go());
  const Vec2 middle{r.x + r.w / 2, r.y + r.h / 2};
  // The object hit may be a label or button deep inside the panel, so the search climbs the
  // parents until it meets the panel. A null hit skips the loop and counts as outside.
  auto inPanel = [&](GameObject* hit) {
    for (GameObject* g = hit; g; g = g->parent())
      if (g == &p->go()) return true;
    return false;
  };
  ASSERT_TRUE(inPanel(EventSystem::HitTest(middle))) << "a shown panel takes the taps on it";
  ui().HidePanel<SettingPanel>();
  // Two frames are far less than the fade-out, so the panel is still active and a miss must come
  // from the hiding itself, not from its removal.
  h().Frames(2);
  ASSERT_TRUE(p->go().activeInHierarchy()) << "still fading";
  EXPECT_FALSE(inPanel(EventSystem::HitTest(middle))) << "the hiding panel still took the tap";
  h().Advance(1);
  SettingPanel* again = ui().ShowPanel<SettingPanel>();
  h().Advance(0.5);
  ASSERT_NE(again, nullptr);
  const Rect r2 = ScreenRect(again->go());
  EXPECT_NE(EventSystem::HitTest({r2.x + r2.w / 2, r2.y + r2.h / 2}), nullptr);
}

TEST_F(PanelTest, AShownPanelStaysPresentAndVisibleAfterASceneChange) {
  Boot();
  SettingPanel* p = ui().ShowPanel<SettingPanel>();
  h().Advance(0.5);
  Handle<SettingPanel> kept(p);
  // Loading the scene again replaces what belongs to it. The live handle shows that the panel
  // object survived, and the equal pointer that it was not made anew.
  ASSERT_TRUE(h().Load("Demo"));
  h().Frames(2);
  ASSERT_TRUE(kept);
  EXPECT_EQ(ui().Live("SettingPanel"), p);
  EXPECT_TRUE(p->go().activeInHierarchy());
  EXPECT_FLOAT_EQ(p->panelCanvasGroup->alpha(), 1);
}

TEST_F(PanelTest, UnderTimeScaleZeroAHidingPanelMovesAwayButWaitsToFadeAndBeDestroyed) {
  Boot();
  SettingPanel* p = ui().ShowPanel<SettingPanel>();
  h().Advance(0.5);
  Handle<SettingPanel> kept(p);
  // This separates the two clocks: with game time stopped, the move and shrink still finish on
  // real time, while the fade and the destruction wait. Hence scale 0 and y near -1100, but alpha
  // still 1.
  Time::setTimeScale(0);
  ui().HidePanel<SettingPanel>();
  h().Advance(1);
  ASSERT_TRUE(kept);
  EXPECT_FLOAT_EQ(p->formTransForm->localScale().x, 0);
  EXPECT_NEAR(p->formTransForm->localPosition().y, -1100, 0.5);
  EXPECT_FLOAT_EQ(p->panelCanvasGroup->alpha(), 1);
  EXPECT_TRUE(p->go().activeSelf());
  EXPECT_EQ(ui().Live("SettingPanel"), p);

  Time::setTimeScale(1);
  // The fade starts to count only once game time runs again, so the panel goes now and not during
  // the second spent at scale 0.
  h().Advance(0.6);
  EXPECT_FALSE(kept);
  EXPECT_EQ(ui().Live("SettingPanel"), nullptr);
}

TEST_F(PanelTest, ListedButtonsPopInAndGetOnePressAnimationOnlyWhenThePanelAsksForIt) {
  for (const bool open : {true, false}) {
    SCOPED_TRACE(open ? "OpenButtnAnime true" : "OpenButtnAnime false");
    Boot();
    // GetPanel makes the panel without showing it, which leaves room to set OpenButtnAnime before
    // the first activation reads it.
    LogoutPanel* p = ui().GetPanel<LogoutPanel>();
    ASSERT_NE(p, nullptr);
    ASSERT_FALSE(p->buttons.empty());
    p->OpenButtnAnime = open;
    GameObject* button = p->buttons.front().get();
    // Taken before the panel is shown, as the baseline for the false case, where the component
    // count must not change.
    const size_t before = button->GetComponents<Component>().size();
    ui().ShowPanel<LogoutPanel>();
    h().Frames(2);
    if (open) EXPECT_LT(button->localScale().x, 1) << "popping in from 0";
    else EXPECT_FLOAT_EQ(button->localScale().x, 1) << "keeps its template scale";
    h().Advance(p->fadeTime + 0.1);
    EXPECT_FLOAT_EQ(button->localScale().x, 1);
    int presses = 0;
    // Counts by class name and not just for presence, because a button whose template already
    // carries the animation must not get a second one.
    for (Component* c : button->GetComponents<Component>()) presses += c->ClassName() == "ButtonAnime";
    if (open) EXPECT_EQ(presses, 1) << "one press animation, also when the template had one";
    else EXPECT_EQ(button->GetComponents<Component>().size(), before) << "the base adds nothing";
    TearDown();
  }
}

TEST_F(PanelTest, TheSafeAreaAnswerInsetsTheFormAndZeroLeavesItFull) {
  // In landscape both sides move in: 40 gives offsetMin x 40 and offsetMax x -40. In portrait only
  // offsetMax y changes: 30 gives 30.
  struct Case {
    int safeSize;
    bool portrait;
    Vec2 min, max;
  };
  // The host's size is held to 0..200: below gives no inset, above the largest inset.
  for (const Case c :
       {Case{0, false, {0, 0}, {0, 0}}, Case{40, false, {40, 0}, {-40, 0}}, Case{30, true, {0, 0}, {0, 30}},
        Case{0, true, {0, 0}, {0, 0}}, Case{-300, false, {0, 0}, {0, 0}}, Case{5000, false, {200, 0}, {-200, 0}},
        Case{5000, true, {0, 0}, {0, 200}}}) {
    SCOPED_TRACE("safeSize " + std::to_string(c.safeSize) + (c.portrait ? " portrait" : " landscape"));
    Boot(c.safeSize);
    LoadPanel* p = ui().GetPanel<LoadPanel>();
    ASSERT_NE(p, nullptr);
    // Must be set before the frames below, because the channel's answer comes with them and is
    // applied according to the orientation.
    p->IsPortrait = c.portrait;
    EXPECT_FALSE(p->go().activeSelf()) << "GetPanel makes it hidden";
    h().Frames(2);
    EXPECT_FALSE(p->initDone) << "a hidden panel waits for its first activation";
    GameObject* form = p->formTransForm.get();
    EXPECT_EQ(form->offsetMin(), c.min);
    EXPECT_EQ(form->offsetMax(), c.max);
    const int used = std::clamp(c.safeSize, 0, 200);
    EXPECT_EQ(c.portrait ? p->hight : p->width, used);
    // Compares two truths: the warning must be logged exactly when clamping changed the number.
    // 5000 becomes 200 and is logged, 40 stays 40 and is not.
    EXPECT_EQ(h().Logged("safeSize " + std::to_string(c.safeSize) + " is outside 0..200"), used != c.safeSize);
    TearDown();
  }
}

TEST_F(PanelTest, TheHubsInsetMovesItsButtonsButLeavesItsBackgroundFullScreen) {
  for (int safeSize : {150, 5000, -300}) {
    SCOPED_TRACE("safeSize " + std::to_string(safeSize));
    Boot(safeSize);
    MainPanel* main = ui().ShowPanel<MainPanel>();
    ASSERT_NE(main, nullptr);
    h().Frames(3);
    const Rect bg = ScreenRect(*main->bg->gameObject());
    EXPECT_EQ(bg.x, 0);
    EXPECT_EQ(bg.w, 1920) << "the background is never squeezed";
    // For 150 the form starts at 150 and is 1920 - 300 = 1620 wide; 5000 is held to 200, giving
    // 1520; -300 becomes 0 and leaves the full 1920.
    const int inset = std::clamp(safeSize, 0, 200);
    const Rect form = ScreenRect(*main->formTransForm.get());
    EXPECT_EQ(form.x, inset);
    EXPECT_EQ(form.w, 1920 - 2 * inset);
    for (Button* b : {main->settingBtn.get(), main->playOneBtn.get(), main->playTwoBtn.get()}) {
      const Rect r = ScreenRect(*b->gameObject());
      EXPECT_GE(r.x, inset) << b->go().name;
      EXPECT_LE(r.x + r.w, 1920 - inset) << b->go().name;
    }
    TearDown();
  }
}

TEST_F(PanelTest, AChannelAnswerForAPanelThatIsGoneIsDroppedAndTheRegistryStaysIntact) {
  Boot(25);
  LoadPanel* load = ui().ShowPanel<LoadPanel>();
  h().Frames(2);
  SettingPanel* p = ui().ShowPanel<SettingPanel>();  // its safe-area request is answered next frame
  ASSERT_NE(p, nullptr);
  // Destroys the panel between its request and the answer. From here p is dangling, and the answer
  // of the next frames finds no panel.
  Runtime::DestroyImmediate(p->gameObject());
  h().Frames(2);
  EXPECT_EQ(ui().Live("SettingPanel"), nullptr);
  EXPECT_EQ(ui().Live("LoadPanel"), load);
  // LoadPanel had its answer before the destruction, so the value 25 shows that the dropped answer
  // disturbed neither its width nor its entry.
  EXPECT_EQ(load->width, 25);
  EXPECT_NE(ui().ShowPanel<SettingPanel>(), nullptr);
}

}  // namespace
}  // namespace velmo::test
