// The assist options as the player reaches them: the settings panel's assists button opens their
// own panel, each switch flips its stored setting and says so in the run's language.
#include <string>

#include <gtest/gtest.h>

#include "engine/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hub/Assists.h"
#include "hub/panels/AssistPanel.h"
#include "hub/panels/SettingPanel.h"
#include "hub/panels/UIManager.h"
#include "tests/support/Harness.h"

namespace velmo::test {
namespace {

// Walks one path per language: main scene, settings panel, assists panel, then back. Taps go
// through the harness by object path, and each result is read from the panel's label, the store or
// the Assists queries. The steps build on each other, so the ASSERT checks stop the test before a
// missing panel is dereferenced.
TEST(AssistPanelTest, TheSettingsOpenTheAssistsWhoseSwitchesAreOffByDefaultAndFlipTheirStoredSetting) {
  struct Case {
    const char* lang;
    const char* off;
    const char* on;
  };
  for (const Case& c :
       {Case{"en", "More patience: off", "More patience: on"}, Case{"zh", "更多耐心：关", "更多耐心：开"}}) {
    SCOPED_TRACE(c.lang);
    HarnessOptions o;
    o.lang = c.lang;
    Harness h(o);
    ASSERT_TRUE(h.Load("All_MainScene"));
    h.Frames(2);
    auto* settings = UIManager::Instance().ShowPanel<SettingPanel>();
    ASSERT_NE(settings, nullptr);
    h.Frames(30);
    ASSERT_NE(settings->assistsBtn.get(), nullptr);
    ASSERT_TRUE(h.Click(settings->assistsBtn->go().Path()));
    h.Frames(30);
    GameObject* shown = h.Find("Canvas/AssistPanel");
    ASSERT_NE(shown, nullptr);
    auto* panel = shown->GetComponent<AssistPanel>();
    ASSERT_NE(panel, nullptr);

    // The first pass ends with the time and wrong-taps switches still on, so in the second pass
    // this holds only if the new Harness starts without those settings.
    EXPECT_FALSE(Assists::AnyOn()) << "off by default";
    EXPECT_EQ(panel->patienceLabel->text(), c.off);
    ASSERT_TRUE(h.Click(panel->patienceBtn->go().Path()));
    EXPECT_EQ(h.store().GetInt(Assists::kMorePatienceKey), 1);
    EXPECT_EQ(panel->patienceLabel->text(), c.on);
    ASSERT_TRUE(h.Click(panel->timeBtn->go().Path()));
    ASSERT_TRUE(h.Click(panel->wrongTapsBtn->go().Path()));
    EXPECT_TRUE(Assists::MorePatience() && Assists::MoreTime() && Assists::NoWrongTaps());
    // A second tap must undo the first: the stored value goes 1 to 0 and the label returns to its
    // off text.
    ASSERT_TRUE(h.Click(panel->patienceBtn->go().Path()));
    EXPECT_EQ(h.store().GetInt(Assists::kMorePatienceKey), 0);
    EXPECT_EQ(panel->patienceLabel->text(), c.off);

    ASSERT_TRUE(h.Click(panel->closeBtn->go().Path()));
    h.Frames(60);
    // Looked up afresh by path, because the panel pointer must not be used once the panel has
    // closed.
    EXPECT_EQ(h.Find("Canvas/AssistPanel"), nullptr) << "closed, back to the settings";
    EXPECT_NE(h.Find("Canvas/SettingPanel"), nullptr);
  }
}

}  // namespace
}  // namespace velmo::test
