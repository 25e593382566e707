/*
 * Turns marked-up text into runs of one look each, or into the bare characters a reader sees. Both
 * results come from the same two steps: Tokenize cuts the text into plain stretches and readable
 * tags, then Match flags the tags that pair up. A flagged tag changes the look or is dropped; any
 * other goes out as the characters it was written with. Tokens hold views into the caller's text
 * and must not outlive it, while the results own their strings.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace velmo {
namespace {

enum class Mark { None, Bold, Italic, Color, Size };

struct Token {
  enum Kind { Text, Open, Close } kind = Text;
  Mark mark = Mark::None;
  std::string_view raw;  // the characters as written (shown when the mark is not applied)
  Color color{};
  int size = 0;
  bool matched = false;
};

// tolower is defined only for unsigned char values and EOF, so bytes above 127, negative where
// char is signed, are cast first.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

bool StartsNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

std::string_view Unquote(std::string_view v) {
  // Quotes come off only as an equal pair; a lone one stays in the value and makes the colour or
  // number after it fail to parse.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads one tag body (between < and >) into `t`; false when it is no mark we apply.
bool ReadTag(std::string_view body, Token& t) {
  // `t` may be half filled when this returns false, so the caller must drop it, as Tokenize does.
  if (body.empty()) return false;
  if (body[0] == '/') {
    const std::string_view name = body.substr(1);
    t.kind = Token::Close;
    if (EqualsNoCase(name, "b")) t.mark = Mark::Bold;
    else if (EqualsNoCase(name, "i")) t.mark = Mark::Italic;
    else if (EqualsNoCase(name, "color")) t.mark = Mark::Color;
    else if (EqualsNoCase(name, "size")) t.mark = Mark::Size;
    else return false;
    return true;
  }
  t.kind = Token::Open;
  if (EqualsNoCase(body, "b")) return t.mark = Mark::Bold, true;
  if (EqualsNoCase(body, "i")) return t.mark = Mark::Italic, true;
  if (StartsNoCase(body, "color=")) {
    auto c = RichText::ParseColor(Unquote(body.substr(6)));
    if (!c) return false;
    t.mark = Mark::Color;
    t.color = *c;
    return true;
  }
  if (StartsNoCase(body, "size=")) {
    // strtod needs a terminated string, which a view does not promise, hence the copy. The end
    // check refuses trailing characters, so a size of 50% stays text. 0.4 passes the range check
    // but rounds to 0, which the final return refuses.
    const std::string v(Unquote(body.substr(5)));
    if (v.empty()) return false;
    char* end = nullptr;
    const double n = std::strtod(v.c_str(), &end);
    if (end != v.c_str() + v.size() || !std::isfinite(n) || n <= 0 || n > 10000) return false;
    t.mark = Mark::Size;
    t.size = static_cast<int>(std::lround(n));
    return t.size > 0;
  }
  return false;
}

std::vector<Token> Tokenize(std::string_view text) {
  std::vector<Token> out;
  size_t textStart = 0;
  auto flushText = [&](size_t end) {
    if (end > textStart) out.push_back({Token::Text, Mark::None, text.substr(textStart, end - textStart)});
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    const size_t close = text.find('>', i + 1);
    const size_t nextOpen = text.find('<', i + 1);
    // With another '<' before the next '>', this one cannot open a tag; the scan goes on one
    // character later and still finds the real tag.
    if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
      ++i;  // a lone '<' is a character ("a < b")
      continue;
    }
    Token t;
    if (ReadTag(text.substr(i + 1, close - i - 1), t)) {
      flushText(i);
      t.raw = text.substr(i, close - i + 1);
      out.push_back(t);
      textStart = close + 1;
    }
    // An unreadable tag is stepped over without moving textStart, so its characters stay part of
    // the plain stretch around it.
    i = close + 1;
  }
  flushText(text.size());
  return out;
}

// Pairs each closer with the opener on top of the stack; anything left over stays plain text.
void Match(std::vector<Token>& toks) {
  // Indexes of the openers still waiting. A closer that differs from the top changes nothing, and
  // that opener keeps waiting: after an open b and an open i, a closing b meets the i, so none of
  // the three is applied.
  std::vector<size_t> stack;
  for (size_t i = 0; i < toks.size(); ++i) {
    if (toks[i].kind == Token::Open) {
      stack.push_back(i);
    } else if (toks[i].kind == Token::Close && !stack.empty() && toks[stack.back()].mark == toks[i].mark) {
      toks[stack.back()].matched = true;
      toks[i].matched = true;
      stack.pop_back();
    }
  }
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view v) {
  if (!v.empty() && v[0] == '#') {
    const std::string_view h = v.substr(1);
    // Alpha starts at 1, so the forms without alpha digits are opaque.
    float c[4] = {1, 1, 1, 1};
    if (h.size() == 3 || h.size() == 4) {  // #rgb(a): each digit doubled
      for (size_t k = 0; k < h.size(); ++k) {
        const int d = Hex(h[k]);
        if (d < 0) return std::nullopt;
        // Times 17 repeats the digit: 8 becomes 0x88 = 136, and 136 / 255 is about 0.53.
        c[k] = (d * 17) / 255.0f;
      }
    } else if (h.size() == 6 || h.size() == 8) {
      for (size_t k = 0; k < h.size() / 2; ++k) {
        const int hi = Hex(h[2 * k]), lo = Hex(h[2 * k + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        c[k] = (hi * 16 + lo) / 255.0f;
      }
    } else {
      return std::nullopt;
    }
    return Color{c[0], c[1], c[2], c[3]};
  }
  struct Named {
    const char* name;
    const char* hex;
  };
  static const Named kNames[] = {
      {"aqua", "#00ffff"},    {"black", "#000000"},    {"blue", "#0000ff"},      {"brown", "#a52a2a"},
      {"cyan", "#00ffff"},    {"darkblue", "#0000a0"}, {"fuchsia", "#ff00ff"},   {"green", "#008000"},
      {"grey", "#808080"},    {"gray", "#808080"},     {"lightblue", "#add8e6"}, {"lime", "#00ff00"},
      {"magenta", "#ff00ff"}, {"maroon", "#800000"},   {"navy", "#000080"},      {"olive", "#808000"},
      {"orange", "#ffa500"},  {"purple", "#800080"},   {"red", "#ff0000"},       {"silver", "#c0c0c0"},
      {"teal", "#008080"},    {"white", "#ffffff"},    {"yellow", "#ffff00"}};
  // Each table value starts with '#', so the inner call takes the branch above and the recursion
  // ends after one step.
  for (const Named& n : kNames)
    if (EqualsNoCase(v, n.name)) return ParseColor(n.hex);
  return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view text, const TextLook& base) {
  std::vector<Token> toks = Tokenize(text);
  Match(toks);
  std::vector<TextRun> runs;
  std::vector<TextLook> looks{base};
  auto append = [&](std::string_view s) {
    if (s.empty()) return;
    const TextLook& l = looks.back();
    if (!runs.empty()) {
      TextRun& last = runs.back();
      // A pair with nothing inside leaves no trace: the text after it has the look of the run
      // before and is added to it.
      if (last.color == l.color && last.size == l.size && last.bold == l.bold && last.italic == l.italic) {
        last.text.append(s);
        return;
      }
    }
    runs.push_back({std::string(s), l.color, l.size, l.bold, l.italic});
  };
  for (const Token& t : toks) {
    if (t.kind == Token::Text || !t.matched) {
      append(t.raw);
      continue;
    }
    if (t.kind == Token::Close) {
      // Matched pairs nest, so the top entry is the one this closer's opener pushed, and dropping
      // it brings back the look around the pair.
      if (looks.size() > 1) looks.pop_back();
      continue;
    }
    TextLook l = looks.back();
    switch (t.mark) {
      case Mark::Bold: l.bold = true; break;
      case Mark::Italic: l.italic = true; break;
      // The factor is the base alpha, not that of the enclosing look, so nested colours do not
      // fade twice: base 0.5 and a tag alpha of 0.5 give 0.25 at any depth.
      case Mark::Color: l.color = {t.color.r, t.color.g, t.color.b, t.color.a * base.color.a}; break;
      case Mark::Size: l.size = t.size; break;
      case Mark::None: break;
    }
    looks.push_back(l);
  }
  return runs;
}

// Uses the same Tokenize and Match as Parse, so both agree on which tags vanish. Text is only
// taken out, so the reserved size is enough.
std::string RichText::Plain(std::string_view text) {
  std::vector<Token> toks = Tokenize(text);
  Match(toks);
  std::string out;
  out.reserve(text.size());
  for (const Token& t : toks)
    if (t.kind == Token::Text || !t.matched) out.append(t.raw);
  return out;
}

}  // namespace velmo
