// Laying out and rasterising a TextBlock with the game font (SDL2_ttf). Main thread only.
// - Lines break at the box width on spaces and between Chinese characters (which need no spaces);
//   a word longer than the box is cut between letters. Explicit newlines always break.
// - Lines of a block share one baseline grid: each line is as tall as its largest run.
// - The picture is straight-alpha ARGB8888; the caller turns it into a texture and caches it.
#pragma once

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

struct RenderedText {
  SDL_Surface* surface = nullptr;  // owned by the caller (SDL_FreeSurface); null when nothing shows
  float x = 0;                     // top-left of the picture inside the box, pixels, y down
  float y = 0;
};

RenderedText RenderText(const TextBlock& block);

}  // namespace velmo
