// Rich-text marks of UI texts: <color=#rrggbb(aa)> / <color=name>, <size=N>, <b>, <i> and their closers.
// - Parse splits a text into runs with one look each, for the renderer; marks that are unknown, broken or
//   unbalanced stay in the text as plain characters (never an error, never a crash).
// - Pure functions; no state.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace velmo {

struct TextRun {
  std::string text;
  Color color{};
  int size = 14;  // font size in reference pixels
  bool bold = false;
  bool italic = false;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

struct TextLook {
  Color color{};
  int size = 14;
  bool bold = false;
  bool italic = false;
};

namespace RichText {
// Runs of `text` starting from `base`; neighbouring runs with the same look are merged. A tag's colour
// alpha is multiplied by the base alpha, so fading a text fades its coloured words as well.
std::vector<TextRun> Parse(std::string_view text, const TextLook& base);
// The text as shown: the marks that Parse applies removed, everything else kept.
std::string Plain(std::string_view text);
// "#rgb", "#rrggbb", "#rrggbbaa" or a colour name ("red", "lime", "grey"...); nullopt if not one.
std::optional<Color> ParseColor(std::string_view value);
}  // namespace RichText

}  // namespace velmo
