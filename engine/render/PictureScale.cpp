#include "engine/render/PictureScale.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <SDL.h>

namespace velmo {

namespace {

// For each of `n` new pixels along an axis of `m` source pixels (n <= m): the source pixels it
// covers and how much of each, the weights of one new pixel summing to 1.
struct Tap {
  int first = 0;
  std::vector<float> weights;
};

std::vector<Tap> Taps(int m, int n) {
  std::vector<Tap> taps(static_cast<size_t>(n));
  const double r = static_cast<double>(m) / n;
  for (int i = 0; i < n; ++i) {
    const double a = i * r, b = std::min<double>(m, (i + 1) * r);
    Tap& t = taps[static_cast<size_t>(i)];
    t.first = static_cast<int>(a);
    for (int j = t.first; j < m && j < b; ++j) {
      const double cover = std::min<double>(b, j + 1) - std::max<double>(a, j);
      if (cover > 0) t.weights.push_back(static_cast<float>(cover / r));
    }
  }
  return taps;
}

}  // namespace

SDL_Surface* ShrinkPicture(const SDL_Surface* src, int w, int h) {
  if (!src || src->format->BytesPerPixel != 4 || w <= 0 || h <= 0 || w > src->w || h > src->h) return nullptr;
  // Any four-byte format is read through its masks, so a decoded file needs no converted copy first.
  const SDL_PixelFormat& f = *src->format;
  const uint32_t rs = f.Rshift, gs = f.Gshift, bs = f.Bshift, as = f.Ashift;
  const bool alpha = f.Amask != 0;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  const std::vector<Tap> across = Taps(src->w, w), down = Taps(src->h, h);
  // One source row filtered across (premultiplied a*r, a*g, a*b, a per new pixel), and the sum of the
  // rows under one new row: a few rows of floats, never the whole picture.
  std::vector<float> row(static_cast<size_t>(w) * 4), sum(static_cast<size_t>(w) * 4);
  for (int y = 0; y < h; ++y) {
    std::fill(sum.begin(), sum.end(), 0.0f);
    const Tap& ty = down[static_cast<size_t>(y)];
    for (size_t k = 0; k < ty.weights.size(); ++k) {
      const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                         static_cast<ptrdiff_t>(ty.first + static_cast<int>(k)) * src->pitch);
      for (int x = 0; x < w; ++x) {
        const Tap& tx = across[static_cast<size_t>(x)];
        float r = 0, g = 0, b = 0, a = 0;
        for (size_t q = 0; q < tx.weights.size(); ++q) {
          const uint32_t p = in[tx.first + static_cast<int>(q)];
          const float pa = static_cast<float>(alpha ? (p >> as) & 0xFF : 0xFF) * tx.weights[q];
          r += static_cast<float>((p >> rs) & 0xFF) * pa;
          g += static_cast<float>((p >> gs) & 0xFF) * pa;
          b += static_cast<float>((p >> bs) & 0xFF) * pa;
          a += pa;
        }
        float* o = &row[static_cast<size_t>(x) * 4];
        o[0] = r, o[1] = g, o[2] = b, o[3] = a;
      }
      const float wy = ty.weights[k];
      for (size_t i = 0; i < sum.size(); ++i) sum[i] += row[i] * wy;
    }
    auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + static_cast<ptrdiff_t>(y) * out->pitch);
    for (int x = 0; x < w; ++x) {
      const float* s = &sum[static_cast<size_t>(x) * 4];
      const auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
      const uint32_t a = byte(s[3]);
      // Colour back to straight alpha; a pixel with no coverage keeps none.
      const float inv = s[3] > 0 ? 1.0f / s[3] : 0.0f;
      dst[x] = (a << 24) | (byte(s[0] * inv) << 16) | (byte(s[1] * inv) << 8) | byte(s[2] * inv);
    }
  }
  return out;
}

}  // namespace velmo
