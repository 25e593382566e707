// Making a picture smaller for the size it is drawn at, so its texture holds no pixels the screen
// never shows.
// - An area filter: each new pixel is the coverage-weighted mean of the source pixels under it, in
//   premultiplied alpha (a transparent neighbour's colour does not bleed into an edge). It looks at
//   least as good as the renderer's own bilinear minification of the full-size picture, which skips
//   source pixels once the picture is drawn at less than half its size.
// - Straight alpha in and out: any four-byte-per-pixel format in (a decoded PNG as it comes),
//   ARGB8888 out.
#pragma once

struct SDL_Surface;

namespace velmo {

// A new ARGB8888 surface of w x h (each at most the source's) made from `src`; null on a size out
// of range, a format of other than four bytes a pixel, or no memory. The caller frees both.
SDL_Surface* ShrinkPicture(const SDL_Surface* src, int w, int h);

}  // namespace velmo
