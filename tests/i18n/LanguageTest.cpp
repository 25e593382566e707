// The current language and the components that switch texts and pictures.
#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/TextMesh.h"
#include "i18n/LanguageComponents.h"
#include "i18n/LanguageManager.h"
#include "tests/support/RuntimeTest.h"

namespace velmo {
namespace {

// Checks how the language is chosen and how texts, text meshes and pictures follow it. The choice
// lives in static members of LanguageManager, so tests either set mLanguage directly or set
// languageOverride and add a manager, which takes the override over as it starts. A text picks its
// variant when it is enabled, and again on ChangLanguge or after a scene load, even while hidden.
// A picture changes only on the latter two. The replacement of whole Chinese words waits for the
// enabling.
class Language_ : public test::RuntimeTest {
 protected:
  // A text with the language component, not yet enabled (inactive object) so its fields can be set.
  static std::pair<GameObject*, LanguageTextComponent*> MakeText(const std::string& zh, const std::string& en) {
    GameObject* g = Root("Label", false);
    g->AddComponent<Text>();
    auto* c = g->AddComponent<LanguageTextComponent>();
    c->ChineseText = zh;
    c->EnglishText = en;
    return {g, c};
  }
};

TEST(LocaleRule, ChineseLocalesOnlyAndTheFirstSetVariableDecides) {
  struct Case {
    const char *all, *messages, *lang;
    Language want;
  };
  // The code zh has to stand alone or be followed by a separator such as the underscore: zh and
  // zh_HK pass, zhx does not. The first variable that is set and not empty decides by itself, so
  // LC_ALL of C gives English although LANG says zh_CN.
  const Case cases[] = {
      {nullptr, nullptr, "zh_CN.UTF-8", Language::Chinese},
      {nullptr, nullptr, "zh_TW.UTF-8", Language::Chinese},
      {nullptr, nullptr, "zh_HK", Language::Chinese},
      {nullptr, nullptr, "zh", Language::Chinese},
      {nullptr, nullptr, "ja_JP.UTF-8", Language::English},
      {nullptr, nullptr, "zu_ZA", Language::English},
      {nullptr, nullptr, "zhx", Language::English},
      {nullptr, nullptr, nullptr, Language::English},
      {"C", nullptr, "zh_CN", Language::English},      // LC_ALL wins
      {"", "zh_TW", "en_US", Language::Chinese},       // empty counts as unset
      {nullptr, "en_GB", "zh_CN", Language::English},  // LC_MESSAGES before LANG
  };
  for (const Case& c : cases)
    EXPECT_EQ(LanguageFromLocale(c.all, c.messages, c.lang), c.want)
        << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
  EXPECT_EQ(LanguageFromFlag("zh"), Language::Chinese);
  EXPECT_EQ(LanguageFromFlag("en"), Language::English);
  // An unknown flag gives no language at all rather than falling back to English, unlike an
  // unknown locale.
  EXPECT_EQ(LanguageFromFlag("fr"), std::nullopt);
}

TEST_F(Language_, TheFirstManagerDecidesOnceAndALaterOneDestroysItself) {
  EXPECT_EQ(LanguageManager::mLanguage, Language::English) << "English until a manager starts";
  // Has to be set before the component is added: the manager decides during AddComponent, as the
  // checks that follow run without a frame in between.
  LanguageManager::languageOverride = Language::Chinese;
  GameObject* first = Root("LanguageManager");
  first->AddComponent<LanguageManager>();
  EXPECT_TRUE(LanguageManager::isLoad);
  EXPECT_EQ(LanguageManager::mLanguage, Language::Chinese);

  LanguageManager::languageOverride = Language::English;
  GameObject* second = Root("LanguageManager2");
  second->AddComponent<LanguageManager>();
  // The later manager destroys itself; the frame lets the removal take effect before the search.
  Frame();
  EXPECT_EQ(SceneManager::Get().Find("LanguageManager2"), nullptr);
  EXPECT_NE(SceneManager::Get().Find("LanguageManager"), nullptr);
  EXPECT_EQ(LanguageManager::mLanguage, Language::Chinese) << "the language stays as first decided";
}

TEST_F(Language_, ARuntimeResetForgetsTheDecisionSoTheNextManagerDecidesAgain) {
  LanguageManager::languageOverride = Language::Chinese;
  Root("LanguageManager")->AddComponent<LanguageManager>();
  ASSERT_EQ(LanguageManager::mLanguage, Language::Chinese);

  Runtime::Get().Reset();
  EXPECT_FALSE(LanguageManager::isLoad);
  EXPECT_EQ(LanguageManager::mLanguage, Language::English);
  EXPECT_EQ(LanguageManager::languageOverride, std::nullopt) << "the flag belonged to the run that was reset";

  // Needed again, because the reset cleared the override.
  LanguageManager::languageOverride = Language::Chinese;
  Root("LanguageManager")->AddComponent<LanguageManager>();
  // A manager that took itself for a later one would be gone after this frame.
  Frame();
  EXPECT_NE(SceneManager::Get().Find("LanguageManager"), nullptr) << "the new manager is the first one again";
  EXPECT_EQ(LanguageManager::mLanguage, Language::Chinese);
}

TEST_F(Language_, TextsPickTheirVariantWithLineBreaks) {
  struct Case {
    Language lang;
    const char *zh, *en, *shown;
  };
  // In Chinese, certain whole words are exchanged for others, as 不 for 取消, while 不行 stays. In the
  // English cases a star or a written backslash-n becomes a line break; the doubled backslash in
  // these literals is one backslash in the text.
  const Case cases[] = {
      {Language::Chinese, "不", "Cancel", "取消"},
      {Language::Chinese, "不行", "No", "不行"},  // whole-text match only
      {Language::Chinese, "对", "OK", "确定"},
      {Language::Chinese, "加载", "Load", "加载中"},
      {Language::English, "不", "Play*Now", "Play\nNow"},
      {Language::English, "x", "Line\\nBreak", "Line\nBreak"},
      {Language::English, "x", "a\\n*b", "a\n\nb"},  // backslash-n, then the star
  };
  for (const Case& c : cases) {
    LanguageManager::mLanguage = c.lang;
    auto [g, comp] = MakeText(c.zh, c.en);
    g->SetActive(true);
    EXPECT_EQ(g->GetComponent<Text>()->text(), c.shown) << c.zh << " / " << c.en;
  }
}

TEST_F(Language_, ReplacementIsForGoodAndTheScanGoesOn) {
  LanguageManager::mLanguage = Language::Chinese;
  auto [g, comp] = MakeText("不", "Cancel");
  // Both arrays are paired by index. The scan first turns 不 into 取消, then meets entry 2, which
  // turns 取消 into 关闭.
  comp->TextArr[2] = "取消";  // a scene may chain words: the scan sees the replaced value
  comp->TextArr2[2] = "关闭";
  g->SetActive(true);
  // The field itself is overwritten, so the original word is lost; the second enabling scans 关闭,
  // finds no match and leaves it.
  EXPECT_EQ(comp->ChineseText, "关闭");
  EXPECT_EQ(g->GetComponent<Text>()->text(), "关闭");
  g->SetActive(false);
  g->SetActive(true);
  EXPECT_EQ(comp->ChineseText, "关闭");
}

TEST_F(Language_, ChangLangugeReachesInactiveComponentsAndPictures) {
  LanguageManager::mLanguage = Language::Chinese;
  GameObject* pic = Root("Flag", false);
  auto* img = pic->AddComponent<Image>();
  auto* li = pic->AddComponent<LanguageImageComponent>();
  li->ChineseSprite = {"flag_zh"};
  li->EnglishSprite = {"flag_en"};
  auto [g, comp] = MakeText("开始", "Start");
  (void)comp;
  EXPECT_EQ(img->sprite().name, "") << "the image changes only when a scene loads";
  // Drops earlier lines, so the exact comparison below sees what ChangLanguge logs: one line,
  // though it updated two components.
  Log::TakeLines();
  LanguageManager::ChangLanguge();
  EXPECT_EQ(img->sprite().name, "flag_zh");
  EXPECT_EQ(g->GetComponent<Text>()->text(), "开始");
  EXPECT_EQ(Log::TakeLines(), std::vector<std::string>{"Chinese======================="});
  pic->SetActive(true);  // shown later: keeps its picture until the next load
  LanguageManager::mLanguage = Language::English;
  EXPECT_EQ(img->sprite().name, "flag_zh");
}

TEST_F(Language_, EverySceneLoadReappliesTheLanguageToHiddenTextsToo) {
  const test::AssetsRoot fixtures(std::string(VELMO_FIXTURES) + "/host/assets");
  LanguageManager::languageOverride = Language::Chinese;
  Root("LanguageManager")->AddComponent<LanguageManager>();
  ASSERT_TRUE(SceneManager::Get().LoadScene("LangScene"));
  // Discards what the load itself logged; the line looked for afterwards therefore comes from the
  // next frame, where the language is reapplied.
  Log::TakeLines();
  Frame();
  auto lines = Log::TakeLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Chinese======================="), lines.end());
  auto text = [](const char* path) {
    return SceneManager::Get().FindPathInclusive(path)->GetComponent<Text>()->text();
  };
  EXPECT_EQ(text("Shown"), "开始");
  EXPECT_EQ(text("Hidden"), "不") << "not enabled yet: the replacement waits for its enable";
  EXPECT_EQ(SceneManager::Get().FindPathInclusive("Mesh")->GetComponent<TextMesh>()->text(), "金币\n100");
  SceneManager::Get().FindPathInclusive("Hidden")->SetActive(true);
  EXPECT_EQ(text("Hidden"), "取消");
}

TEST_F(Language_, ATextMeshWithoutTextMeshLogsAndStays) {
  GameObject* g = Root("Mesh", false);
  auto* m = g->AddComponent<LanguageTextMeshComponent>();
  m->EnglishText = "Hi";
  Log::TakeLines();
  g->SetActive(true);
  // One log line is the whole effect; there is no mesh to write to.
  EXPECT_EQ(Log::TakeLines().size(), 1u);
}

}  // namespace
}  // namespace velmo
