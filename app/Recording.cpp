/*
 * Defines the recording's text format from both sides: one JSON value per line, a header object
 * first, then entries as arrays, with checksum lines among them and one at the end.
 * RecordingWriter merges equal frames, passes its lines through a running hash and writes that
 * hash out at intervals and on Close. ReadRecording repeats the same hash over the file and parses
 * only the entries that a matching sum covers. The two must therefore agree byte for byte on what
 * is hashed and in which order. InputEntry and InputFromEntry are a pair in the same way.
 */
#include "app/Recording.h"

#include <cstdio>
#include <sstream>
#include <system_error>

#include "engine/Files.h"
#include "velmo/Version.h"

namespace velmo {

using Json = nlohmann::json;

std::string GameVersion() { return VELMO_VERSION; }

// The 64-bit FNV-1a step. The hash so far goes in and the new one comes out, so a text may be fed
// in pieces: "ab" then "c" gives the same as "abc". The bytes are read as unsigned char because a
// negative char would be sign-extended and change the upper bits too.
std::uint64_t Fnv1a(std::uint64_t hash, std::string_view bytes) {
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

// Keeps leading zeros, so the text is 16 digits long for every value: 255 gives
// "00000000000000ff". The buffer has one more place for the terminator.
std::string Hex16(std::uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// --- input entries

namespace {
using K = InputEvent::Kind;
// These words are part of the file format; InputFromEntry compares against the same ones, so a
// change must be made in both.
const char* KindName(K k) {
  switch (k) {
    case K::PointerDown: return "down";
    case K::PointerMove: return "move";
    case K::PointerUp: return "up";
    case K::Wheel: return "wheel";
    case K::ButtonDown: return "bdown";
    case K::ButtonUp: return "bup";
    case K::KeyDown: return "kdown";
    case K::KeyUp: return "kup";
  }
  return "?";
}
}  // namespace

// The result is ["in", kind, ...] with only the fields that kind uses: a touch at 960, 540 gives
// ["in","down",960.0,540.0,"touch"], a release just ["in","up"].
Json InputEntry(const InputEvent& e) {
  Json j = Json::array({"in", KindName(e.kind)});
  switch (e.kind) {
    case K::PointerDown:
      j.push_back(e.x), j.push_back(e.y);
      if (e.source == PointerSource::Touch) j.push_back("touch");
      break;
    case K::PointerMove:
    case K::Wheel: j.push_back(e.x), j.push_back(e.y); break;
    case K::PointerUp: break;
    case K::ButtonDown:
    case K::ButtonUp: j.push_back(e.button); break;
    case K::KeyDown:
    case K::KeyUp: j.push_back(e.key); break;
  }
  return j;
}

// Takes back what InputEntry made. The first element is not looked at, so the caller has to know
// that this is an "in" entry. On false `e` may already have been reset to its defaults.
bool InputFromEntry(const Json& j, InputEvent& e) {
  if (!j.is_array() || j.size() < 2 || !j[1].is_string()) return false;
  const std::string kind = j[1];
  auto num = [&](size_t i) { return j.size() > i && j[i].is_number(); };
  e = InputEvent{};
  if (kind == "down" || kind == "move" || kind == "wheel") {
    if (!num(2) || !num(3)) return false;
    e.kind = kind == "down" ? K::PointerDown : kind == "move" ? K::PointerMove : K::Wheel;
    e.x = j[2].get<float>();
    e.y = j[3].get<float>();
    // Without the "touch" mark the source stays what a fresh InputEvent has.
    if (kind == "down" && j.size() > 4 && j[4] == "touch") e.source = PointerSource::Touch;
    return true;
  }
  if (kind == "up") return e.kind = K::PointerUp, true;
  if (kind == "bdown" || kind == "bup") {
    if (!(j.size() > 2 && j[2].is_number_integer())) return false;
    e.kind = kind == "bdown" ? K::ButtonDown : K::ButtonUp;
    e.button = j[2].get<int>();
    return true;
  }
  if (kind == "kdown" || kind == "kup") {
    if (!(j.size() > 2 && j[2].is_string())) return false;
    e.kind = kind == "kdown" ? K::KeyDown : K::KeyUp;
    e.key = j[2].get<std::string>();
    return true;
  }
  return false;
}

// --- writing

RecordingWriter::~RecordingWriter() {
  // The result of Close is lost here; a caller who needs to know whether the file is whole calls
  // Close itself.
  if (open()) Close();
}

bool RecordingWriter::Open(const std::filesystem::path& file, const RecordingHeader& h, std::string& why) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  out_.open(file, std::ios::binary | std::ios::trunc);
  if (!out_) {
    why = "cannot write " + file.string();
    return false;
  }
  // Hash and counters start afresh before the header is written, because the header goes through
  // Line and is covered by the sums too.
  hash_ = kFnvStart;
  runCount_ = 0;
  sinceSum_ = 0;
  const Json header = {{"velmoRecording", h.format},
                       {"version", h.version},
                       {"seed", h.seed},
                       {"clock", h.clock},
                       {"lang", h.lang},
                       {"video", h.video},
                       {"run", h.run},
                       {"recordedAt", h.recordedAt},
                       {"store", h.store}};
  // The replace handler puts a substitute character where a stored text is not valid UTF-8; by
  // default dump would throw.
  Line(header.dump(-1, ' ', false, Json::error_handler_t::replace));
  return static_cast<bool>(out_);
}

void RecordingWriter::Line(const std::string& text) {
  out_ << text << '\n';
  // The newline is hashed as well, so moving a line break changes the sum.
  hash_ = Fnv1a(Fnv1a(hash_, text), "\n");
  // Now and then a checksum of everything so far, on disk at once: a run that crashes leaves a
  // recording that replays up to the last of them.
  if (++sinceSum_ >= kLinesPerSum) {
    // A sum covers the lines before it, not itself. Its own line is then hashed in, so that the
    // next sum covers it too; ReadRecording follows the same order.
    const std::string sum = Json{{"sum", Hex16(hash_)}}.dump();
    out_ << sum << '\n';
    hash_ = Fnv1a(Fnv1a(hash_, sum), "\n");
    sinceSum_ = 0;
    out_.flush();
  }
}

void RecordingWriter::FlushFrames() {
  if (runCount_ == 0) return;
  // Three frames of 0.5 become ["f",0.5,3], a single one ["f",0.5].
  Json f = Json::array({"f", runDt_});
  if (runCount_ > 1) f.push_back(runCount_);
  Line(f.dump());
  runCount_ = 0;
}

void RecordingWriter::Frame(double dt) {
  if (!open()) return;
  // The comparison is exact: a merged line can only stand for frames whose step was the very same
  // double. A run still growing is held in memory and reaches the file when another step, an entry
  // or Close ends it.
  if (runCount_ > 0 && dt != runDt_) FlushFrames();
  runDt_ = dt;
  ++runCount_;
}

void RecordingWriter::Entry(const Json& entry) {
  if (!open()) return;
  // The frames that ran before this entry must stand before it in the file, or a replay would
  // apply it too early.
  FlushFrames();
  Line(entry.dump(-1, ' ', false, Json::error_handler_t::replace));
}

bool RecordingWriter::Close() {
  if (!open()) return false;
  FlushFrames();
  // Written past Line on purpose: nothing may follow the checksum, and Line could add a sum after
  // it.
  out_ << Json{{"checksum", Hex16(hash_)}}.dump() << '\n';
  out_.flush();
  // Asked after the flush, so that a failed write of buffered lines counts.
  const bool ok = static_cast<bool>(out_);
  out_.close();
  return ok;
}

// --- reading

RecordingCheck ReadRecording(const std::filesystem::path& file, Recording& out, std::string& why) {
  std::string readWhy;
  const std::optional<std::string> text = ReadRegularFile(file, kRecordingMaxBytes, readWhy);
  if (!text) {
    why = "cannot read the recording " + file.string() + " (" + readWhy + ")";
    return RecordingCheck::Unreadable;
  }
  // The lines, each without its '\n'; the last one must be the checksum.
  std::vector<std::string_view> lines;
  // The lines are views into `text`, which has to live as long as they are used.
  std::string_view rest(*text);
  while (!rest.empty()) {
    const size_t nl = rest.find('\n');
    lines.push_back(rest.substr(0, nl));
    // A last line without a newline is kept as a line too.
    rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
  }
  Json header;
  try {
    // Thrown only to reach the catch below, which gives an empty file the same answer as an
    // unreadable header.
    if (lines.empty()) throw std::runtime_error("empty");
    header = Json::parse(lines.front());
  } catch (const std::exception&) {
    why = file.string() + " is not a recording of a Velmo run";
    return RecordingCheck::NotARecording;
  }
  if (!header.is_object() || !header.contains("velmoRecording")) {
    why = file.string() + " is not a recording of a Velmo run";
    return RecordingCheck::NotARecording;
  }
  // The version first: a recording of another build is named as such, whatever else differs.
  const std::string version = header.value("version", std::string("an unknown version"));
  if (version != GameVersion() || header.value("velmoRecording", 0) != kRecordingFormat) {
    why = "this recording was made by Velmo " + version + " and this is Velmo " + GameVersion() +
          "; it can only be replayed by the version that made it";
    return RecordingCheck::OtherVersion;
  }
  // Every sum line must match what precedes it; the last line must be the final checksum, or else
  // the run did not end (a crash) and what the last sum covers is replayed.
  std::uint64_t hash = kFnvStart;
  size_t verified = 0;  // lines [0, verified) are covered by a matching sum
  bool complete = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view l = lines[i];
    // The writer dumps without spaces, so these prefixes match exactly; entries are arrays and
    // begin with '['.
    const bool isSum = l.rfind("{\"sum\":", 0) == 0, isEnd = l.rfind("{\"checksum\":", 0) == 0;
    if (isSum || isEnd) {
      std::string said;
      try {
        said = Json::parse(l).value(isSum ? "sum" : "checksum", std::string());
      } catch (const std::exception&) {}
      // A sum line that does not parse leaves `said` empty, which never equals 16 digits, so it
      // ends here as well.
      if (said != Hex16(hash)) {
        why = "the recording " + file.string() +
              " was changed after it was made (its checksum does not match); it is not replayed";
        return RecordingCheck::Changed;
      }
      if (isEnd && i + 1 != lines.size()) {
        why = "the recording " + file.string() + " was changed after it was made (lines after its checksum)";
        return RecordingCheck::Changed;
      }
      verified = i;
      if (isEnd) {
        complete = true;
        break;
      }
    }
    // Sum lines are hashed in after their check, as the writer does.
    hash = Fnv1a(Fnv1a(hash, l), "\n");
  }
  if (!complete && verified == 0) {
    why = "the recording " + file.string() +
          " was changed or cut short after it was made (it has no checksum to check it by); it is not replayed";
    return RecordingCheck::Changed;
  }
  // False tells the caller that the run broke off and the entries end at the last sum.
  out.complete = complete;
  try {
    RecordingHeader& h = out.header;
    h.format = header.at("velmoRecording").get<int>();
    h.version = version;
    h.seed = header.at("seed").get<std::uint32_t>();
    h.clock = header.at("clock").get<std::string>();
    h.lang = header.at("lang").get<std::string>();
    h.video = header.at("video").get<std::string>();
    // These two are only information for people, so a missing one becomes an empty text, while a
    // missing field read with at() throws and fails the reading.
    h.run = header.value("run", std::string());
    h.recordedAt = header.value("recordedAt", std::string());
    h.store = header.at("store");
    if (!h.store.is_object()) throw std::runtime_error("store");
    out.entries.clear();
    for (size_t i = 1; i < verified; ++i) {
      if (lines[i].rfind("{\"sum\":", 0) == 0) continue;
      Json e = Json::parse(lines[i]);
      // Every entry handed out is an array that begins with its name, so users of `entries` can
      // read e[0] as a string without checking.
      if (!e.is_array() || e.empty() || !e[0].is_string()) throw std::runtime_error("entry");
      out.entries.push_back(std::move(e));
    }
  } catch (const std::exception& e) {
    // Only a build with a bug writes this: the checksum matched.
    why = "the recording " + file.string() + " cannot be read (" + e.what() + ")";
    return RecordingCheck::NotARecording;
  }
  return RecordingCheck::Ok;
}

}  // namespace velmo
