#include "engine/ui/Text.h"

#include <cmath>

#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/ui/EnumField.h"

namespace velmo {

void Text::setText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  Changed();
}

void Text::setFontSize(int s) {
  if (s < 0) s = 0;
  if (s == fontSize_) return;
  fontSize_ = s;
  Changed();
}

void Text::setAlignment(TextAnchor a) {
  if (a == alignment_) return;
  alignment_ = a;
  Changed();
}

void Text::setWrapping(bool on) {
  if (on == wrapping_) return;
  wrapping_ = on;
  Changed();
}

void Text::setFontStyle(FontStyle s) {
  if (s == fontStyle_) return;
  fontStyle_ = s;
  Changed();
}

void Text::setLineSpacing(float s) {
  if (!std::isfinite(s) || s == lineSpacing_) return;
  lineSpacing_ = s;
  Changed();
}

void Text::setRichText(bool on) {
  if (on == richText_) return;
  richText_ = on;
  Changed();
}

std::string Text::plainText() const { return richText_ ? RichText::Plain(text_) : text_; }

std::vector<TextRun> Text::runs() const {
  const TextLook base{color_, fontSize_, fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic,
                      fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic};
  if (!richText_) {
    if (text_.empty()) return {};
    return {TextRun{text_, base.color, base.size, base.bold, base.italic}};
  }
  return RichText::Parse(text_, base);
}

void Text::Describe(ClassBuilder<Text>& c) {
  c.field("text", &Text::text_)
      .field("fontSize", &Text::fontSize_)
      .field("color", &Text::color_)
      .custom(
          "alignment",
          [](Text& t, const Json& j, ReadContext&, std::string& err) {
            return ReadEnumField(j, kTextAnchorNames, t.alignment_, err);
          },
          [](const Text& t) { return WriteEnumField(t.alignment_, kTextAnchorNames); })
      .field("wrapping", &Text::wrapping_)
      .custom(
          "fontStyle",
          [](Text& t, const Json& j, ReadContext&, std::string& err) {
            return ReadEnumField(j, kFontStyleNames, t.fontStyle_, err);
          },
          [](const Text& t) { return WriteEnumField(t.fontStyle_, kFontStyleNames); })
      .field("lineSpacing", &Text::lineSpacing_)
      .field("richText", &Text::richText_)
      .field("raycastTarget", &Text::raycastTarget_)
      .field("font", &Text::font_);
}

}  // namespace velmo
