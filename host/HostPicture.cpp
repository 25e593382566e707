#include "host/HostPicture.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "host/HostParse.h"

#if defined(VELMO_HAVE_SDL2_IMAGE)
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#endif

namespace velmo {

bool PictureDecoderBuiltIn() {
#if defined(VELMO_HAVE_SDL2_IMAGE)
  return true;
#else
  return false;
#endif
}

namespace {

// The rows of an RGBA picture (`pitch` bytes apart) scaled by area averaging to fit within maxSide
// on both sides, aspect kept; copied as they are when they fit. Colour is weighted by alpha, so
// transparent pixels do not darken the edges they border.
Picture FitRows(const uint8_t* pixels, int w, int h, size_t pitch, int maxSide) {
  Picture p;
  const double scale = std::min({1.0, static_cast<double>(maxSide) / w, static_cast<double>(maxSide) / h});
  p.width = std::max(1, static_cast<int>(w * scale + 0.5));
  p.height = std::max(1, static_cast<int>(h * scale + 0.5));
  p.rgba.resize(static_cast<size_t>(p.width) * p.height * 4);
  if (p.width == w && p.height == h) {
    for (int y = 0; y < h; ++y)
      std::copy(pixels + y * pitch, pixels + y * pitch + static_cast<size_t>(w) * 4,
                p.rgba.begin() + static_cast<size_t>(y) * w * 4);
    return p;
  }
  // Source columns [x0[i], x0[i + 1]) make target column i; the same for rows.
  std::vector<int> x0(static_cast<size_t>(p.width) + 1);
  for (int i = 0; i <= p.width; ++i)
    x0[static_cast<size_t>(i)] = static_cast<int>(static_cast<int64_t>(i) * w / p.width);
  std::vector<uint64_t> acc(static_cast<size_t>(p.width) * 5);  // r*a, g*a, b*a, a, count
  for (int ty = 0; ty < p.height; ++ty) {
    const int y0 = static_cast<int>(static_cast<int64_t>(ty) * h / p.height);
    const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<int64_t>(ty + 1) * h / p.height));
    std::fill(acc.begin(), acc.end(), 0);
    for (int y = y0; y < y1; ++y) {
      const uint8_t* row = pixels + y * pitch;
      for (int tx = 0; tx < p.width; ++tx) {
        const int xBegin = x0[static_cast<size_t>(tx)];
        const int xEnd = std::max(xBegin + 1, x0[static_cast<size_t>(tx) + 1]);
        // Local sums: the byte pointer may alias anything, so sums kept in `acc` would be reloaded.
        uint64_t r = 0, g = 0, b = 0, alpha = 0;
        for (const uint8_t* px = row + static_cast<size_t>(xBegin) * 4; px < row + static_cast<size_t>(xEnd) * 4;
             px += 4) {
          r += static_cast<uint64_t>(px[0]) * px[3];
          g += static_cast<uint64_t>(px[1]) * px[3];
          b += static_cast<uint64_t>(px[2]) * px[3];
          alpha += px[3];
        }
        uint64_t* a = &acc[static_cast<size_t>(tx) * 5];
        a[0] += r;
        a[1] += g;
        a[2] += b;
        a[3] += alpha;
        a[4] += static_cast<uint64_t>(xEnd - xBegin);
      }
    }
    uint8_t* out = p.rgba.data() + static_cast<size_t>(ty) * p.width * 4;
    for (int tx = 0; tx < p.width; ++tx, out += 4) {
      const uint64_t* a = &acc[static_cast<size_t>(tx) * 5];
      for (int c = 0; c < 3; ++c) out[c] = a[3] ? static_cast<uint8_t>((a[c] + a[3] / 2) / a[3]) : 0;
      out[3] = static_cast<uint8_t>((a[3] + a[4] / 2) / a[4]);
    }
  }
  return p;
}

}  // namespace

Picture FitPicture(Picture p, int maxSide) {
  if (p.width <= maxSide && p.height <= maxSide) return p;
  Picture out = FitRows(p.rgba.data(), p.width, p.height, static_cast<size_t>(p.width) * 4, maxSide);
  out.pivotX = p.pivotX;
  out.pivotY = p.pivotY;
  return out;
}

std::optional<Picture> DecodePicture(const uint8_t* data, size_t size, std::string& why) {
  const PictureHeader h = SniffPicture(data, size);
  if (h.format == PictureFormat::None) {
    why = "not a PNG or JPEG file";
    return std::nullopt;
  }
  if (h.width <= 0 || h.height <= 0) {
    why = "the picture's size cannot be read from its header";
    return std::nullopt;
  }
  if (h.width > kHostPictureMaxSide || h.height > kHostPictureMaxSide) {
    why = "picture of " + std::to_string(h.width) + " x " + std::to_string(h.height) + " is over " +
          std::to_string(kHostPictureMaxSide) + " x " + std::to_string(kHostPictureMaxSide);
    return std::nullopt;
  }
#if defined(VELMO_HAVE_SDL2_IMAGE)
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) {
    why = std::string("cannot read the bytes: ") + SDL_GetError();
    return std::nullopt;
  }
  // Decode with the loader the header named, so nothing but PNG and JPEG reaches a decoder.
  SDL_Surface* raw = h.format == PictureFormat::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
  SDL_RWclose(rw);
  if (!raw) {
    why = std::string("cannot decode the picture: ") + IMG_GetError();
    return std::nullopt;
  }
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R, G, B, A
  SDL_FreeSurface(raw);
  if (!s) {
    why = std::string("cannot convert the picture: ") + SDL_GetError();
    return std::nullopt;
  }
  if (s->w != h.width || s->h != h.height || s->w > kHostPictureMaxSide || s->h > kHostPictureMaxSide) {
    SDL_FreeSurface(s);
    why = "the decoded size differs from the header";
    return std::nullopt;
  }
  // Scaled down straight from the surface, so a 4096 x 4096 picture never has a second full-size copy.
  Picture p;
  SDL_LockSurface(s);
  p = FitRows(static_cast<const uint8_t*>(s->pixels), s->w, s->h, static_cast<size_t>(s->pitch), kHostPictureKeptSide);
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return p;
#else
  why = "this build has no picture decoder (SDL2_image)";
  return std::nullopt;
#endif
}

namespace {
struct Kept {
  std::string name;
  std::shared_ptr<const Picture> picture;  // shared by every name made from the same bytes
  size_t contentKey = 0;                   // hash of the file bytes; 0 for a picture added decoded
  size_t contentSize = 0;
};
std::deque<Kept>& Pictures() {
  static std::deque<Kept> d;
  return d;
}
uint64_t& Serial() {
  static uint64_t n = 0;
  return n;
}

size_t PixelBytes(const std::deque<Kept>& d) {
  size_t total = 0;
  for (size_t i = 0; i < d.size(); ++i) {
    bool seen = false;
    for (size_t j = 0; j < i && !seen; ++j) seen = d[j].picture == d[i].picture;
    if (!seen) total += d[i].picture->rgba.size();
  }
  return total;
}

SpriteRef Keep(std::shared_ptr<const Picture> p, std::string_view label, size_t key, size_t size) {
  auto& d = Pictures();
  std::string name = "host:" + std::string(label) + "#" + std::to_string(++Serial());
  PictureStore::Put(name, p);
  d.push_back({name, std::move(p), key, size});
  // Oldest first; the newest stays even if it alone is over the budget.
  while (d.size() > 1 && (d.size() > HostPictures::kKept || PixelBytes(d) > HostPictures::kBudgetBytes)) {
    PictureStore::Remove(d.front().name);
    d.pop_front();
  }
  return SpriteRef{std::move(name)};
}
}  // namespace

SpriteRef HostPictures::Add(Picture p, std::string_view label) {
  return Keep(std::make_shared<const Picture>(FitPicture(std::move(p), kHostPictureKeptSide)), label, 0, 0);
}

SpriteRef HostPictures::AddFile(const uint8_t* data, size_t size, std::string_view label, std::string& why) {
  // A hash match is taken as the same file: at worst another of the host's own pictures shows.
  const size_t key = std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(data), size));
  for (auto it = Pictures().rbegin(); it != Pictures().rend(); ++it)
    if (it->contentKey == key && it->contentSize == size && key != 0) return Keep(it->picture, label, key, size);
  auto p = DecodePicture(data, size, why);
  if (!p) return {};
  return Keep(std::make_shared<const Picture>(std::move(*p)), label, key, size);
}

const Picture* HostPictures::Find(std::string_view name) {
  for (auto& k : Pictures())
    if (k.name == name) return k.picture.get();
  return nullptr;
}

size_t HostPictures::Count() { return Pictures().size(); }

size_t HostPictures::Bytes() { return PixelBytes(Pictures()); }

void HostPictures::Clear() {
  for (const Kept& k : Pictures()) PictureStore::Remove(k.name);
  Pictures().clear();
}

}  // namespace velmo
