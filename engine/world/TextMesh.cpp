/*
 * Applies changes to a world text and binds its scene fields. A setter screens its input where
 * needed, returns early if nothing differs, and only then stores the value and calls Changed.
 * Describe binds the members themselves, so scene fields do not pass through the setters.
 */
#include "engine/world/TextMesh.h"

#include <cmath>

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/ui/EnumField.h"
#include "engine/ui/RichText.h"

namespace velmo {

namespace {
constexpr std::array<std::string_view, 3> kAlignNames{"Left", "Center", "Right"};
}

void TextMesh::setText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  Changed();
}

void TextMesh::setFontSize(int s) {
  // Clamped before the comparison, so -5 on a mesh already at 0 changes nothing. At 0, lineHeight
  // counts 13: with characterSize 1 that is 1 x 13 / 10 = 1.3 units.
  if (s < 0) s = 0;
  if (s == fontSize_) return;
  fontSize_ = s;
  Changed();
}

void TextMesh::setCharacterSize(float s) {
  // NaN never equals itself, so without the finite test it would be stored and mark the object
  // changed on each call.
  if (!std::isfinite(s) || s == characterSize_) return;
  characterSize_ = s;
  Changed();
}

void TextMesh::setColor(Color c) {
  if (c == color_) return;
  color_ = c;
  Changed();
}

void TextMesh::setAlpha(float a) {
  if (!std::isfinite(a) || a == color_.a) return;
  color_.a = a;
  Changed();
}

void TextMesh::setAnchor(TextAnchor a) {
  if (a == anchor_) return;
  anchor_ = a;
  Changed();
}

// With richText_ off, tags are ordinary characters and the text is returned whole.
std::string TextMesh::plainText() const { return richText_ ? RichText::Plain(text_) : text_; }

void TextMesh::Describe(ClassBuilder<TextMesh>& c) {
  c.field("text", &TextMesh::text_)
      .field("fontSize", &TextMesh::fontSize_)
      .field("characterSize", &TextMesh::characterSize_)
      .field("color", &TextMesh::color_)
      .custom(
          "anchor",
          [](TextMesh& t, const SceneValue& j, ReadContext&, std::string& err) {
            return ReadEnumField(j, kTextAnchorNames, t.anchor_, err);
          },
          [](const TextMesh& t) { return WriteEnumField(t.anchor_, kTextAnchorNames); })
      .custom(
          "alignment",
          [](TextMesh& t, const SceneValue& j, ReadContext&, std::string& err) {
            return ReadEnumField(j, kAlignNames, t.alignment_, err);
          },
          [](const TextMesh& t) { return WriteEnumField(t.alignment_, kAlignNames); })
      .field("lineSpacing", &TextMesh::lineSpacing_)
      .field("richText", &TextMesh::richText_)
      .field("sortingOrder", &TextMesh::sortingOrder_);
}

}  // namespace velmo
