/*
 * Reads JSON with comments into a tree of small tagged values, and converts such trees to and from
 * nlohmann::json. SceneDoc::Parse hands its text to the Reader, which goes through it once by
 * recursive descent and places finished lists, objects and unescaped strings in the document's
 * arena; strings without escapes stay views into the text. Values therefore own nothing and stay
 * valid only as long as the text and arena behind them. Objects are kept sorted by key, which the
 * binary search in find relies on. When Parse refuses a text, the document keeps it, and Assign
 * can fill the tree from nlohmann::json instead.
 */
#include "engine/SceneValue.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace velmo {

// ---------------------------------------------------------------- arena

namespace {
constexpr size_t kAlign = alignof(std::max_align_t);
constexpr size_t kChunk = 16 * 1024;

// Not zeroed: every byte handed out is written before it is read.
std::unique_ptr<std::byte[]> Bytes(size_t n) { return std::unique_ptr<std::byte[]>(new std::byte[n]); }
}  // namespace


void* SceneArena::Take(size_t bytes) {
  // Rounding each size up to the alignment, a power of two, keeps the next block aligned too: with
  // an alignment of 16, a request for 20 bytes uses 32.
  bytes = (bytes + kAlign - 1) & ~(kAlign - 1);
  // After a Rewind the later chunks still exist and are tried in turn. A chunk too small for this
  // request is passed over, and its remaining space stays unused until the next Rewind to a mark
  // at or before it.
  while (chunk_ < chunks_.size() && used_ + bytes > chunks_[chunk_].size) {
    ++chunk_;
    used_ = 0;
  }
  if (chunk_ == chunks_.size()) {
    // Each new chunk at least doubles what there is, so a big file takes few of them.
    size_t total = 0;
    for (auto& c : chunks_) total += c.size;
    // An oversized request gets a chunk of its own size. Otherwise the sizes run 16 KiB, 16 KiB,
    // 32 KiB, 64 KiB when nothing was reserved.
    const size_t size = std::max({bytes, kChunk, total});
    chunks_.push_back({Bytes(size), size});
    used_ = 0;
  }
  void* p = chunks_[chunk_].bytes.get() + used_;
  used_ += bytes;
  return p;
}

void SceneArena::Rewind(Mark m) {
  // Chunks are kept for reuse and no destructors run. Whatever was taken after the mark will be
  // overwritten by later calls to Take, so no value from that stretch may be used any more.
  chunk_ = m.chunk;
  used_ = m.used;
}

void SceneArena::Reserve(size_t bytes) {
  // Only the first chunk can be sized this way; an arena that already has chunks keeps them and
  // grows through Take.
  if (!chunks_.empty()) return;
  bytes = std::max<size_t>(bytes, 256);
  chunks_.push_back({Bytes(bytes), bytes});
}

// ---------------------------------------------------------------- values

SceneValue SceneValue::Bool(bool b) {
  SceneValue v;
  v.kind_ = Kind::Bool;
  v.b_ = b;
  return v;
}

SceneValue SceneValue::Int(int64_t i) {
  SceneValue v;
  v.kind_ = Kind::Int;
  v.i_ = i;
  return v;
}

SceneValue SceneValue::Uint(uint64_t u) {
  SceneValue v;
  v.kind_ = Kind::Uint;
  v.u_ = u;
  return v;
}

SceneValue SceneValue::Float(double d) {
  SceneValue v;
  v.kind_ = Kind::Float;
  v.d_ = d;
  return v;
}

// Copies no characters: the bytes must outlive the value. The length is stored in 32 bits, so
// longer input has to be refused beforehand, as Parse does.
SceneValue SceneValue::View(std::string_view s) {
  SceneValue v;
  v.kind_ = Kind::String;
  v.n_ = static_cast<uint32_t>(s.size());
  v.s_ = s.data();
  return v;
}

SceneValue SceneValue::Text(SceneArena& a, std::string_view s) {
  // The extra byte keeps the request above zero for an empty text. It is not set to a terminator,
  // so the text must be read by its length.
  char* p = static_cast<char*>(a.Take(s.size() + 1));
  // An empty view may carry a null pointer, which memcpy must not be given.
  if (!s.empty()) std::memcpy(p, s.data(), s.size());
  return View({p, s.size()});
}

SceneValue SceneValue::Array(SceneArena& a, std::span<const SceneValue> items) {
  auto* p = static_cast<SceneValue*>(a.Take(sizeof(SceneValue) * std::max<size_t>(items.size(), 1)));
  // The arena hands out raw memory, so the elements are constructed there rather than assigned.
  // Only the list itself is copied; what its elements point to is shared.
  std::uninitialized_copy(items.begin(), items.end(), p);
  return ArrayOf({p, items.size()});
}

// Refers to the caller's elements without copying them, so they must stay in place as long as the
// value is used.
SceneValue SceneValue::ArrayOf(std::span<const SceneValue> items) {
  SceneValue v;
  v.kind_ = Kind::Array;
  v.n_ = static_cast<uint32_t>(items.size());
  v.items_ = items.data();
  return v;
}

SceneValue SceneValue::Object(SceneArena& a, std::span<SceneMember> members) {
  auto* p = static_cast<SceneMember*>(a.Take(sizeof(SceneMember) * std::max<size_t>(members.size(), 1)));
  std::uninitialized_copy(members.begin(), members.end(), p);
  return ObjectOf({p, members.size()});
}

SceneValue SceneValue::ObjectOf(std::span<SceneMember> members) {
  // Sorted as a map keeps them; among equal keys the order read stays, so the last one is kept.
  auto less = [](const SceneMember& x, const SceneMember& y) { return x.key < y.key; };
  // Sorts the caller's storage in place. Input that is already in order, such as the members of an
  // nlohmann::json object, skips the sort.
  if (!std::is_sorted(members.begin(), members.end(), less)) std::stable_sort(members.begin(), members.end(), less);
  size_t n = 0;
  for (size_t i = 0; i < members.size(); ++i) {
    // Skips a member when the next one has the same key, which leaves the last of each run.
    // Members a:1, b:2, a:3 sort to a:1, a:3, b:2 and shrink to a:3, b:2. Since n never passes i,
    // the write cannot overtake the read.
    if (i + 1 < members.size() && members[i + 1].key == members[i].key) continue;
    members[n++] = members[i];
  }
  SceneValue v;
  v.kind_ = Kind::Object;
  v.n_ = static_cast<uint32_t>(n);
  v.members_ = members.data();
  return v;
}

// Counts as nlohmann::json does: null is 0 and any single value is 1, so a string gives 1 and not
// its length.
size_t SceneValue::size() const {
  switch (kind_) {
    case Kind::Null: return 0;
    case Kind::Array:
    case Kind::Object: return n_;
    default: return 1;
  }
}

std::span<const SceneValue> SceneValue::items() const {
  return kind_ == Kind::Array ? std::span<const SceneValue>(items_, n_) : std::span<const SceneValue>();
}

std::span<const SceneMember> SceneValue::members() const {
  return kind_ == Kind::Object ? std::span<const SceneMember>(members_, n_) : std::span<const SceneMember>();
}

SceneValue::const_iterator SceneValue::begin() const {
  // For anything but a list or an object, begin and end both return a default iterator, so a loop
  // has nothing to visit even where size() is 1.
  const_iterator it;
  if (kind_ == Kind::Array) it.v_ = items_;
  else if (kind_ == Kind::Object) it.m_ = members_;
  return it;
}

SceneValue::const_iterator SceneValue::end() const {
  const_iterator it;
  if (kind_ == Kind::Array) it.v_ = items_ + n_;
  else if (kind_ == Kind::Object) it.m_ = members_ + n_;
  return it;
}

SceneValue::const_iterator SceneValue::find(std::string_view key) const {
  if (kind_ != Kind::Object) return end();
  const SceneMember* last = members_ + n_;
  const SceneMember* m =
      std::lower_bound(members_, last, key, [](const SceneMember& x, std::string_view k) { return x.key < k; });
  const_iterator it;
  // A miss gives the position past the last member, the same one end() returns, so callers can
  // compare against end().
  it.m_ = m != last && m->key == key ? m : last;
  return it;
}

std::string SceneValue::dump() const { return ToJson(*this).dump(); }

void SceneValue::ThrowTypeError(int wanted) const {
  // Asking nlohmann::json for the wrong type makes it throw its own type error, so callers see the
  // same exception and message as from that library. Here 0 asks for a bool, 1 for a number and
  // anything else for a string.
  const nlohmann::json j = ToJson(*this);
  if (wanted == 0) (void)j.get<bool>();
  else if (wanted == 1) (void)j.get<double>();
  else (void)j.get<std::string>();
  // Reached only if the conversion above succeeded; it makes sure the function never returns
  // normally.
  throw std::logic_error("a value of another kind");
}

// Copies the whole tree recursively, so the result does not depend on the arena or the text.
// Signed and unsigned numbers keep their separate kinds.
nlohmann::json ToJson(const SceneValue& v) {
  using J = nlohmann::json;
  switch (v.kind()) {
    case SceneValue::Kind::Null: return nullptr;
    case SceneValue::Kind::Bool: return v.get<bool>();
    case SceneValue::Kind::Int: return v.get<int64_t>();
    case SceneValue::Kind::Uint: return v.get<uint64_t>();
    case SceneValue::Kind::Float: return v.get<double>();
    case SceneValue::Kind::String: return std::string(v.str());
    case SceneValue::Kind::Array: {
      J a = J::array();
      for (const SceneValue& e : v.items()) a.push_back(ToJson(e));
      return a;
    }
    case SceneValue::Kind::Object: {
      J o = J::object();
      for (const SceneMember& m : v.members()) o[std::string(m.key)] = ToJson(m.value);
      return o;
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------- the reader

namespace {

// JSON with comments, taking exactly what the JSON reader takes or less: anything it is unsure of
// (a NUL byte, a number out of range) it refuses, and the loader asks the JSON reader instead.
class Reader {
 public:
  Reader(const std::string& text, SceneArena& arena, int maxDepth)
      : p_(text.data()), end_(text.data() + text.size()), arena_(arena), maxDepth_(maxDepth) {
    items_.reserve(64);
    members_.reserve(64);
  }

  bool Run(SceneValue& out) {
    // A first byte of 0xEF is accepted only as the start of a complete UTF-8 byte order mark,
    // which is skipped.
    if (end_ - p_ >= 3 && static_cast<unsigned char>(p_[0]) == 0xEF) {
      if (static_cast<unsigned char>(p_[1]) != 0xBB || static_cast<unsigned char>(p_[2]) != 0xBF) return false;
      p_ += 3;
    }
    if (!Value(out, 0)) return false;
    // Only white space and comments may follow the single top-level value; any other text makes
    // the whole read fail.
    return Space() && p_ == end_;
  }

 private:
  // White space and comments; false on a comment the JSON reader refuses.
  bool Space() {
    for (;;) {
      while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
      if (p_ == end_ || *p_ != '/') return true;
      if (end_ - p_ < 2) return false;
      if (p_[1] == '/') {
        p_ += 2;
        // Stops at the line break without consuming it; the white space loop takes it on the next
        // round. The end of the text also ends the comment.
        while (p_ < end_ && *p_ != '\n' && *p_ != '\r') {
          if (*p_ == '\0') return false;
          ++p_;
        }
      } else if (p_[1] == '*') {
        p_ += 2;
        for (;;) {
          const void* star = std::memchr(p_, '*', static_cast<size_t>(end_ - p_));
          if (!star) return false;
          if (std::memchr(p_, '\0', static_cast<const char*>(star) - p_)) return false;
          p_ = static_cast<const char*>(star) + 1;
          if (p_ < end_ && *p_ == '/') {
            ++p_;
            break;
          }
        }
      } else {
        return false;
      }
    }
  }

  // depth is the number of lists and objects around this value. With a maximum of 1, [1] is read
  // and [[1]] is refused, which also bounds the recursion.
  bool Value(SceneValue& out, int depth) {
    if (!Space() || p_ == end_) return false;
    switch (*p_) {
      case '{': return Object(out, depth + 1);
      case '[': return Array(out, depth + 1);
      case '"': return String(out);
      case 't': return Word("true", SceneValue::Bool(true), out);
      case 'f': return Word("false", SceneValue::Bool(false), out);
      case 'n': return Word("null", SceneValue(), out);
      default: return Number(out);
    }
  }

  bool Word(std::string_view w, SceneValue v, SceneValue& out) {
    // Only the word's own length is compared. In "truex" the word is taken, and the caller then
    // refuses the x because it expects a separator, a closing bracket or the end.
    if (static_cast<size_t>(end_ - p_) < w.size() || std::string_view(p_, w.size()) != w) return false;
    p_ += w.size();
    out = v;
    return true;
  }

  bool Array(SceneValue& out, int depth) {
    if (depth > maxDepth_) return false;
    ++p_;
    // All open lists share items_ as a stack, and this list owns the part from base on. In
    // [1,[2,3],4] the inner list starts at base 1, pushes 2 and 3, copies them to the arena and
    // cuts back to 1 before it is pushed itself.
    const size_t base = items_.size();
    if (!Space()) return false;
    if (p_ < end_ && *p_ == ']') {
      ++p_;
    } else {
      for (;;) {
        // Read into a local, since a nested list pushes onto items_ and may move its storage.
        SceneValue v;
        if (!Value(v, depth)) return false;
        items_.push_back(v);
        if (!Space() || p_ == end_) return false;
        if (*p_ == ',') {
          ++p_;
          // Another value must follow the comma: in [1,] the bracket reaches Number, which refuses
          // it.
          continue;
        }
        if (*p_ != ']') return false;
        ++p_;
        break;
      }
    }
    out = SceneValue::Array(arena_, std::span<const SceneValue>(items_).subspan(base));
    items_.resize(base);
    return true;
  }

  bool Object(SceneValue& out, int depth) {
    if (depth > maxDepth_) return false;
    ++p_;
    const size_t base = members_.size();
    if (!Space()) return false;
    if (p_ < end_ && *p_ == '}') {
      ++p_;
    } else {
      for (;;) {
        if (!Space() || p_ == end_ || *p_ != '"') return false;
        SceneValue key;
        if (!String(key)) return false;
        if (!Space() || p_ == end_ || *p_ != ':') return false;
        ++p_;
        SceneValue v;
        if (!Value(v, depth)) return false;
        // The key is a view into the text, or into the arena if it had escapes, so it outlives
        // this stack entry.
        members_.push_back({key.str(), v});
        if (!Space() || p_ == end_) return false;
        if (*p_ == ',') {
          ++p_;
          continue;
        }
        if (*p_ != '}') return false;
        ++p_;
        break;
      }
    }
    // The copy in the arena is what gets sorted and freed of repeated keys; the outer objects'
    // members below base are untouched.
    out = SceneValue::Object(arena_, std::span<SceneMember>(members_).subspan(base));
    members_.resize(base);
    return true;
  }

  // One UTF-8 sequence as the JSON reader checks it (no overlong forms, no surrogates, at most
  // U+10FFFF); p_ is past its first byte.
  bool Utf8(unsigned char c) {
    auto cont = [&](unsigned char lo, unsigned char hi) {
      if (p_ == end_) return false;
      const auto b = static_cast<unsigned char>(*p_);
      if (b < lo || b > hi) return false;
      ++p_;
      return true;
    };
    if (c >= 0xC2 && c <= 0xDF) return cont(0x80, 0xBF);
    // The second byte's range is narrowed where needed: E0 starts at A0 to exclude codes below
    // U+0800, ED stops at 9F before the surrogates, F0 starts at 90 for U+10000, and F4 stops at
    // 8F for U+10FFFF. Other first bytes, such as C0 or a stray continuation byte, fall through to
    // false.
    if (c == 0xE0) return cont(0xA0, 0xBF) && cont(0x80, 0xBF);
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return cont(0x80, 0xBF) && cont(0x80, 0xBF);
    if (c == 0xED) return cont(0x80, 0x9F) && cont(0x80, 0xBF);
    if (c == 0xF0) return cont(0x90, 0xBF) && cont(0x80, 0xBF) && cont(0x80, 0xBF);
    if (c >= 0xF1 && c <= 0xF3) return cont(0x80, 0xBF) && cont(0x80, 0xBF) && cont(0x80, 0xBF);
    if (c == 0xF4) return cont(0x80, 0x8F) && cont(0x80, 0xBF) && cont(0x80, 0xBF);
    return false;
  }

  bool Hex4(unsigned& cp) {
    if (end_ - p_ < 4) return false;
    cp = 0;
    for (int i = 0; i < 4; ++i) {
      const char h = *p_++;
      int d = h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10 : h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1;
      if (d < 0) return false;
      // Each digit shifts the earlier ones up by four bits: "00e9" becomes 0xE9, or 233.
      cp = cp * 16 + static_cast<unsigned>(d);
    }
    return true;
  }

  bool String(SceneValue& out) {
    ++p_;
    const char* start = p_;
    // Most texts hold no escape: they stay views into the file.
    while (p_ < end_) {
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        out = SceneValue::View({start, static_cast<size_t>(p_ - start)});
        ++p_;
        return true;
      }
      if (c == '\\') break;
      if (c < 0x20) return false;
      ++p_;
      if (c >= 0x80 && !Utf8(c)) return false;
    }
    if (p_ == end_) return false;
    std::string& s = scratch_;
    // From the first backslash on, the text no longer matches the file byte for byte. The part
    // already checked is copied to the scratch buffer, and the rest is decoded behind it. The
    // buffer is reused by the next string, so the result is copied to the arena.
    s.assign(start, p_);
    while (p_ < end_) {
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        out = SceneValue::Text(arena_, s);
        ++p_;
        return true;
      }
      if (c < 0x20) return false;
      if (c != '\\') {
        const char* from = p_++;
        if (c >= 0x80 && !Utf8(c)) return false;
        s.append(from, p_);
        continue;
      }
      if (++p_ == end_) return false;
      const char e = *p_++;
      switch (e) {
        case '"': s += '"'; break;
        case '\\': s += '\\'; break;
        case '/': s += '/'; break;
        case 'b': s += '\b'; break;
        case 'f': s += '\f'; break;
        case 'n': s += '\n'; break;
        case 'r': s += '\r'; break;
        case 't': s += '\t'; break;
        case 'u': {
          unsigned cp = 0;
          if (!Hex4(cp)) return false;
          // A low surrogate may come only as the second half of a pair, which the next step
          // consumes.
          if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            unsigned lo = 0;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            if (!Hex4(lo) || lo < 0xDC00 || lo > 0xDFFF) return false;
            // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
          }
          // Writes the code point as one to four UTF-8 bytes: U+00E9 becomes C3 A9.
          if (cp < 0x80) {
            s += static_cast<char>(cp);
          } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
          } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
          } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
          }
          break;
        }
        default: return false;
      }
    }
    return false;
  }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)? ; whole numbers that fit stay whole.
  bool Number(SceneValue& out) {
    const char* start = p_;
    auto digits = [&] {
      const char* d = p_;
      while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
      return p_ > d;
    };
    const bool negative = p_ < end_ && *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_) return false;
    // A leading zero stands alone: in "01" the number ends after the 0, and the caller refuses the
    // 1 that follows.
    if (*p_ == '0') ++p_;
    else if (!digits()) return false;
    bool whole = true;
    if (p_ < end_ && *p_ == '.') {
      ++p_;
      if (!digits()) return false;
      whole = false;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      ++p_;
      if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (!digits()) return false;
      whole = false;
    }
    if (whole) {
      if (negative) {
        int64_t i = 0;
        // Negative whole numbers become Int and the others Uint, so 18446744073709551615 still
        // fits. One more overflows from_chars and falls through to the real number below, as does
        // anything under the int64_t minimum.
        if (auto r = std::from_chars(start, p_, i); r.ec == std::errc() && r.ptr == p_) {
          out = SceneValue::Int(i);
          return true;
        }
      } else {
        uint64_t u = 0;
        if (auto r = std::from_chars(start, p_, u); r.ec == std::errc() && r.ptr == p_) {
          out = SceneValue::Uint(u);
          return true;
        }
      }
    }
    // A whole number too large for 64 bits is read as a real, as the JSON reader reads it.
    double d = 0;
    auto r = std::from_chars(start, p_, d);
    if (r.ec != std::errc() || r.ptr != p_) return false;  // out of range: the JSON reader decides
    out = SceneValue::Float(d);
    return true;
  }

  const char* p_;
  const char* end_;
  SceneArena& arena_;
  int maxDepth_;
  std::vector<SceneValue> items_;     // elements of the lists being read, innermost last
  std::vector<SceneMember> members_;  // members of the objects being read
  std::string scratch_;
};

// Strings and keys are copied into the arena, so the result does not refer to j. Types without a
// counterpart here, such as binary, become null.
SceneValue FromJson(const nlohmann::json& j, SceneArena& a) {
  switch (j.type()) {
    case nlohmann::json::value_t::boolean: return SceneValue::Bool(j.get<bool>());
    case nlohmann::json::value_t::number_integer: return SceneValue::Int(j.get<int64_t>());
    case nlohmann::json::value_t::number_unsigned: return SceneValue::Uint(j.get<uint64_t>());
    case nlohmann::json::value_t::number_float: return SceneValue::Float(j.get<double>());
    case nlohmann::json::value_t::string: return SceneValue::Text(a, j.get_ref<const std::string&>());
    case nlohmann::json::value_t::array: {
      std::vector<SceneValue> items;
      items.reserve(j.size());
      for (const auto& e : j) items.push_back(FromJson(e, a));
      return SceneValue::Array(a, items);
    }
    case nlohmann::json::value_t::object: {
      std::vector<SceneMember> members;
      members.reserve(j.size());
      for (auto it = j.begin(); it != j.end(); ++it)
        members.push_back({SceneValue::Text(a, it.key()).str(), FromJson(it.value(), a)});
      return SceneValue::Object(a, members);
    }
    default: return SceneValue();
  }
}

}  // namespace

// ---------------------------------------------------------------- documents

struct SceneDoc::Store {
  // root points into both text and arena. Keeping all three in one heap block means that moving a
  // SceneDoc moves only the pointer, and views into even a short string stay valid.
  std::string text;
  SceneArena arena;
  SceneValue root;
};

// These are defined here because unique_ptr needs the complete Store to destroy it. A moved-from
// document has no store until Parse makes one or another document is moved into it.
SceneDoc::SceneDoc() : s_(std::make_unique<Store>()) {}
SceneDoc::SceneDoc(SceneDoc&&) noexcept = default;
SceneDoc& SceneDoc::operator=(SceneDoc&&) noexcept = default;
SceneDoc::~SceneDoc() = default;

bool SceneDoc::Parse(std::string text, int maxDepth) {
  if (!s_) s_ = std::make_unique<Store>();
  // Ends the life of every value from an earlier parse, as both the arena and the text they point
  // into are reused.
  s_->arena.Rewind({});
  s_->text = std::move(text);
  s_->root = SceneValue();
  if (s_->text.size() > UINT32_MAX) return false;  // lengths and counts are kept in 32 bits
  // About what a file of scene objects takes, so most files fit the first chunk.
  s_->arena.Reserve(s_->text.size() * 2);
  Reader r(s_->text, s_->arena, maxDepth);
  if (r.Run(s_->root)) return true;
  // Drops a partly read tree, so a refused text leaves a null root. The text itself stays
  // available through text().
  s_->root = SceneValue();
  return false;
}

// Does not rewind the arena: the new tree is added behind what is there, and older values stay
// readable until the next Parse.
void SceneDoc::Assign(const nlohmann::json& j) { s_->root = FromJson(j, s_->arena); }

SceneDoc SceneDoc::From(const nlohmann::json& j) {
  SceneDoc d;
  d.Assign(j);
  return d;
}

const SceneValue& SceneDoc::root() const { return s_->root; }
const std::string& SceneDoc::text() const { return s_->text; }
// Values built in this arena can be joined to the document's tree and last until the next Parse or
// the end of the document.
SceneArena& SceneDoc::arena() { return s_->arena; }

}  // namespace velmo
