// Laying out and rasterising a TextBlock with the game font (SDL2_ttf). Main thread only.
// - Lines break at the box width on spaces and between Chinese characters (which need no spaces);
//   a word longer than the box is cut between letters. Explicit newlines always break.
// - Lines of a block share one baseline grid: each line is as tall as its largest run.
// - The picture is straight-alpha ARGB8888; the caller turns it into a texture and caches it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/text/TextBlock.h"

struct SDL_Surface;

namespace velmo {

struct TextSegment {
  size_t run = 0;    // index into TextBlock::runs
  std::string text;  // part of that run on this line
  float x = 0;       // from the line's left edge, pixels
  float width = 0;
};

struct TextLine {
  std::vector<TextSegment> segments;
  float width = 0;
  float height = 0;  // line advance
  float ascent = 0;  // largest ascent on the line
  float x = 0;       // left edge inside the box (after alignment)
  float y = 0;       // top inside the box (after alignment); may be negative when the text overflows
};

struct TextLayout {
  std::vector<TextLine> lines;
  float width = 0;   // widest line
  float height = 0;  // all lines
};

// Lays out without drawing. Needs the font (Fonts::Get().Init); with none every line is empty.
TextLayout LayoutText(const TextBlock& block);

// The same from a small cache of the blocks laid out last, so a long text (a policy page) is laid
// out once and not at every use. The box height and vertical alignment are left out: line y values
// count from the top of the text (add the alignment's offset, AlignedTop, to place them in the box).
std::shared_ptr<const TextLayout> SharedLayout(const TextBlock& block);
// Where the first line starts inside the box for a text `height` pixels tall.
float AlignedTop(const TextBlock& block, float height);

struct RenderedText {
  SDL_Surface* surface = nullptr;  // owned by the caller (SDL_FreeSurface); null when nothing shows
  float x = 0;                     // top-left of the picture inside the box, pixels, y down
  float y = 0;
};

RenderedText RenderText(const TextBlock& block);
// Only the lines that cross the box rows top..bottom (pixels from the box's top edge): a band of a
// text far taller than what shows of it. x and y place the picture inside the box as above.
RenderedText RenderTextBand(const TextBlock& block, float top, float bottom);

}  // namespace velmo
