// The example bundle end to end, as the desktop host runs it: the bundle-loading scene asks for the
// configured paths, fills its bar, mounts the winter look and opens the first scene; the hub's main
// screen then wears it. Without the bundle the slot stays empty.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/AssetMounts.h"
#include "engine/Workers.h"
#include "engine/ui/Image.h"
#include "tests/support/Files.h"
#include "tests/support/Harness.h"

namespace velmo::test {
namespace {

TEST(BundleDemo, TheWinterBundleDressesTheHubsMainScreen) {
  TempDir dir("bundledemo");
  const std::string bundle = std::string(VELMO_BAKED_ASSETS) + "/../bundles/winter.bundle";
  ASSERT_TRUE(std::filesystem::exists(bundle)) << bundle;
  ASSERT_TRUE(WriteFile(dir / "host.json", R"({"assetBundles": [")" + bundle + R"("]})"));
  HarnessOptions o;
  o.hostConfig = dir / "host.json";
  Harness h(o);
  ASSERT_TRUE(h.Load("BundleLoading"));
  for (int i = 0; i < 600 && h.ActiveScene() != "Start"; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    h.Frames(1);
  }
  EXPECT_EQ(h.ActiveScene(), "Start");
  EXPECT_TRUE(h.Logged("AB包加载完成"));
  EXPECT_EQ(AssetMounts::Count(), 1u);
  ASSERT_TRUE(h.Load("All_MainScene"));
  EXPECT_NE(h.Find("Seasonal/Banner/Text"), nullptr);
  EXPECT_EQ(h.Field("Seasonal/Banner/Text", "Text.text").value_or(""), "Winter Fest");
}

TEST(BundleDemo, WithoutABundleTheSeasonalSlotIsEmpty) {
  Harness h;
  ASSERT_TRUE(h.Load("All_MainScene"));
  GameObject* slot = h.Get("Seasonal");
  ASSERT_NE(slot, nullptr);
  EXPECT_TRUE(slot->children().empty());
}

}  // namespace
}  // namespace velmo::test
