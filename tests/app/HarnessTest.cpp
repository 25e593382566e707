// The in-process harness on the demo scene: a tap on Play reaches the panel, the clip's end counts
// the click in the store, and every harness starts from an empty store, the same clock and the same
// random sequence, leaving nothing behind.
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/LocalClock.h"
#include "engine/Random.h"
#include "engine/Store.h"
#include "tests/support/Harness.h"

namespace velmo::test {
namespace {

TEST(HarnessTest, TappingPlayOnTheDemoCountsOneClickInTheStoreOnceThePulseEnds) {
  Harness h;
  ASSERT_TRUE(h.Load("Demo"));
  EXPECT_EQ(h.ActiveScene(), "Demo");
  EXPECT_FALSE(h.store().HasKey("demoClicks"));

  EXPECT_EQ(h.Tap("Canvas/PlayButton"), "Canvas/PlayButton");
  EXPECT_EQ(h.Field("Canvas/Panel", "DemoPanel.pulses"), nlohmann::json(1));
  EXPECT_FALSE(h.store().HasKey("demoClicks")) << "counted only when the clip reaches its end";

  h.Advance(1);
  EXPECT_EQ(h.store().GetInt("demoClicks"), 1);
  EXPECT_FALSE(h.store().Dirty()) << "Counted saves the store";

  std::string why;
  EXPECT_FALSE(h.Click("Canvas/LockedButton", &why));
  EXPECT_EQ(why, "is not interactable");
  EXPECT_FALSE(h.Logged("failed"));
}

TEST(HarnessTest, EachHarnessBootsAnEmptyStoreTheSameClockAndSeedAndRemovesItsFolder) {
  std::filesystem::path first;
  uint32_t draw = 0;
  {
    Harness h;
    first = h.dataDir();
    EXPECT_EQ(h.store().Path(), first / "store.db");
    h.store().SetInt("left", 1);
    ASSERT_TRUE(h.store().Save());
    EXPECT_EQ(LocalClock::NowText(), "2024-03-15 10:00:00");
    draw = Random::Next();
    h.Frames(60);
    EXPECT_EQ(LocalClock::NowText(), "2024-03-15 10:00:01") << "the clock moves with frame time";
  }
  EXPECT_FALSE(std::filesystem::exists(first));
  EXPECT_FALSE(LocalClock::IsSet());

  Harness h;
  EXPECT_NE(h.dataDir(), first);
  EXPECT_FALSE(h.store().HasKey("left"));
  EXPECT_EQ(LocalClock::NowText(), "2024-03-15 10:00:00");
  EXPECT_EQ(Random::Next(), draw);
}

}  // namespace
}  // namespace velmo::test
