#include "host/HostPicture.h"

#include <deque>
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
  Picture p;
  p.width = s->w;
  p.height = s->h;
  p.rgba.resize(static_cast<size_t>(p.width) * p.height * 4);
  SDL_LockSurface(s);
  for (int y = 0; y < p.height; ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    std::copy(row, row + static_cast<size_t>(p.width) * 4, p.rgba.begin() + static_cast<size_t>(y) * p.width * 4);
  }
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
  Picture picture;
};
std::deque<Kept>& Pictures() {
  static std::deque<Kept> d;
  return d;
}
uint64_t& Serial() {
  static uint64_t n = 0;
  return n;
}
}  // namespace

SpriteRef HostPictures::Add(Picture p, std::string_view label) {
  auto& d = Pictures();
  std::string name = "host:" + std::string(label) + "#" + std::to_string(++Serial());
  d.push_back({name, std::move(p)});
  while (d.size() > kKept) d.pop_front();
  return SpriteRef{std::move(name)};
}

const Picture* HostPictures::Find(std::string_view name) {
  for (auto& k : Pictures())
    if (k.name == name) return &k.picture;
  return nullptr;
}

size_t HostPictures::Count() { return Pictures().size(); }

void HostPictures::Clear() { Pictures().clear(); }

}  // namespace velmo
