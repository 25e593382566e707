/*
 * Turns raw text and bytes into typed values, and answers bad input with an empty optional, a
 * status or a zero size rather than an exception. Channel text passes a byte limit, a nesting scan
 * and then the JSON parser, after which its keys go into the caller's object one at a time, so a
 * bad value leaves the earlier keys already changed. An image answer is cut into views over the
 * caller's text, which must outlive them. The Base64 and picture functions keep no state between
 * calls.
 */
#include "host/HostParse.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace velmo {

using Json = nlohmann::json;

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Narrows the view without copying, so the result points into the same buffer; text of nothing but
// white space becomes empty.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Folds ASCII letters only, so the result does not depend on the locale and UTF-8 bytes must match
// exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Deepest nesting of arrays/objects, counting outside strings only; stops early past `limit`.
int NestingDepth(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is skipped, so the quote in \" does not end the string and
      // brackets behind it stay uncounted.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      // The value returned here is limit + 1, which is enough for the caller's "greater than"
      // test.
      if (deepest > limit) return deepest;
    } else if (c == ']' || c == '}') {
      // A stray closing bracket must not take the depth below zero, or later openings would be
      // undercounted. Mismatched brackets are left to the parser to refuse.
      if (depth > 0) --depth;
    }
  }
  return deepest;
}

}  // namespace

// The cheap checks come first: the length, then one pass over the raw characters, so the parser
// never builds a tree from text over either limit. On success `why` is left as it was.
std::optional<Json> ParseHostJson(std::string_view text, std::string& why) {
  if (text.size() > kHostJsonMaxBytes) {
    why = "message of " + std::to_string(text.size()) + " bytes is over the limit of " +
          std::to_string(kHostJsonMaxBytes);
    return std::nullopt;
  }
  if (NestingDepth(text, kHostJsonMaxDepth) > kHostJsonMaxDepth) {
    why = "JSON nested deeper than " + std::to_string(kHostJsonMaxDepth);
    return std::nullopt;
  }
  Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) {
    why = "not valid JSON";
    return std::nullopt;
  }
  return j;
}

ChannelRead ReadChannelInfo(std::string_view info, ChannelObj& cfg) {
  if (info.empty()) {
    Log::Info("使用默认参数");
    return ChannelRead::Empty;
  }
  std::string why;
  auto parsed = ParseHostJson(info, why);
  if (parsed && !parsed->is_object()) why = "not a JSON object";
  // When parsing failed, `why` already holds the reason; the line above fills it in for valid JSON
  // of another kind, such as an array. Nothing in `cfg` has been written yet.
  if (!parsed || !parsed->is_object()) {
    Log::Warn("callChannel: " + why + "; the channel configuration is unchanged");
    return ChannelRead::NotObject;
  }
  const Json& j = *parsed;
  auto stop = [](std::string_view key, std::string_view expected) {
    Log::Warn("callChannel: \"" + std::string(key) + "\" is not " + std::string(expected) +
              "; the keys after it are not read");
    return ChannelRead::Stopped;
  };
  // Each reader: absent key -> default; wrong kind -> stop with what was read so far kept.
  auto readBool = [&](const char* key, bool& out) {
    auto it = j.find(key);
    // The comma operator stores the default and then returns true, so an absent key counts as read
    // and clears a value left by an earlier message.
    if (it == j.end()) return out = false, true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
  };

  if (auto it = j.find("channelName"); it == j.end()) {
    cfg.initChannel = Channel::Null;
  } else {
    if (!it->is_string()) return stop("channelName", "a text");
    auto c = ChannelFromName(it->get_ref<const std::string&>());
    if (!c) return stop("channelName", "a channel name");
    cfg.initChannel = *c;
  }
  if (auto it = j.find("mail"); it == j.end()) {
    cfg.mail.clear();
  } else {
    if (!it->is_string()) return stop("mail", "a text");
    cfg.mail = it->get<std::string>();
  }
  // The table order is the reading order: if "showMail" is a number, moreGames and ysclBtn are
  // already updated while showMail and the entries after it keep their old values.
  const std::pair<const char*, bool ChannelObj::*> bools[] = {
      {"moreGames", &ChannelObj::moreGames}, {"ysclBtn", &ChannelObj::ysclBtn},
      {"showMail", &ChannelObj::showMail},   {"showAdIcon", &ChannelObj::showAdIcon},
      {"showExit", &ChannelObj::showExit},   {"showLogout", &ChannelObj::showLogout}};
  for (auto& [key, member] : bools)
    if (!readBool(key, cfg.*member)) return stop(key, "true or false");
  if (auto it = j.find("platform"); it == j.end()) {
    cfg.platform = Platform::Null;
  } else {
    if (!it->is_string()) return stop("platform", "a text");
    auto p = PlatformFromName(it->get_ref<const std::string&>());
    if (!p) return stop("platform", "a platform name");
    cfg.platform = *p;
  }
  if (!readBool("showSideCard", cfg.showSideCard)) return stop("showSideCard", "true or false");
  if (auto it = j.find("safeSize"); it == j.end()) {
    cfg.safeSize = 0;
  } else {
    bool fits = false;
    // The unsigned case must be tested first because the library also counts unsigned values as
    // integers, and a huge one read as int64_t could wrap into range. For example, 3000000000 is
    // over INT_MAX (2147483647) and stops the reading; 12.0 is a float, matches neither branch and
    // stops it too.
    if (it->is_number_unsigned()) fits = it->get<uint64_t>() <= static_cast<uint64_t>(INT_MAX);
    else if (it->is_number_integer()) fits = it->get<int64_t>() >= INT_MIN && it->get<int64_t>() <= INT_MAX;
    if (!fits) return stop("safeSize", "a whole number");
    cfg.safeSize = static_cast<int>(it->get<int64_t>());
  }
  if (auto it = j.find("entrance"); it == j.end()) {
    cfg.entranceArr.clear();
  } else {
    if (!it->is_string()) return stop("entrance", "a text");
    cfg.entranceArr = StringToBoolList(it->get_ref<const std::string&>());
  }
  return ChannelRead::Applied;
}

std::vector<bool> StringToBoolList(std::string_view input, char separator) {
  std::vector<bool> out;
  // Without this return the loop would see one empty piece and give {false} instead of an empty
  // list.
  if (input.empty()) return out;
  // One line per list however many pieces are bad: a message of a million separators would otherwise
  // write a million lines.
  std::string_view firstBad;
  size_t bad = 0;
  size_t start = 0;
  while (true) {
    const size_t end = input.find(separator, start);
    // Empty pieces count: "true__false" gives {true, false, false}, and a trailing separator adds
    // one more false. This keeps each later value at its own position in the list.
    const std::string_view piece = input.substr(start, end == std::string_view::npos ? input.npos : end - start);
    const std::string_view t = Trim(piece);
    if (EqualsNoCase(t, "true")) {
      out.push_back(true);
    } else if (EqualsNoCase(t, "false")) {
      out.push_back(false);
    } else {
      out.push_back(false);
      if (bad++ == 0) firstBad = piece;
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (bad) {
    std::string line = "无法将字符串 '" + Log::Cut(firstBad) + "' 转换为布尔值";
    if (bad > 1) line += " (and " + std::to_string(bad - 1) + " more pieces)";
    Log::Warn(line);
  }
  return out;
}

std::optional<ImgAnswer> SplitImgAnswer(std::string_view text, std::string& why) {
  const size_t sep = text.find(kImgSeparator);
  if (sep == std::string_view::npos) {
    why = "no \"_QEV_\" separator";
    return std::nullopt;
  }
  const std::string_view head = Trim(text.substr(0, sep));
  std::string_view digits = head;
  // std::from_chars takes a minus sign but no plus, so one leading plus is removed here. A
  // negative index such as "-3" is accepted, so range checks belong to the caller.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int index = 0;
  auto r = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // The end pointer must reach the end of the digits, which refuses "12x"; a number too large for
  // int is refused through the error code.
  if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size()) {
    why = "the image index \"" + std::string(text.substr(0, std::min<size_t>(sep, 32))) + "\" is not a number";
    return std::nullopt;
  }
  // Like a split into pieces: the data is what lies between the first separator and the next one.
  std::string_view data = text.substr(sep + kImgSeparator.size());
  if (size_t next = data.find(kImgSeparator); next != std::string_view::npos) data = data.substr(0, next);
  return ImgAnswer{index, data};
}

// Gathers 6 bits per character into `acc` and writes three bytes after four characters; a shorter
// last quad is finished after the loop. Empty text gives an empty vector, not nullopt.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  uint32_t acc = 0;
  int count = 0;     // significant characters in the current quad
  size_t total = 0;  // significant characters and padding seen
  int padding = 0;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    ++total;
    if (c == '=') {
      ++padding;
      if (padding > 2) return std::nullopt;
      continue;
    }
    if (padding > 0) return std::nullopt;  // data after padding
    const int v = value(c);
    if (v < 0) return std::nullopt;
    acc = (acc << 6) | static_cast<uint32_t>(v);
    if (++count == 4) {
      out.push_back(static_cast<uint8_t>(acc >> 16));
      out.push_back(static_cast<uint8_t>(acc >> 8));
      out.push_back(static_cast<uint8_t>(acc));
      acc = 0;
      count = 0;
    }
  }
  // Padding counts towards the total, so "TQ" is refused while "TQ==" passes.
  if (total % 4 != 0) return std::nullopt;
  if (padding == 0 && count != 0) return std::nullopt;
  if (padding > 0) {
    // The last quad holds 2 or 3 characters: one or two more bytes.
    if (count + padding != 4 || count < 2) return std::nullopt;
    // Two characters hold 12 bits and the low 4 are dropped: "TQ==" gives 19 * 64 + 16 = 1232, and
    // 1232 >> 4 = 77, the letter M. Three characters hold 18 bits, of which the low 2 are dropped
    // after two bytes are taken.
    if (count == 2) {
      out.push_back(static_cast<uint8_t>(acc >> 4));
    } else {
      out.push_back(static_cast<uint8_t>(acc >> 10));
      out.push_back(static_cast<uint8_t>(acc >> 2));
    }
  }
  return out;
}

std::string Base64Encode(const uint8_t* data, size_t size) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((size + 2) / 3 * 4);
  size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap around for a size of 0 or 1.
  for (; i + 2 < size; i += 3) {
    const uint32_t v = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  // One byte left over gives two characters and "==", two give three characters and "="; the
  // missing low bits are zero. The byte 77 becomes 19 and 16, so "TQ==".
  if (i + 1 == size) {
    const uint32_t v = uint32_t{data[i]} << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (i + 2 == size) {
    const uint32_t v = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

PictureHeader SniffPicture(const uint8_t* d, size_t n) {
  PictureHeader h;
  // Big-endian reads without a bounds check: callers must first make sure that the bytes lie
  // within `n`.
  auto be16 = [&](size_t at) { return (uint32_t{d[at]} << 8) | d[at + 1]; };
  auto be32 = [&](size_t at) { return (be16(at) << 16) | be16(at + 2); };
  static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (n >= 8 && std::equal(kPng, kPng + 8, d)) {
    h.format = PictureFormat::Png;
    // The first chunk's type sits at byte 12, after the 8-byte signature and a 4-byte length, with
    // the width at 16 and the height at 20. If it is missing or cut short, the format is still Png
    // and the size stays 0.
    if (n >= 24 && d[12] == 'I' && d[13] == 'H' && d[14] == 'D' && d[15] == 'R') {
      const uint32_t w = be32(16), ht = be32(20);
      // Sides over INT_MAX are reported as INT_MAX: they are refused by the size check anyway.
      h.width = static_cast<int>(std::min<uint32_t>(w, INT_MAX));
      h.height = static_cast<int>(std::min<uint32_t>(ht, INT_MAX));
    }
    return h;
  }
  if (n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) {
    h.format = PictureFormat::Jpeg;
    // Starts just after the FF D8 start marker and steps from segment to segment until a frame
    // header gives the size.
    size_t at = 2;
    while (at + 1 < n) {
      if (d[at] != 0xFF) return h;           // lost in the stream: no size
      while (at < n && d[at] == 0xFF) ++at;  // fill bytes
      if (at >= n) return h;
      const uint8_t m = d[at++];
      if (m == 0xD8 || m == 0x01 || (m >= 0xD0 && m <= 0xD7)) continue;  // no length field
      if (m == 0xD9 || m == 0xDA) return h;  // end of image or scan data before any frame header
      if (at + 2 > n) return h;
      const uint32_t len = be16(at);
      // The length includes its own two bytes, so a smaller value is malformed, and 0 would not
      // move past the field.
      if (len < 2) return h;
      // C4, C8 and CC lie within the frame-header range but mark other segments, so their bytes
      // must not be read as a size.
      const bool sof = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
      if (sof) {
        // Seven bytes are needed: length (2), precision (1), height (2) and width (2), with the
        // height before the width.
        if (len < 7 || at + 7 > n) return h;
        h.height = static_cast<int>(be16(at + 3));
        h.width = static_cast<int>(be16(at + 5));
        return h;
      }
      // Lands on the next marker. A length running past the end makes the loop stop with the size
      // still 0.
      at += len;
    }
    return h;
  }
  return h;
}

}  // namespace velmo
