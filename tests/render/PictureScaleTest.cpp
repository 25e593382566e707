/*
 * Checks ShrinkPicture on tiny surfaces whose shrunken pixels can be worked out by hand. Row
 * builds a source from ARGB values, ShrinkPicture returns a new surface or null, and At reads the
 * result for comparison with the wanted value. One test covers the averaging, the other the
 * source's byte order and the refused input. Source and result are separate surfaces, so the tests
 * free both.
 */
#include "engine/render/PictureScale.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

namespace velmo {
namespace {

// A surface of `format` from ARGB values, one row.
SDL_Surface* Row(const std::vector<uint32_t>& argb, uint32_t format = SDL_PIXELFORMAT_ARGB8888, int rows = 1) {
  // The width is the value count divided by `rows`, so the list must hold whole rows: 4 values
  // with 2 rows make 2 x 2.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(argb.size()) / rows, rows, 32, format);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < s->w; ++x) {
      const uint32_t p = argb[static_cast<size_t>(y * s->w + x)];
      // The pitch counts bytes, so the row is found before the cast to pixels. SDL_MapRGBA puts
      // the channels in the surface's own order, so one list gives the same colours in any 32-bit
      // format.
      reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] =
          SDL_MapRGBA(s->format, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, p >> 24);
    }
  return s;
}

uint32_t At(const SDL_Surface* s, int x, int y) {
  // The stored word comes back unconverted, so it reads as ARGB only on an ARGB8888 surface.
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
}

// Each channel within `tol` of the wanted ARGB value.
bool Near(uint32_t got, uint32_t want, int tol = 1) {
  for (int shift = 0; shift < 32; shift += 8)
    if (std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) > tol) return false;
  return true;
}

TEST(PictureScaleTest, EachNewPixelIsTheCoverageWeightedMeanOfTheSourcePixelsUnderIt) {
  struct Case {
    const char* what;
    std::vector<uint32_t> in;
    int rows, w, h;
    std::vector<uint32_t> want;
  };
  // In the three-into-two case each new pixel covers 1.5 source pixels: red 255 / 1.5 = 170 (AA),
  // green 127.5 / 1.5 = 85 (55).
  const Case cases[] = {
      {"black and white columns halved: grey", {0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}, 1, 2, 1,
       {0xFF808080, 0xFF808080}},
      {"a 2 x 2 block into one pixel, both ways at once", {0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0xFFFF0000}, 2, 1, 1,
       {0xFF800080}},
      // Three into two: the middle source pixel is shared half and half.
      {"a ratio that is not whole", {0xFFFF0000, 0xFF00FF00, 0xFF0000FF}, 1, 2, 1, {0xFFAA5500, 0xFF0055AA}},
      // A transparent pixel's colour does not bleed into its neighbour: half covered, all blue.
      {"premultiplied: no fringe from a transparent neighbour", {0x00FF0000, 0xFF0000FF}, 1, 1, 1, {0x800000FF}},
      {"fully transparent stays so", {0x00FF0000, 0x0000FF00}, 1, 1, 1, {0x00000000}},
      {"the same size is a copy", {0x80102030, 0xFF405060}, 1, 2, 1, {0x80102030, 0xFF405060}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_Surface* src = Row(c.in, SDL_PIXELFORMAT_ARGB8888, c.rows);
    SDL_Surface* out = ShrinkPicture(src, c.w, c.h);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->format->format, static_cast<uint32_t>(SDL_PIXELFORMAT_ARGB8888));
    ASSERT_EQ(out->w, c.w);
    ASSERT_EQ(out->h, c.h);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        const uint32_t want = c.want[static_cast<size_t>(y * c.w + x)];
        EXPECT_TRUE(Near(At(out, x, y), want)) << x << "," << y << ": " << std::hex << At(out, x, y) << " want " << want;
      }
    SDL_FreeSurface(out);
    SDL_FreeSurface(src);
  }
}

TEST(PictureScaleTest, ADecodedFilesByteOrderIsReadAsItComesAndWrongSizesAreRefused) {
  const std::vector<uint32_t> px{0xFFFF0000, 0x00FFFFFF, 0xFF00FF00, 0xFF0000FF};
  SDL_Surface* argb = Row(px);
  SDL_Surface* rgba = Row(px, SDL_PIXELFORMAT_RGBA32);  // a PNG's order
  SDL_Surface* a = ShrinkPicture(argb, 2, 1);
  SDL_Surface* b = ShrinkPicture(rgba, 2, 1);
  ASSERT_TRUE(a && b);
  for (int x = 0; x < 2; ++x) EXPECT_EQ(At(a, x, 0), At(b, x, 0)) << x;
  // Opaque red beside transparent white: alpha halves to 80, while red stays FF because white has
  // no weight. An unweighted mean would give 80FF8080.
  EXPECT_TRUE(Near(At(a, 0, 0), 0x80FF0000)) << std::hex << At(a, 0, 0);
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);

  EXPECT_EQ(ShrinkPicture(argb, 5, 1), nullptr) << "never larger than the source";
  EXPECT_EQ(ShrinkPicture(argb, 0, 1), nullptr);
  EXPECT_EQ(ShrinkPicture(nullptr, 1, 1), nullptr);
  // Four into two is a valid shrink, so only the pixel format can cause this refusal.
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 4, 1, 24, SDL_PIXELFORMAT_RGB24);
  EXPECT_EQ(ShrinkPicture(rgb, 2, 1), nullptr) << "three bytes a pixel is the caller's to convert";
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(rgba);
}

}  // namespace
}  // namespace velmo
