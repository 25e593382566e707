// What one text on screen is made of, ready to lay out: styled runs, the box they go in, alignment,
// wrapping and the outline. Built by the draw list from a Text or TextMesh; compared by value to tell
// an unchanged text (cached texture reused) from a changed one.
// Sizes are pixels of the target the text is drawn on (the 1920 x 1080 reference for UI texts).
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace velmo {

struct TextSpan {
  std::string text;  // UTF-8, marks already removed
  Color color;       // straight alpha
  float size = 14;   // pixels
  bool bold = false;
  bool italic = false;
  friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

enum class HAlign : unsigned char { Left, Center, Right };
enum class VAlign : unsigned char { Top, Middle, Bottom };

struct TextBlock {
  std::vector<TextSpan> runs;  // in order; each with one look
  float boxW = 0;              // wrap width and alignment box, pixels
  float boxH = 0;
  HAlign h = HAlign::Left;
  VAlign v = VAlign::Top;
  bool wrap = true;       // break lines at the box width (explicit newlines always break)
  float lineSpacing = 1;  // multiple of the font's line height
  bool outline = false;   // four copies offset by +-outlineDistance, drawn under the text
  Color outlineColor{0, 0, 0, 0.5f};
  Vec2 outlineDistance{1, 1};  // pixels, x right and y up as the outline effect states it
  friend bool operator==(const TextBlock&, const TextBlock&) = default;
};

}  // namespace velmo
