#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_set>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <SDL.h>
#include <SDL_image.h>

#include "engine/FrameProfile.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/PictureScale.h"
#include "engine/render/PictureStore.h"
#include "engine/render/Pictures.h"
#include "engine/text/TextRender.h"

namespace velmo {

namespace {

constexpr int kDiscSize = 32;
// A clipped text whose box reaches this far past its clip is drawn in bands of this many rows.
constexpr float kBandRows = 512;

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); }

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

template <class T>
void HashIn(size_t& h, const T& v) {
  h ^= std::hash<T>{}(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
}

size_t HashBlock(const TextBlock& b) {
  size_t h = 0;
  for (const TextSpan& r : b.runs) {
    HashIn(h, r.text);
    HashIn(h, r.color.r);
    HashIn(h, r.color.g);
    HashIn(h, r.color.b);
    HashIn(h, r.color.a);
    HashIn(h, r.size);
    HashIn(h, r.bold);
    HashIn(h, r.italic);
  }
  HashIn(h, b.boxW);
  HashIn(h, b.boxH);
  HashIn(h, static_cast<int>(b.h));
  HashIn(h, static_cast<int>(b.v));
  HashIn(h, b.wrap);
  HashIn(h, b.lineSpacing);
  HashIn(h, b.outline);
  return h;
}

// The part of a quad between parameters (u0, v0) and (u1, v1), with the matching part of its picture.
DrawItem SubQuad(const DrawItem& it, float u0, float v0, float u1, float v1) {
  DrawItem s = it;
  s.origin = it.origin + it.ex * u0 + it.ey * v0;
  s.ex = it.ex * (u1 - u0);
  s.ey = it.ey * (v1 - v0);
  s.uv = {it.uv.x + it.uv.w * u0, it.uv.y + it.uv.h * v0, it.uv.w * (u1 - u0), it.uv.h * (v1 - v0)};
  return s;
}

// Cuts a quad whose picture area leaves 0..1 into pieces that each stay inside one repeat of the picture
// (SDL has no repeating texture mode).
void SplitWrapped(const DrawItem& it, std::vector<DrawItem>& out) {
  auto cuts = [](float start, float size) {
    // Parameters 0..1 along the quad where the picture coordinate crosses a whole number.
    std::vector<float> c{0};
    if (size != 0) {
      const float lo = std::min(start, start + size), hi = std::max(start, start + size);
      for (float k = std::floor(lo) + 1; k < hi && c.size() < 64; k += 1) c.push_back((k - start) / size);
    }
    c.push_back(1);
    std::sort(c.begin(), c.end());
    return c;
  };
  const auto us = cuts(it.uv.x, it.uv.w), vs = cuts(it.uv.y, it.uv.h);
  for (size_t i = 0; i + 1 < us.size(); ++i) {
    for (size_t j = 0; j + 1 < vs.size(); ++j) {
      if (us[i + 1] <= us[i] || vs[j + 1] <= vs[j]) continue;
      DrawItem s = SubQuad(it, us[i], vs[j], us[i + 1], vs[j + 1]);
      // Shift the piece's picture area back into the first repeat.
      const float cu = std::floor(std::min(s.uv.x, s.uv.x + s.uv.w) + 1e-5f);
      const float cv = std::floor(std::min(s.uv.y, s.uv.y + s.uv.h) + 1e-5f);
      s.uv.x -= cu;
      s.uv.y -= cv;
      s.wrap = false;
      out.push_back(std::move(s));
    }
  }
}

// The polygon a clockwise radial fill from the top leaves visible, in quad parameters.
std::vector<Vec2> RadialPolygon(float amount) {
  constexpr float kTwoPi = 6.28318530718f;
  const float end = Clamp01(amount) * kTwoPi;
  std::vector<Vec2> poly{{0.5f, 0.5f}, {0.5f, 0.0f}};
  // Corners of the square, clockwise on screen (v grows downwards), with their angle from the top.
  const Vec2 corners[4] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
  const float angles[4] = {kTwoPi / 8, 3 * kTwoPi / 8, 5 * kTwoPi / 8, 7 * kTwoPi / 8};
  for (int i = 0; i < 4; ++i)
    if (angles[i] < end) poly.push_back(corners[i]);
  const Vec2 d{std::sin(end), -std::cos(end)};
  const float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
  poly.push_back({0.5f + d.x * t, 0.5f + d.y * t});
  return poly;
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  format_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.num_texture_formats > 0
                ? info.texture_formats[0]
                : static_cast<uint32_t>(SDL_PIXELFORMAT_ARGB8888);

  static bool imgStarted = false;
  if (!imgStarted) {
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
      Log::Warn(std::string("SDL2_image: no PNG support: ") + IMG_GetError());
    imgStarted = true;
  }
}

Painter::~Painter() { Clear(); }

size_t Painter::pictureCount() const {
  return static_cast<size_t>(std::count_if(pictures_.begin(), pictures_.end(), [](auto& p) { return p.second.tex; }));
}

size_t Painter::textCount() const {
  size_t n = 0;
  for (auto& [h, v] : texts_) n += v.size();
  return n;
}

Painter::Stats Painter::stats() const {
  Stats s;
  for (auto& [n, p] : pictures_)
    if (p.tex) {
      ++s.pictures;
      s.pictureBytes += 4ull * static_cast<size_t>(p.w) * static_cast<size_t>(p.h);
    }
  for (auto& [h, v] : texts_)
    for (auto& e : v)
      if (e.tex) {
        ++s.texts;
        s.textBytes += 4ull * static_cast<size_t>(e.w) * static_cast<size_t>(e.h);
      }
  return s;
}

void Painter::Clear() {
  if (disc_) SDL_DestroyTexture(disc_);
  disc_ = nullptr;
  for (auto& [n, p] : pictures_)
    if (p.tex) SDL_DestroyTexture(p.tex);
  pictures_.clear();
  for (auto& [h, v] : texts_)
    for (auto& e : v)
      if (e.tex) SDL_DestroyTexture(e.tex);
  texts_.clear();
}

SDL_Texture* Painter::Disc() {
  if (disc_) return disc_;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kDiscSize, kDiscSize, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  const float r = kDiscSize * 0.5f;
  for (int y = 0; y < kDiscSize; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < kDiscSize; ++x) {
      const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
      const float a = Clamp01(r - d);  // one pixel of soft edge
      row[x] = (static_cast<uint32_t>(std::lround(a * 255)) << 24) | 0xFFFFFFu;
    }
  }
  disc_ = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (disc_) SDL_SetTextureBlendMode(disc_, SDL_BLENDMODE_BLEND);
  return disc_;
}

Painter::Picture& Painter::StoredPictureFor(const std::string& name) {
  const StoredPicture* held = PictureStore::Find(name);
  const uint64_t generation = held ? held->generation : 0;
  auto it = pictures_.find(name);
  if (it != pictures_.end()) {
    if (it->second.generation == generation) {
      it->second.lastUsed = frame_;
      return it->second;
    }
    // Replaced or let go since its texture was made.
    if (it->second.tex) SDL_DestroyTexture(it->second.tex);
    pictures_.erase(it);
  }
  FrameProfile::Scope timed(FramePhase::Texture);
  Picture p;
  p.lastUsed = frame_;
  p.stored = true;
  p.generation = generation;
  p.nothing = !held;
  if (held) {
    const ::velmo::Picture& px = *held->picture;
    // The surface borrows the stored pixels only while the texture is made from them.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px.rgba.data()), px.width, px.height, 32,
                                                        px.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (s) {
      p.tex = MakeTexture(s, p.opaque);
      SDL_FreeSurface(s);
    }
    p.w = px.width;
    p.h = px.height;
    if (!p.tex) Log::Warn("picture '" + name + "' (in memory): " + SDL_GetError() + "; drawn as a plain rectangle");
  }
  return pictures_.emplace(name, p).first->second;
}

size_t Painter::Preload(const std::vector<std::string>& names, size_t maxBytes,
                        const std::vector<std::string>& anySize) {
  ReadScale();
  for (auto& [key, p] : pictures_) p.pinned = false;
  const std::unordered_set<std::string> whole(anySize.begin(), anySize.end());
  size_t made = 0;
  for (const std::string& name : names) {
    if (PictureStore::Owns(name)) continue;
    const PictureInfo& info = LookupPicture(name);
    if (!info.exists()) continue;
    if (4ull * static_cast<size_t>(info.width) * static_cast<size_t>(info.height) > maxBytes && !whole.count(name))
      continue;
    const bool had = pictures_.count(info.file) > 0;
    Picture& p = PictureFor(name);
    p.pinned = true;
    made += had ? 0 : 1;
  }
  // The scene before it is gone: what the last painted frame did not show and the new scene does not
  // name goes now, not after the usual wait (the hub's backdrops are not kept through a level).
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    Picture& p = it->second;
    if (!p.pinned && !p.stored && p.tex && p.lastUsed < frame_) {
      SDL_DestroyTexture(p.tex);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
  GiveBackFreedMemory();
  return made;
}

size_t Painter::Release(const std::vector<std::string>& names) {
  std::unordered_set<std::string> files;
  for (const std::string& name : names)
    if (!PictureStore::Owns(name))
      if (const PictureInfo& info = LookupPicture(name); info.exists()) files.insert(info.file);
  size_t freed = 0;
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    Picture& p = it->second;
    if (!p.stored && p.tex && !files.count(it->first)) {
      SDL_DestroyTexture(p.tex);
      it = pictures_.erase(it);
      ++freed;
    } else {
      ++it;
    }
  }
  GiveBackFreedMemory();
  return freed;
}

void Painter::GiveBackFreedMemory() {
#ifdef __GLIBC__
  // The decoded files and the textures let go leave free pages inside the C heap, which it keeps
  // (resident) until something asks for them back.
  malloc_trim(0);
#endif
}

Painter::Picture& Painter::PictureFor(const std::string& name, float drawnW, float drawnH) {
  if (PictureStore::Owns(name)) return StoredPictureFor(name);
  const PictureInfo& info = LookupPicture(name);
  // The size the texture should have: the file's at the target's scale (the art's own size on the
  // reference screen), or more where it is drawn larger; never more than the file has. Not less where
  // it is drawn smaller: a picture drawn at two sizes would show other pixels in its first frame (made
  // at the first size, then again larger) than in the next. Sizes known without decoding are the header's.
  const auto want = [&](float drawn, int file, float scale) {
    const float px = std::max(drawn, static_cast<float>(file) * scale);
    return std::clamp(static_cast<int>(std::ceil(px - 0.01f)), 1, std::max(1, file));
  };
  // Keyed by file, so a picture of another assets root with the same name is another texture.
  const std::string& key = info.exists() ? info.file : name;
  auto it = pictures_.find(key);
  if (it != pictures_.end()) {
    Picture& p = it->second;
    p.lastUsed = frame_;
    // Drawn larger than it was made (a tween, a bigger window): made again, larger.
    if (p.tex && ((drawnW > p.w + 1 && p.w < p.fileW) || (drawnH > p.h + 1 && p.h < p.fileH))) {
      const int w = std::max(p.w, want(drawnW, p.fileW, scaleX_)), h = std::max(p.h, want(drawnH, p.fileH, scaleY_));
      SDL_DestroyTexture(p.tex);
      p.tex = nullptr;
      Bake(p, name, info.file, w, h);
    }
    return p;
  }
  FrameProfile::Scope timed(FramePhase::Texture);
  Picture p;
  p.lastUsed = frame_;
  if (!info.exists()) {
    Resources::ReportMissingPicture(name, "");
  } else {
    p.fileW = info.width;
    p.fileH = info.height;
    Bake(p, name, info.file, want(drawnW, info.width, scaleX_), want(drawnH, info.height, scaleY_));
  }
  return pictures_.emplace(key, p).first->second;
}

Painter::Picture& Painter::PictureOf(const DrawItem& it) {
  // Target pixels a whole repeat of the picture covers along each edge.
  const float w = std::hypot(it.ex.x, it.ex.y) * scaleX_ / std::max(1e-3f, std::fabs(it.uv.w));
  const float h = std::hypot(it.ey.x, it.ey.y) * scaleY_ / std::max(1e-3f, std::fabs(it.uv.h));
  return PictureFor(it.picture, w, h);
}

bool Painter::Bake(Picture& p, const std::string& name, const std::string& file, int w, int h) {
  SDL_Surface* s = IMG_Load(file.c_str());
  if (!s) {
    Log::Warn("picture '" + name + "' (" + file + ") cannot be read: " + IMG_GetError());
    return false;
  }
  ++decodes_;
  p.fileW = s->w;
  p.fileH = s->h;
  w = p.fileW > 0 && w > 0 ? std::min(w, s->w) : s->w;
  h = p.fileH > 0 && h > 0 ? std::min(h, s->h) : s->h;
  p.tex = MakeTexture(s, p.opaque, w, h);
  SDL_FreeSurface(s);
  if (!p.tex) {
    Log::Warn("picture '" + name + "': " + SDL_GetError());
    return false;
  }
  SDL_QueryTexture(p.tex, nullptr, nullptr, &p.w, &p.h);
  return true;
}

SDL_Texture* Painter::MakeTexture(SDL_Surface* s, bool& opaque, int w, int h) {
  SDL_Surface* conv = nullptr;
  if ((w > 0 && w < s->w) || (h > 0 && h < s->h)) {
    // Shrunk straight from the decoded pixels (no full-size copy in between); the filter writes
    // ARGB8888, the renderer's own format wherever this runs.
    SDL_Surface* from = s->format->BytesPerPixel == 4 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    conv = from ? ShrinkPicture(from, w > 0 ? std::min(w, s->w) : s->w, h > 0 ? std::min(h, s->h) : s->h) : nullptr;
    if (from && from != s) SDL_FreeSurface(from);
  }
  if (conv && conv->format->format != format_) {
    SDL_Surface* again = SDL_ConvertSurfaceFormat(conv, format_, 0);
    if (again) SDL_FreeSurface(conv), conv = again;
  }
  if (!conv) conv = s->format->format == format_ ? s : SDL_ConvertSurfaceFormat(s, format_, 0);
  SDL_Surface* use = conv ? conv : s;
  opaque = true;
  if (const Uint32 amask = use->format->Amask; amask != 0 && use->format->BytesPerPixel == 4) {
    for (int y = 0; y < use->h && opaque; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(use->pixels) + y * use->pitch);
      for (int x = 0; x < use->w; ++x)
        if ((row[x] & amask) != amask) {
          opaque = false;
          break;
        }
    }
  } else if (amask != 0 || SDL_HasColorKey(use)) {
    opaque = false;  // a format this check does not read: blend it, to be safe
  }
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, use);
  if (conv && conv != s) SDL_FreeSurface(conv);
  if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  return tex;
}

void Painter::FindHidden(const DrawList& list) {
  int w = 0, h = 0;
  SDL_RenderGetLogicalSize(renderer_, &w, &h);
  if (w <= 0 || h <= 0) SDL_GetRendererOutputSize(renderer_, &w, &h);
  const float tw = static_cast<float>(w), th = static_cast<float>(h);
  shown_.assign(list.items.size(), Shown{});
  bands_.clear();
  for (size_t i = list.items.size(); i-- > 0;) {
    const DrawItem& it = list.items[i];
    if (it.color.a <= 0) continue;
    const Vec2 p[3] = {it.origin + it.ex, it.origin + it.ey, it.origin + it.ex + it.ey};
    float y0 = it.origin.y, y1 = it.origin.y, x0 = it.origin.x, x1 = it.origin.x;
    for (const Vec2& q : p) {
      y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
      x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
    }
    const bool straight = it.ex.y == 0 && it.ey.x == 0;
    // What the bands above leave of it: rows [top, bottom) of the target.
    float top = std::max(y0, 0.0f), bottom = std::min(y1, th);
    for (const Band& b : bands_) {
      if (b.y0 <= top && top < b.y1) top = b.y1;
      if (b.y0 < bottom && bottom <= b.y1) bottom = b.y0;
    }
    if (top >= bottom) {
      shown_[i] = {1, 0};
      continue;
    }
    // A plain picture upright on screen is cut to what shows; anything else is drawn whole.
    if (straight && it.kind == DrawItem::Kind::Picture && it.fill == FillKind::Full && !it.wrap && it.ey.y > 0 &&
        (top > y0 || bottom < y1))
      shown_[i] = {(top - y0) / it.ey.y, (bottom - y0) / it.ey.y};
    // Does it hide what lies under it, across the whole width?
    if (!straight || it.kind != DrawItem::Kind::Picture || it.wrap || ToByte(it.color.a) != 255) continue;
    if (it.fill != FillKind::Full && it.fillAmount < 1) continue;
    if (x0 > 0 || x1 < tw) continue;
    float c0 = std::max(y0, 0.0f), c1 = std::min(y1, th);
    if (it.clipped) {
      if (it.clip.x > 0 || it.clip.x + it.clip.w < tw) continue;
      c0 = std::max(c0, it.clip.y), c1 = std::min(c1, it.clip.y + it.clip.h);
    }
    if (c0 >= c1) continue;
    if (!it.picture.empty()) {
      const Picture& pic = PictureOf(it);
      if (pic.nothing || !pic.tex || !pic.opaque) continue;
    }
    // Whole target rows only: a band edge inside a row would let that row's blend show a seam.
    Band nb{std::ceil(c0), std::floor(c1)};
    if (nb.y0 >= nb.y1) continue;
    size_t kept = 0;
    for (size_t j = 0; j < bands_.size(); ++j) {
      const Band b = bands_[j];
      if (b.y1 < nb.y0 || b.y0 > nb.y1) bands_[kept++] = b;
      else nb = {std::min(nb.y0, b.y0), std::max(nb.y1, b.y1)};
    }
    bands_.resize(kept);
    bands_.push_back(nb);
    std::sort(bands_.begin(), bands_.end(), [](const Band& a, const Band& b) { return a.y0 < b.y0; });
  }
}

Painter::RenderedTextEntry& Painter::TextFor(const TextBlock& block, float bandTop, float bandBottom) {
  auto& bucket = texts_[HashBlock(block)];
  for (auto& e : bucket) {
    if (e.bandTop == bandTop && e.bandBottom == bandBottom && e.block == block) {
      e.lastUsed = frame_;
      return e;
    }
  }
  FrameProfile::Scope timed(FramePhase::Text);
  RenderedTextEntry e;
  e.block = block;
  e.bandTop = bandTop;
  e.bandBottom = bandBottom;
  e.lastUsed = frame_;
  RenderedText r = bandBottom >= bandTop ? RenderTextBand(block, bandTop, bandBottom) : RenderText(block);
  if (r.surface) {
    e.tex = SDL_CreateTextureFromSurface(renderer_, r.surface);
    e.w = r.surface->w;
    e.h = r.surface->h;
    e.x = r.x;
    e.y = r.y;
    SDL_FreeSurface(r.surface);
    if (e.tex) SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
  }
  bucket.push_back(std::move(e));
  return bucket.back();
}

void Painter::DrawPicture(const DrawItem& it, SDL_Texture* tex, int tw, int th, bool opaque) {
  if (it.color.a <= 0) return;
  if (it.wrap && it.fill == FillKind::Full) {
    std::vector<DrawItem> pieces;
    SplitWrapped(it, pieces);
    for (const DrawItem& p : pieces) DrawPicture(p, tex, tw, th, opaque);
    return;
  }
  const float a = Clamp01(it.fillAmount);
  if (it.fill == FillKind::Horizontal || it.fill == FillKind::Vertical) {
    if (a <= 0) return;
    const DrawItem part = it.fill == FillKind::Horizontal ? SubQuad(it, 0, 0, a, 1) : SubQuad(it, 0, 1 - a, 1, 1);
    DrawItem full = part;
    full.fill = FillKind::Full;
    DrawPicture(full, tex, tw, th, opaque);
    return;
  }
  const SDL_Color col = ToSdl(it.color);

  if (it.fill == FillKind::Radial360 && a < 1) {
    if (a <= 0) return;
    const std::vector<Vec2> poly = RadialPolygon(a);
    std::vector<SDL_Vertex> verts;
    verts.reserve(poly.size());
    for (Vec2 p : poly) {
      const Vec2 pos = it.origin + it.ex * p.x + it.ey * p.y;
      verts.push_back({{pos.x, pos.y}, col, {it.uv.x + it.uv.w * p.x, it.uv.y + it.uv.h * p.y}});
    }
    std::vector<int> idx;
    for (size_t i = 1; i + 1 < poly.size(); ++i)
      idx.insert(idx.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    if (tex) {
      SDL_SetTextureColorMod(tex, 255, 255, 255);
      SDL_SetTextureAlphaMod(tex, 255);
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                       static_cast<int>(idx.size()));
    return;
  }

  const bool axis = it.ex.y == 0 && it.ey.x == 0;
  if (axis) {
    // The common case, and the fast one in SDL's software renderer: a straight copy.
    const SDL_FRect dst{it.origin.x + std::min(0.0f, it.ex.x), it.origin.y + std::min(0.0f, it.ey.y),
                        std::fabs(it.ex.x), std::fabs(it.ey.y)};
    if (!tex) {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
      SDL_RenderFillRectF(renderer_, &dst);
      return;
    }
    // Picture areas given upside down or mirrored become a flip of the copy.
    int flip = SDL_FLIP_NONE;
    if ((it.ex.x < 0) != (it.uv.w < 0)) flip |= SDL_FLIP_HORIZONTAL;
    if ((it.ey.y < 0) != (it.uv.h < 0)) flip |= SDL_FLIP_VERTICAL;
    const float ux = std::min(it.uv.x, it.uv.x + it.uv.w), uy = std::min(it.uv.y, it.uv.y + it.uv.h);
    const SDL_Rect src{static_cast<int>(std::lround(ux * tw)), static_cast<int>(std::lround(uy * th)),
                       static_cast<int>(std::lround(std::fabs(it.uv.w) * tw)),
                       static_cast<int>(std::lround(std::fabs(it.uv.h) * th))};
    if (src.w <= 0 || src.h <= 0) return;
    // A picture shown at its own size on the target (texts on a target of the reference's size, and
    // pictures baked at the size they are drawn) lands on whole target pixels: it stays sharp, not
    // blurred by a fraction of a texel, and the software renderer copies it instead of stretching it.
    SDL_FRect at = dst;
    if (std::fabs(at.w * scaleX_ - static_cast<float>(src.w)) < 0.5f &&
        std::fabs(at.h * scaleY_ - static_cast<float>(src.h)) < 0.5f)
      at = {std::round(at.x * scaleX_) / scaleX_, std::round(at.y * scaleY_) / scaleY_,
            static_cast<float>(src.w) / scaleX_, static_cast<float>(src.h) / scaleY_};
    SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex, col.a);
    SDL_SetTextureBlendMode(tex, opaque && col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer_, tex, &src, &at);
    else SDL_RenderCopyExF(renderer_, tex, &src, &at, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }

  // Rotated or skewed: two textured triangles.
  Vec2 p[4] = {it.origin, it.origin + it.ex, it.origin + it.ex + it.ey, it.origin + it.ey};
  // A quarter-turned picture still covers an upright rectangle on screen. SDL copies two triangles that
  // form one as a plain rectangle copy, which maps some quarter turns wrongly (one seen from behind lies
  // on its side); a hundredth of a pixel off square keeps it from taking that shortcut.
  if (it.ex.x == 0 && it.ey.y == 0) p[2].x += 0.01f;
  const Vec2 t[4] = {{it.uv.x, it.uv.y},
                     {it.uv.x + it.uv.w, it.uv.y},
                     {it.uv.x + it.uv.w, it.uv.y + it.uv.h},
                     {it.uv.x, it.uv.y + it.uv.h}};
  SDL_Vertex verts[4];
  for (int i = 0; i < 4; ++i) verts[i] = {{p[i].x, p[i].y}, col, {t[i].x, t[i].y}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  if (tex) {
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderGeometry(renderer_, tex, verts, 4, idx, 6);
}

void Painter::DrawText(const DrawItem& it) {
  if (!it.text || it.color.a <= 0) return;
  const TextBlock& b = *it.text;
  float bandTop = 0, bandBottom = -1;
  const bool upright = it.ex.y == 0 && it.ey.x == 0 && it.ex.x > 0 && it.ey.y > 0 && b.boxH > 0;
  if (it.clipped && upright && it.ey.y > it.clip.h + 2 * kBandRows) {
    // Box rows that show, widened to whole bands so that scrolling reuses the pictures.
    const float k = it.ey.y / b.boxH;  // screen pixels per box row
    const float top = std::max(0.0f, (it.clip.y - it.origin.y) / k);
    const float bottom = std::min(b.boxH, (it.clip.y + it.clip.h - it.origin.y) / k);
    if (bottom <= top) return;
    bandTop = std::floor(top / kBandRows) * kBandRows;
    bandBottom = std::ceil(bottom / kBandRows) * kBandRows;
  }
  RenderedTextEntry& e = TextFor(b, bandTop, bandBottom);
  if (!e.tex) return;
  // The quad is the text's box; the picture sits at (x, y) inside it, in box pixels.
  const float bw = b.boxW > 0 ? b.boxW : 1, bh = b.boxH > 0 ? b.boxH : 1;
  DrawItem q =
      SubQuad(it, e.x / bw, e.y / bh, (e.x + static_cast<float>(e.w)) / bw, (e.y + static_cast<float>(e.h)) / bh);
  q.uv = {0, 0, 1, 1};
  q.fill = FillKind::Full;
  q.wrap = false;
  DrawPicture(q, e.tex, e.w, e.h);
}

void Painter::ReadScale() {
  SDL_RenderGetScale(renderer_, &scaleX_, &scaleY_);
  if (!(scaleX_ > 0) || !(scaleY_ > 0)) scaleX_ = scaleY_ = 1;
}

void Painter::Paint(const DrawList& list) {
  ++frame_;
  ReadScale();
  const SDL_Color bg = ToSdl(list.clear);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(renderer_);
  FindHidden(list);
  for (size_t i = 0; i < list.items.size(); ++i) {
    const Shown part = shown_[i];
    if (part.v0 >= part.v1) continue;  // wholly under opaque layers
    const DrawItem& it = list.items[i];
    const bool cut = part.v0 > 0 || part.v1 < 1;
    SetClip(it);
    if (it.kind == DrawItem::Kind::Text) {
      DrawText(it);
    } else if (it.kind == DrawItem::Kind::Disc) {
      DrawPicture(it, Disc(), kDiscSize, kDiscSize);
    } else if (it.picture.empty()) {
      DrawPicture(cut ? SubQuad(it, 0, part.v0, 1, part.v1) : it, nullptr, 0, 0);
    } else {
      Picture& p = PictureOf(it);
      if (p.nothing) continue;
      // Only its visible rows, widened to whole texels (a cut inside one would move the picture by
      // a fraction of a texel); the rows widened into lie under the opaque layer that hid them.
      // A picture baked smaller than the list's pixels seldom has a texel edge on a cut row.
      if (cut && p.tex && it.uv.h > 0) {
        const float th = static_cast<float>(p.h);
        const auto texel = [&](float v) { return (it.uv.y + it.uv.h * v) * th; };
        const auto back = [&](float t) { return std::clamp((t / th - it.uv.y) / it.uv.h, 0.0f, 1.0f); };
        const float v0 = back(std::floor(texel(part.v0) + 1e-3f)), v1 = back(std::ceil(texel(part.v1) - 1e-3f));
        DrawPicture(SubQuad(it, 0, v0, 1, v1), p.tex, p.w, p.h, p.opaque);
      } else {
        DrawPicture(it, p.tex, p.w, p.h, p.opaque);
      }
    }
  }
  if (clipOn_) SDL_RenderSetClipRect(renderer_, nullptr);
  clipOn_ = false;
  Sweep();
}

void Painter::SetClip(const DrawItem& it) {
  if (!it.clipped) {
    if (clipOn_) SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    return;
  }
  if (clipOn_ && clipAt_.x == it.clip.x && clipAt_.y == it.clip.y && clipAt_.w == it.clip.w && clipAt_.h == it.clip.h)
    return;
  // Whole pixels that cover the clip: an edge between two pixels must not lose a row.
  const int x0 = static_cast<int>(std::floor(it.clip.x)), y0 = static_cast<int>(std::floor(it.clip.y));
  const int x1 = static_cast<int>(std::ceil(it.clip.x + it.clip.w)),
            y1 = static_cast<int>(std::ceil(it.clip.y + it.clip.h));
  const SDL_Rect r{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
  SDL_RenderSetClipRect(renderer_, &r);
  clipOn_ = true;
  clipAt_ = it.clip;
}

void Painter::Sweep() {
  // Checked every 30 painted frames: the walk is cheap but pointless every frame.
  if (frame_ % 30 != 0) return;
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    // A missing file stays known as missing, so its warning is written once. The texture of a stored
    // picture the store replaced or let go is dropped at the next check, so an evicted picture's
    // memory goes with it.
    const Picture& p = it->second;
    const bool unused = frame_ - p.lastUsed > static_cast<uint64_t>(pictureKeepFrames);
    bool stale = false;
    if (p.stored) {
      const StoredPicture* held = PictureStore::Find(it->first);
      stale = (held ? held->generation : 0) != p.generation;
    }
    if (stale || (unused && !p.pinned && (p.tex || p.stored))) {
      if (p.tex) SDL_DestroyTexture(p.tex);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = texts_.begin(); it != texts_.end();) {
    auto& v = it->second;
    v.erase(std::remove_if(v.begin(), v.end(),
                           [&](RenderedTextEntry& e) {
                             if (frame_ - e.lastUsed <= static_cast<uint64_t>(textKeepFrames)) return false;
                             if (e.tex) SDL_DestroyTexture(e.tex);
                             return true;
                           }),
            v.end());
    it = v.empty() ? texts_.erase(it) : std::next(it);
  }
}

}  // namespace velmo
