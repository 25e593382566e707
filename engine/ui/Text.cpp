/*
 * Holds a text's layout settings and turns them into blocks to draw and heights to measure. The
 * setters drop equal values; a real change bumps layoutRevision_ and calls Changed. Block builds a
 * fresh TextBlock from the current fields, SharedBlock reuses the last one while its key still
 * matches, and PreferredHeight lays a block out with the font or estimates the height without one.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/text/Font.h"
#include "engine/text/TextRender.h"
#include "engine/ui/EnumField.h"

namespace velmo {

void Text::setText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  ++layoutRevision_;
  Changed();
}

// The clamp comes before the comparison, so -5 on a text already at size 0 changes nothing and
// bumps no revision.
void Text::setFontSize(int s) {
  if (s < 0) s = 0;
  if (s == fontSize_) return;
  fontSize_ = s;
  ++layoutRevision_;
  Changed();
}

void Text::setAlignment(TextAnchor a) {
  if (a == alignment_) return;
  alignment_ = a;
  ++layoutRevision_;
  Changed();
}

void Text::setWrapping(bool on) {
  if (on == wrapping_) return;
  wrapping_ = on;
  ++layoutRevision_;
  Changed();
}

void Text::setFontStyle(FontStyle s) {
  if (s == fontStyle_) return;
  fontStyle_ = s;
  ++layoutRevision_;
  Changed();
}

void Text::setLineSpacing(float s) {
  // NaN and infinity are refused. NaN equals nothing, itself included, so a stored one would keep
  // SharedBlock's key from ever matching again.
  if (!std::isfinite(s) || s == lineSpacing_) return;
  lineSpacing_ = s;
  ++layoutRevision_;
  Changed();
}

void Text::setRichText(bool on) {
  if (on == richText_) return;
  richText_ = on;
  ++layoutRevision_;
  Changed();
}

std::string Text::plainText() const { return richText_ ? RichText::Plain(text_) : text_; }

std::vector<TextRun> Text::runs() const {
  const TextLook base{color_, fontSize_, fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic,
                      fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic};
  if (!richText_) {
    // An empty text gives no runs at all, rather than one run with an empty string; Block keeps
    // the same rule.
    if (text_.empty()) return {};
    return {TextRun{text_, base.color, base.size, base.bold, base.italic}};
  }
  return RichText::Parse(text_, base);
}

TextBlock Text::Block(float w, float h) const {
  const Color dc = DrawColor();
  const bool bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
  const bool italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
  // The size may be 0 through setFontSize, or lower through a field written directly, so layout
  // gets at least 1.
  const TextLook look{{dc.r, dc.g, dc.b, 1}, std::max(1, fontSize_), bold, italic};
  TextBlock b;
  if (!text_.empty()) {
    if (richText_)
      for (const TextRun& r : RichText::Parse(text_, look))
        b.runs.push_back({r.text, r.color, static_cast<float>(r.size), r.bold, r.italic});
    else b.runs.push_back({text_, look.color, static_cast<float>(look.size), bold, italic});
  }
  b.boxW = w;
  b.boxH = h;
  // The casts need HAlign and VAlign numbered like the anchor's column and row: LowerCenter is 7,
  // so 7 % 3 = 1 is centre and 7 / 3 = 2 is lower.
  b.h = static_cast<HAlign>(AnchorColumn(alignment_));
  b.v = static_cast<VAlign>(AnchorRow(alignment_));
  b.wrap = wrapping_;
  b.lineSpacing = lineSpacing_;
  return b;
}

// Only one block is kept, so asking in turn for two widths rebuilds it each time. A change makes a
// new block instead of editing the old one, so earlier holders keep theirs unaltered.
std::shared_ptr<const TextBlock> Text::SharedBlock(float w, float h, bool outline, Color outlineColor,
                                                   Vec2 outlineDistance) const {
  const auto same = [&](const BlockKey& k) {
    // The string is compared last, once the cheaper fields agree. A new field that Block reads
    // must join this test and the key, or a stale block is returned.
    return k.w == w && k.h == h && k.fontSize == fontSize_ && k.alignment == alignment_ && k.wrapping == wrapping_ &&
           k.fontStyle == fontStyle_ && k.lineSpacing == lineSpacing_ && k.richText == richText_ &&
           k.r == color_.r * transitionTint_.r && k.g == color_.g * transitionTint_.g &&
           k.b == color_.b * transitionTint_.b && k.outline == outline &&
           (!outline || (k.outlineColor == outlineColor && k.outlineDistance == outlineDistance)) && k.text == text_;
  };
  if (block_ && same(blockKey_)) return block_;
  const BlockKey key{text_,
                     fontSize_,
                     alignment_,
                     wrapping_,
                     fontStyle_,
                     lineSpacing_,
                     richText_,
                     w,
                     h,
                     color_.r * transitionTint_.r,
                     color_.g * transitionTint_.g,
                     color_.b * transitionTint_.b,
                     outline,
                     outline ? outlineColor : Color{},
                     outline ? outlineDistance : Vec2{}};
  // Block() reads the colour through DrawColor; only its r, g, b count, which the key holds.
  auto b = std::make_shared<TextBlock>(Block(w, h));
  if (outline) {
    b->outline = true;
    b->outlineColor = outlineColor;
    b->outlineDistance = outlineDistance;
  }
  blockKey_ = key;
  block_ = std::move(b);
  return block_;
}

float Text::PreferredHeight(float width) const {
  // One flag for all texts: a failed font start is tried and logged here once, while ready() is
  // asked on every call.
  static bool tried = false;
  if (!Fonts::Get().ready() && !tried) {
    tried = true;
    std::string err;
    if (!Fonts::Get().Init(err)) Log::Warn("Text: " + err + "; text heights are estimated");
  }
  if (Fonts::Get().ready()) return SharedLayout(Block(width, 0))->height;
  // No font: lines of about half an em per character, wrapped at the width.
  const float em = static_cast<float>(std::max(1, fontSize_));
  // Size 20 at width 200 gives 200 / 10 = 20 characters a line; 45 characters take ceil(2.25) = 3
  // lines, so 3 * 20 * 1.2 = 72 at spacing 1. Without wrapping, 1e9 keeps a line whole.
  const float perLine = wrapping_ && width > 0 ? std::max(1.0f, std::floor(width / (em * 0.5f))) : 1e9f;
  float lines = 0, run = 0;
  for (char c : plainText()) {
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;  // inside a UTF-8 character
    if (c == '\n') {
      // An empty line still counts as one. The last line ends without a newline, so it is added
      // after the loop.
      lines += std::max(1.0f, std::ceil(run / perLine));
      run = 0;
    } else {
      ++run;
    }
  }
  lines += std::max(1.0f, std::ceil(run / perLine));
  return lines * em * 1.2f * lineSpacing_;
}

void Text::Describe(ClassBuilder<Text>& c) {
  c.field("text", &Text::text_)
      .field("fontSize", &Text::fontSize_)
      .field("color", &Text::color_)
      .custom(
          "alignment",
          [](Text& t, const SceneValue& j, ReadContext&, std::string& err) {
            return ReadEnumField(j, kTextAnchorNames, t.alignment_, err);
          },
          [](const Text& t) { return WriteEnumField(t.alignment_, kTextAnchorNames); })
      .field("wrapping", &Text::wrapping_)
      .custom(
          "fontStyle",
          [](Text& t, const SceneValue& j, ReadContext&, std::string& err) {
            return ReadEnumField(j, kFontStyleNames, t.fontStyle_, err);
          },
          [](const Text& t) { return WriteEnumField(t.fontStyle_, kFontStyleNames); })
      .field("lineSpacing", &Text::lineSpacing_)
      .field("richText", &Text::richText_)
      .field("raycastTarget", &Text::raycastTarget_)
      .field("font", &Text::font_);
}

}  // namespace velmo
