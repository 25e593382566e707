// The notice the player sees over the game while progress can't be saved: there from the first failed
// save, in the current language, gone once a save gets through.
#include <string>

#include <gtest/gtest.h>

#include "app/StoreNotice.h"
#include "engine/Store.h"
#include "engine/render/DrawList.h"
#include "tests/support/FaultVfs.h"
#include "tests/support/Harness.h"

namespace velmo::test {
namespace {

// Every text the frame draws, one after another.
std::string TextsOnScreen() {
  std::string all;
  for (const DrawItem& it : BuildDrawList().items) {
    if (it.kind != DrawItem::Kind::Text || !it.text) continue;
    for (const TextSpan& span : it.text->runs) all += span.text + "\n";
  }
  return all;
}

TEST(StoreNoticeTest, WhileSavesFailTheFrameSaysWhyAndTheNoticeGoesOnceASaveWorks) {
  for (const char* lang : {"en", "zh"}) {
    SCOPED_TRACE(lang);
    HarnessOptions options;
    options.lang = lang;
    FaultVfs vfs;  // before the store opens its file through it
    Harness h(options);
    ASSERT_TRUE(h.Load("Demo"));
    const std::string full = StoreNoticeText(StoreTrouble::DiskFull, LanguageManager::mLanguage);
    EXPECT_EQ(TextsOnScreen().find(full), std::string::npos);

    vfs.Fail(FaultVfs::Op::Write, "", SQLITE_FULL, -1);
    h.store().SetInt("coins", 5);
    EXPECT_TRUE(h.store().SaveInBackground()) << "not known to fail before the commit ran";
    h.Frames(1);
    EXPECT_FALSE(h.store().Save()) << "known to fail once the background commit failed";
    EXPECT_NE(TextsOnScreen().find(full), std::string::npos) << TextsOnScreen();

    vfs.Clear();
    h.Advance(Store::kRetryInterval + 0.1);  // the periodic retry gets through
    EXPECT_FALSE(h.store().Pending());
    EXPECT_EQ(TextsOnScreen().find(full), std::string::npos);
  }
}

}  // namespace
}  // namespace velmo::test
