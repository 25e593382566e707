// A UI text: the string (with rich-text marks), font size, colour, alignment, wrapping, style, spacing.
// - Plain state the renderer lays out inside its object's rectangle; runs() gives the marked-up pieces.
// - Setters bump the object's change stamp.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/TextBlock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace velmo {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
inline constexpr std::array<std::string_view, 9> kTextAnchorNames{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                                  "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                                  "LowerLeft",  "LowerCenter",  "LowerRight"};
// Column (0 left, 1 centre, 2 right) and row (0 upper, 1 middle, 2 lower) of an anchor.
inline int AnchorColumn(TextAnchor a) { return static_cast<int>(a) % 3; }
inline int AnchorRow(TextAnchor a) { return static_cast<int>(a) / 3; }

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
inline constexpr std::array<std::string_view, 4> kFontStyleNames{"Normal", "Bold", "Italic", "BoldAndItalic"};

class Text : public Graphic {
  VELMO_CLASS(Text)
 public:
  ComponentRole role() const override { return ComponentRole::Text; }
  Text() { color_ = {0.196f, 0.196f, 0.196f, 1}; }  // dark grey unless the scene gives a colour

  const std::string& text() const { return text_; }
  void setText(std::string t);
  int fontSize() const { return fontSize_; }  // reference pixels
  void setFontSize(int s);
  TextAnchor alignment() const { return alignment_; }
  void setAlignment(TextAnchor a);
  // Wrap at the rectangle's width (else lines overflow sideways).
  bool wrapping() const { return wrapping_; }
  void setWrapping(bool on);
  FontStyle fontStyle() const { return fontStyle_; }
  void setFontStyle(FontStyle s);
  float lineSpacing() const { return lineSpacing_; }  // multiple of the line height
  void setLineSpacing(float s);
  bool richText() const { return richText_; }  // marks are applied (else shown as written)
  void setRichText(bool on);
  const std::string& font() const { return font_; }  // font name; empty = the default font

  // The text as shown, marks applied and removed.
  std::string plainText() const;
  // Pieces with one look each (colour already carries this text's alpha).
  std::vector<TextRun> runs() const;

  // What the renderer lays out in a box of w x h reference pixels: the runs at full alpha (the
  // drawing carries the alpha, so a fade reuses the laid-out text), alignment, wrapping, spacing.
  TextBlock Block(float w, float h) const;
  // Block(w, h) with the outline an Outline beside it asks for (none when `outline` is false), kept
  // while nothing it is made from changes: a steady frame shares the last frame's block.
  std::shared_ptr<const TextBlock> SharedBlock(float w, float h, bool outline = false, Color outlineColor = {},
                                               Vec2 outlineDistance = {}) const;
  // The height the text takes when laid out `width` pixels wide (the game font, started on first
  // need; without one, an estimate from the font size).
  float PreferredHeight(float width) const;
  // Bumped by every setter that can change how the text lays out.
  uint64_t layoutRevision() const { return layoutRevision_; }

 private:
  std::string text_;
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wrapping_ = true;
  FontStyle fontStyle_ = FontStyle::Normal;
  float lineSpacing_ = 1;
  bool richText_ = true;
  std::string font_;
  uint64_t layoutRevision_ = 0;
  // SharedBlock's last answer and what it was made from.
  // Every field is compared, not only the revision: scene data and the registry write fields
  // without going through the setters.
  struct BlockKey {
    std::string text;
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrapping = false;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 0;
    bool richText = false;
    float w = 0, h = 0;
    float r = 0, g = 0, b = 0;  // colour x tint; alpha goes with the drawing, not the block
    bool outline = false;
    Color outlineColor{};
    Vec2 outlineDistance{};
    bool operator==(const BlockKey&) const = default;
  };
  mutable BlockKey blockKey_;
  mutable std::shared_ptr<const TextBlock> block_;
};

}  // namespace velmo
