// The draw list: everything one frame shows, in drawing order, as plain values.
// - Built from the loaded scenes once per frame (BuildDrawList) without touching SDL, then handed to a
//   Painter. Comparing it with the previous frame's list tells an idle frame (nothing to redraw).
// - Positions are pixels of the 1920 x 1080 reference with the origin at the top left, y down. A quad is
//   origin + ex * u + ey * v for u, v in 0..1 (u to the right edge, v to the bottom edge of the picture),
//   so rotation, scale and mirroring are all just the two edge vectors.
// - World renderers (through the main camera) come first, then the canvases by sorting order; inside
//   each, hierarchy order decides what is on top (later = on top).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/text/TextBlock.h"

namespace velmo {

enum class FillKind : uint8_t { Full, Horizontal, Vertical, Radial360 };

struct DrawItem {
  enum class Kind : uint8_t { Picture, Text, Disc };  // Disc: a round particle filling the quad
  Kind kind = Kind::Picture;
  std::string picture;                    // Picture: name of the picture; empty = a plain rectangle of `color`
  std::shared_ptr<const TextBlock> text;  // Text: laid out inside the quad (box = the quad's size)
  Vec2 origin{};                          // top-left corner of the quad
  Vec2 ex{};                              // top-left -> top-right
  Vec2 ey{};                              // top-left -> bottom-left
  Rect uv{0, 0, 1, 1};                    // the part of the picture shown (y down); x/y may lie outside 0..1 with wrap
  bool wrap = false;                      // uv outside 0..1 repeats the picture (a scrolled texture offset)
  Color color{};                          // tint, every alpha above already multiplied in
  FillKind fill = FillKind::Full;
  float fillAmount = 1;  // 0..1; Horizontal from the left, Vertical from the bottom, Radial360 from the
                         // top, clockwise
  bool clipped = false;  // drawn only inside `clip` (a mask above it: a scroll view's viewport)
  Rect clip{};           // screen pixels: x, y the top-left corner, h downwards

  bool operator==(const DrawItem& o) const;
};

struct DrawList {
  Color clear{0, 0, 0, 1};  // background: the main camera's colour, black without a camera
  std::vector<DrawItem> items;
  bool operator==(const DrawList& o) const { return clear == o.clear && items == o.items; }
};

// Builds the list for every loaded scene (active objects and enabled components only), then adds
// the overlay on top.
DrawList BuildDrawList();
// The same into `into`, reusing its storage (a steady frame allocates nothing).
void BuildDrawList(DrawList& into);
// What the app draws over every frame, windowed or offscreen (its own notices); empty for nothing.
void SetDrawOverlay(std::function<void(DrawList&)> overlay);

// Edge vectors of a quad covering `r` (screen pixels, top-left x/y, w/h downwards), unrotated.
inline void AxisQuad(DrawItem& it, float x, float y, float w, float h) {
  it.origin = {x, y};
  it.ex = {w, 0};
  it.ey = {0, h};
}

}  // namespace velmo
