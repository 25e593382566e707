// The game font and text layout: a face with Chinese glyphs is found (and a clear error names the
// package when none is), lines break where a reader expects in both languages, alignment places them.
#include <string>

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/text/Font.h"
#include "engine/text/TextRender.h"

namespace velmo {
namespace {

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsole(false);
    std::string err;
    ASSERT_TRUE(Fonts::Get().Init(err)) << err;
  }
  static float Width(const std::string& s, int size = 32) {
    int w = 0, h = 0;
    TTF_SizeUTF8(Fonts::Get().Open(size, false, false), s.c_str(), &w, &h);
    return static_cast<float>(w);
  }
  static TextBlock Block(const std::string& s, float boxW, bool wrap = true) {
    TextBlock b;
    b.runs = {TextSpan{s, {1, 1, 1, 1}, 32}};
    b.boxW = boxW;
    b.boxH = 400;
    b.wrap = wrap;
    return b;
  }
  static std::vector<std::string> Lines(const TextLayout& l) {
    std::vector<std::string> out;
    for (const TextLine& line : l.lines) {
      std::string s;
      for (const TextSegment& seg : line.segments) s += seg.text;
      out.push_back(s);
    }
    return out;
  }
};

TEST_F(TextTest, TheFontFoundHasChineseAndLatinGlyphs) {
  TTF_Font* f = Fonts::Get().Open(24, false, false);
  ASSERT_NE(f, nullptr);
  for (char32_t c : {U'\u4E2D', U'\u6587', U'\u6C49', U'A', U'z', U'0'})
    EXPECT_TRUE(TTF_GlyphIsProvided32(f, static_cast<Uint32>(c))) << static_cast<uint32_t>(c);
  EXPECT_NE(Fonts::Get().Open(24, true, false), f) << "bold is its own face";
}

TEST_F(TextTest, NoFontWithTheGlyphsIsAnErrorNamingThePackage) {
  std::string err;
  // No installed face has this private-use character.
  EXPECT_FALSE(FindFontFile("zh-cn", U'\U0010FFFD', err).has_value());
  EXPECT_NE(err.find("fonts-wqy-microhei"), std::string::npos) << err;
}

TEST_F(TextTest, LinesBreakAtSpacesBetweenChineseCharactersAndAtNewlines) {
  const float two = Width("one two");
  struct Case {
    std::string text;
    float boxW;
    bool wrap;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"one two three", two + 2, true, {"one two", "three"}},
      {"one two three", two + 2, false, {"one two three"}},
      {"line\nnext", 2000, true, {"line", "next"}},
      {"a\n\nb", 2000, true, {"a", "", "b"}},
      // Chinese needs no spaces to break; closing punctuation stays with the character before it.
      {"中文中文中文", Width("中文") + 2, true, {"中文", "中文", "中文"}},
      {"中文，中文", Width("中文，") + 2, true, {"中文，", "中文"}},
      // A word wider than the box is cut between its letters.
      {"abcdefghij", Width("abcde") + 1, true, {"abcde", "fghij"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(LayoutText(Block(c.text, c.boxW, c.wrap))), c.lines) << c.text;
}

TEST_F(TextTest, AlignmentPlacesLinesInTheBox) {
  TextBlock b = Block("Hi", 400);
  const float w = Width("Hi");
  struct Case {
    HAlign h;
    VAlign v;
    float x;
    float ySign;  // where the text's top is: 0 at the top, > 0 lower
  };
  for (const Case& c : {Case{HAlign::Left, VAlign::Top, 0, 0}, Case{HAlign::Center, VAlign::Middle, (400 - w) / 2, 1},
                        Case{HAlign::Right, VAlign::Bottom, 400 - w, 1}}) {
    b.h = c.h;
    b.v = c.v;
    const TextLayout l = LayoutText(b);
    ASSERT_EQ(l.lines.size(), 1u);
    EXPECT_NEAR(l.lines[0].x, c.x, 0.5f);
    if (c.ySign == 0) EXPECT_EQ(l.lines[0].y, 0);
    else EXPECT_GT(l.lines[0].y, 0);
  }
  b.v = VAlign::Bottom;
  EXPECT_NEAR(LayoutText(b).lines[0].y + LayoutText(b).height, 400, 0.5f)
      << "bottom-aligned text ends at the box bottom";
}

TEST_F(TextTest, BrokenUtf8StillDrawsTheGoodPartsAndEmptyTextsDrawNothing) {
  const TextLayout broken = LayoutText(Block("ok\xFF\xFEok", 1000));
  ASSERT_EQ(broken.lines.size(), 1u);
  EXPECT_GE(broken.width, Width("okok"));
  RenderedText r = RenderText(Block("ok\xFF\xFEok", 1000));
  ASSERT_NE(r.surface, nullptr);
  SDL_FreeSurface(r.surface);
  r = RenderText(Block("\xE4\xB8", 1000));  // a cut-off character
  if (r.surface) SDL_FreeSurface(r.surface);

  EXPECT_EQ(LayoutText(Block("\n\n\n", 100)).lines.size(), 4u);
  EXPECT_EQ(RenderText(Block("\n\n\n", 100)).surface, nullptr);
  EXPECT_EQ(RenderText(Block("", 100)).surface, nullptr);
}

}  // namespace
}  // namespace velmo
