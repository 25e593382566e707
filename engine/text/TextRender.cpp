#include "engine/text/TextRender.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/text/Font.h"

namespace velmo {

namespace {

// Largest picture a text may make; beyond this it is cut (a runaway text must not exhaust memory).
constexpr int kMaxSurfaceSide = 8192;

TTF_Font* FontOf(const TextSpan& r) {
  return Fonts::Get().Open(static_cast<int>(std::lround(r.size)), r.bold, r.italic);
}

float Measure(TTF_Font* f, const std::string& s) {
  if (!f || s.empty()) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

// Decodes one UTF-8 code point at s[i], advancing i; a broken byte reads as U+FFFD and moves on.
char32_t NextCodePoint(const std::string& s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k < len; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += len;
  return cp;
}

// Characters that may start or end a line on their own: Chinese and Japanese script and full-width forms.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Closing punctuation stays with the character before it rather than starting a line.
bool IsClosingPunct(char32_t c) {
  switch (c) {
    case U'\uFF0C':
    case U'\u3002':
    case U'\uFF01':
    case U'\uFF1F':
    case U'\u3001':
    case U'\uFF1B':
    case U'\uFF1A':
    case U'\uFF09':
    case U'\u300D':
    case U'\u300F':
    case U'\u3011':
    case U'\u201D':
    case ',':
    case '.':
    case '!':
    case '?':
    case ';':
    case ':':
    case ')': return true;
    default: return false;
  }
}

struct Token {
  enum Kind { Word, Space, Newline } kind = Word;
  size_t run = 0;
  std::string text;
  float width = 0;
};

std::vector<Token> Tokenise(const TextBlock& b) {
  std::vector<Token> out;
  for (size_t r = 0; r < b.runs.size(); ++r) {
    const std::string& s = b.runs[r].text;
    TTF_Font* f = FontOf(b.runs[r]);
    size_t i = 0;
    while (i < s.size()) {
      const size_t start = i;
      const char32_t c = NextCodePoint(s, i);
      Token::Kind kind = c == '\n' ? Token::Newline : (c == ' ' || c == '\t') ? Token::Space : Token::Word;
      if (c == '\r') continue;
      std::string piece = c == '\t' ? std::string(" ") : s.substr(start, i - start);
      const bool cjk = IsCjk(c);
      // A word goes on until a space, a newline or a Chinese character; a Chinese character is a word
      // of its own (plus any closing punctuation after it).
      if (kind == Token::Word) {
        while (i < s.size()) {
          size_t j = i;
          const char32_t n = NextCodePoint(s, j);
          if (n == '\n' || n == ' ' || n == '\t' || n == '\r') break;
          if ((cjk || IsCjk(n)) && !IsClosingPunct(n)) break;
          piece += s.substr(i, j - i);
          i = j;
        }
      }
      // Closing punctuation right after a Chinese word of the previous token of this run joins it.
      if (kind == Token::Word && !out.empty() && out.back().kind == Token::Word && out.back().run == r &&
          IsClosingPunct(c) && piece.size() == i - start) {
        out.back().text += piece;
        out.back().width = Measure(f, out.back().text);
        continue;
      }
      if (kind == Token::Newline) piece.clear();
      out.push_back({kind, r, piece, Measure(f, piece)});
    }
  }
  return out;
}

// Splits a word into single characters, for a word wider than the box.
std::vector<Token> SplitChars(const Token& t, TTF_Font* f) {
  std::vector<Token> out;
  size_t i = 0;
  while (i < t.text.size()) {
    const size_t start = i;
    NextCodePoint(t.text, i);
    std::string ch = t.text.substr(start, i - start);
    out.push_back({Token::Word, t.run, ch, Measure(f, ch)});
  }
  return out;
}

struct PendingLine {
  std::vector<Token> tokens;
  float width = 0;
  bool HasWord() const {
    return std::any_of(tokens.begin(), tokens.end(), [](const Token& t) { return t.kind == Token::Word; });
  }
};

}  // namespace

TextLayout LayoutText(const TextBlock& b) {
  TextLayout out;
  if (!Fonts::Get().ready()) return out;
  const std::vector<Token> tokens = Tokenise(b);

  std::vector<PendingLine> lines(1);
  bool wrapped = false;  // the current line began because the previous one was full
  auto newLine = [&](bool byWrap) {
    // Spaces at the end of a line take no room.
    auto& cur = lines.back();
    while (!cur.tokens.empty() && cur.tokens.back().kind == Token::Space) {
      cur.width -= cur.tokens.back().width;
      cur.tokens.pop_back();
    }
    lines.emplace_back();
    wrapped = byWrap;
  };
  auto place = [&](const Token& t) {
    auto& cur = lines.back();
    if (b.wrap && cur.HasWord() && cur.width + t.width > b.boxW) newLine(true);
    lines.back().tokens.push_back(t);
    lines.back().width += t.width;
  };
  for (const Token& t : tokens) {
    if (t.kind == Token::Newline) {
      newLine(false);
    } else if (t.kind == Token::Space) {
      if (wrapped && lines.back().tokens.empty()) continue;  // no leading spaces after a wrap
      lines.back().tokens.push_back(t);
      lines.back().width += t.width;
    } else if (b.wrap && t.width > b.boxW && b.boxW > 0) {
      for (const Token& c : SplitChars(t, FontOf(b.runs[t.run]))) place(c);
    } else {
      place(t);
    }
  }
  newLine(false);
  lines.pop_back();

  TTF_Font* baseFont = b.runs.empty() ? nullptr : FontOf(b.runs.front());
  for (PendingLine& pl : lines) {
    TextLine line;
    // Neighbouring tokens of one run are drawn as one piece, so kerning inside it is kept.
    for (const Token& t : pl.tokens) {
      if (!line.segments.empty() && line.segments.back().run == t.run) line.segments.back().text += t.text;
      else line.segments.push_back({t.run, t.text, 0, 0});
    }
    float x = 0, skip = 0, ascent = 0;
    for (TextSegment& s : line.segments) {
      TTF_Font* f = FontOf(b.runs[s.run]);
      s.x = x;
      s.width = Measure(f, s.text);
      x += s.width;
      if (f) {
        skip = std::max(skip, static_cast<float>(TTF_FontLineSkip(f)));
        ascent = std::max(ascent, static_cast<float>(TTF_FontAscent(f)));
      }
    }
    if (line.segments.empty() && baseFont) {
      skip = static_cast<float>(TTF_FontLineSkip(baseFont));
      ascent = static_cast<float>(TTF_FontAscent(baseFont));
    }
    line.width = x;
    line.height = skip * b.lineSpacing;
    line.ascent = ascent;
    out.width = std::max(out.width, line.width);
    out.height += line.height;
    out.lines.push_back(std::move(line));
  }

  float top = AlignedTop(b, out.height);
  for (TextLine& line : out.lines) {
    line.x = b.h == HAlign::Left ? 0 : b.h == HAlign::Center ? (b.boxW - line.width) * 0.5f : b.boxW - line.width;
    line.y = top;
    top += line.height;
  }
  return out;
}

float AlignedTop(const TextBlock& b, float height) {
  return b.v == VAlign::Top ? 0 : b.v == VAlign::Middle ? (b.boxH - height) * 0.5f : b.boxH - height;
}

namespace {

// Whether two blocks lay out alike: everything but the box height, the vertical alignment and the
// outline.
bool SameLayoutInput(const TextBlock& a, const TextBlock& b) {
  return a.boxW == b.boxW && a.h == b.h && a.wrap == b.wrap && a.lineSpacing == b.lineSpacing && a.runs == b.runs;
}

size_t LayoutHash(const TextBlock& b) {
  size_t h = std::hash<float>{}(b.boxW) ^ (static_cast<size_t>(b.h) << 1) ^ (static_cast<size_t>(b.wrap) << 3);
  for (const TextSpan& r : b.runs)
    h = h * 1099511628211ull ^ std::hash<std::string>{}(r.text) ^ std::hash<float>{}(r.size);
  return h;
}

struct CachedLayout {
  size_t hash = 0;
  TextBlock block;
  std::shared_ptr<const TextLayout> layout;
  uint64_t used = 0;
};

}  // namespace

std::shared_ptr<const TextLayout> SharedLayout(const TextBlock& block) {
  static std::vector<CachedLayout> cache;  // main thread only, as the font is
  static uint64_t clock = 0;
  constexpr size_t kKept = 8;
  if (!Fonts::Get().ready()) return std::make_shared<const TextLayout>();
  const size_t h = LayoutHash(block);
  ++clock;
  for (CachedLayout& c : cache)
    if (c.hash == h && SameLayoutInput(c.block, block)) {
      c.used = clock;
      return c.layout;
    }
  TextBlock key = block;
  key.v = VAlign::Top;
  key.boxH = 0;
  auto layout = std::make_shared<const TextLayout>(LayoutText(key));
  if (cache.size() >= kKept)
    cache.erase(std::min_element(cache.begin(), cache.end(), [](auto& a, auto& b) { return a.used < b.used; }));
  cache.push_back({h, std::move(key), layout, clock});
  return layout;
}

namespace {

// Straight-alpha "over" of a coverage mask in colour `c` onto an ARGB8888 picture.
void Composite(SDL_Surface* dst, const SDL_Surface* mask, int ox, int oy, Color c) {
  const float cr = Clamp01(c.r) * 255, cg = Clamp01(c.g) * 255, cb = Clamp01(c.b) * 255, ca = Clamp01(c.a);
  if (ca <= 0) return;
  // Over a transparent pixel (most of a text's picture) the result is the colour at the mask's
  // alpha: looked up, not divided, with the same arithmetic as the general case below.
  const uint32_t rgb = (static_cast<uint32_t>(std::lround(cr)) << 16) | (static_cast<uint32_t>(std::lround(cg)) << 8) |
                       static_cast<uint32_t>(std::lround(cb));
  uint32_t onClear[256];
  for (uint32_t m = 0; m < 256; ++m) {
    const float sa = static_cast<float>(m) / 255.0f * ca;
    onClear[m] = sa <= 0 ? 0 : (static_cast<uint32_t>(std::lround(sa * 255)) << 24) | rgb;
  }
  for (int y = 0; y < mask->h; ++y) {
    const int dy = oy + y;
    if (dy < 0 || dy >= dst->h) continue;
    const auto* srow = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(mask->pixels) + y * mask->pitch);
    auto* drow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch);
    for (int x = 0; x < mask->w; ++x) {
      const int dx = ox + x;
      if (dx < 0 || dx >= dst->w) continue;
      const uint32_t d = drow[dx];
      if ((d >> 24) == 0) {
        if (const uint32_t v = onClear[srow[x] >> 24]) drow[dx] = v;
        continue;
      }
      const float sa = static_cast<float>(srow[x] >> 24) / 255.0f * ca;
      if (sa <= 0) continue;
      const float da = static_cast<float>(d >> 24) / 255.0f;
      const float oa = sa + da * (1 - sa);
      const float k = da * (1 - sa);
      const float r = (cr * sa + static_cast<float>((d >> 16) & 0xFF) * k) / oa;
      const float g = (cg * sa + static_cast<float>((d >> 8) & 0xFF) * k) / oa;
      const float bl = (cb * sa + static_cast<float>(d & 0xFF) * k) / oa;
      drow[dx] = (static_cast<uint32_t>(std::lround(oa * 255)) << 24) | (static_cast<uint32_t>(std::lround(r)) << 16) |
                 (static_cast<uint32_t>(std::lround(g)) << 8) | static_cast<uint32_t>(std::lround(bl));
    }
  }
}

}  // namespace

namespace {

// Rasterises lines [first, last) of `layout`; `shift` moves their y into the box.
RenderedText RenderLines(const TextBlock& b, const TextLayout& layout, size_t first, size_t last, float shift) {
  RenderedText out;
  if (first >= last || layout.width <= 0) return out;

  float minX = layout.lines[first].x, maxX = minX, height = 0;
  for (size_t i = first; i < last; ++i) {
    const TextLine& l = layout.lines[i];
    height += l.height;
    if (l.segments.empty()) continue;
    minX = std::min(minX, l.x);
    maxX = std::max(maxX, l.x + l.width);
  }
  const int mx = b.outline ? static_cast<int>(std::ceil(std::fabs(b.outlineDistance.x))) : 0;
  const int my = b.outline ? static_cast<int>(std::ceil(std::fabs(b.outlineDistance.y))) : 0;
  const float top = layout.lines[first].y + shift;
  const int w = std::min(kMaxSurfaceSide, static_cast<int>(std::ceil(maxX - minX)) + 2 * mx + 2);
  const int h = std::min(kMaxSurfaceSide, static_cast<int>(std::ceil(height)) + 2 * my + 2);
  if (w <= 0 || h <= 0) return out;
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!dst) return out;
  SDL_FillRect(dst, nullptr, 0);

  // Each piece is rasterised once as a white coverage mask, then laid down in its colours.
  struct Piece {
    SDL_Surface* mask = nullptr;
    int x = 0, y = 0;
    Color color;
  };
  std::vector<Piece> pieces;
  const SDL_Color white{255, 255, 255, 255};
  for (size_t i = first; i < last; ++i) {
    const TextLine& l = layout.lines[i];
    // Lines below the picture's cut-off would only be rasterised to be thrown away.
    if (l.y + shift - top > static_cast<float>(h)) break;
    for (const TextSegment& s : l.segments) {
      const TextSpan& run = b.runs[s.run];
      TTF_Font* f = FontOf(run);
      if (!f || s.text.empty()) continue;
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, s.text.c_str(), white);
      if (!glyphs) continue;
      SDL_Surface* mask = glyphs;
      if (glyphs->format->format != SDL_PIXELFORMAT_ARGB8888) {
        mask = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(glyphs);
        if (!mask) continue;
      }
      pieces.push_back({mask, static_cast<int>(std::lround(l.x + s.x - minX)) + mx + 1,
                        static_cast<int>(std::lround(l.y + shift - top + (l.ascent - TTF_FontAscent(f)))) + my + 1,
                        run.color});
    }
  }
  if (b.outline) {
    // Under every letter, so a neighbour's outline never covers a letter; it fades with the run's alpha.
    const int odx = static_cast<int>(std::lround(b.outlineDistance.x));
    const int ody = static_cast<int>(std::lround(b.outlineDistance.y));
    for (const Piece& p : pieces) {
      Color oc = b.outlineColor;
      oc.a *= p.color.a;
      for (int sx : {-1, 1})
        for (int sy : {-1, 1}) Composite(dst, p.mask, p.x + sx * odx, p.y - sy * ody, oc);
    }
  }
  for (const Piece& p : pieces) {
    Composite(dst, p.mask, p.x, p.y, p.color);
    SDL_FreeSurface(p.mask);
  }
  out.surface = dst;
  out.x = minX - static_cast<float>(mx) - 1;
  out.y = top - static_cast<float>(my) - 1;
  return out;
}

}  // namespace

RenderedText RenderText(const TextBlock& b) {
  const TextLayout layout = LayoutText(b);
  return RenderLines(b, layout, 0, layout.lines.size(), 0);
}

RenderedText RenderTextBand(const TextBlock& b, float top, float bottom) {
  const auto layout = SharedLayout(b);
  const float shift = AlignedTop(b, layout->height);
  const auto& lines = layout->lines;
  // The first line that ends below `top`, then every line that starts above `bottom`.
  auto first = std::partition_point(lines.begin(), lines.end(),
                                    [&](const TextLine& l) { return l.y + shift + l.height <= top; });
  auto last = std::partition_point(first, lines.end(), [&](const TextLine& l) { return l.y + shift < bottom; });
  return RenderLines(b, *layout, static_cast<size_t>(first - lines.begin()), static_cast<size_t>(last - lines.begin()),
                     shift);
}

}  // namespace velmo
