// The file of a recorded run: what the run started from and everything that reached it from outside,
// frame by frame, so that a replay reaches the same store, scores and host commands.
// - JSON lines. Line 1 the header (RecordingHeader); then one entry a line, each a JSON array:
//     ["f", dt, n]           n frames (1 when absent) of dt seconds of real time each
//     ["in", kind, ...]      an input feed before the next frame (Input::Feed)
//     ["host", h, arg]       a host message that reached the receiver in the next frame
//     ["job", n]             worker job n completed in the next frame
//     ["act", name, ...]     a change made from outside the frame loop (app/Actions.h)
//     ["check", state]       the state at this point (a bot's printed result, the end of the run)
//   Every 120 lines comes {"sum": "<16 hex digits>"}, and the last line is {"checksum": ...}: FNV-1a 64
//   of every byte before it. A changed byte or an added line is refused; a file that stops without its
//   checksum (the run crashed) replays up to its last matching sum, and one with none is refused. It
//   guards against damage and edits by hand; it is not a signature.
// - A recording is refused by a build of another version (GameVersion()), with both versions named.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Input.h"

namespace velmo {

inline constexpr int kRecordingFormat = 1;
// Recordings larger than this are not read (a 10-minute window run is well under 2 MB).
inline constexpr std::uintmax_t kRecordingMaxBytes = 256u << 20;
// The name ending of recordings, the automatic ones and those asked for with --record.
inline constexpr const char* kRecordingExtension = ".velmorec";

// "1.0.0+<commit>": recordings replay only on the build that made them.
std::string GameVersion();

struct RecordingHeader {
  int format = kRecordingFormat;
  std::string version;     // GameVersion() of the recording build
  std::uint32_t seed = 0;  // the random source's seed at the start
  std::string clock;       // local date and time at the start, "YYYY-MM-DD HH:MM:SS"
  std::string lang;        // "en" or "zh"
  std::string video;       // the desktop host's answer to rewarded videos: "grant", "fail", "ask", "manual"
  std::string run;         // how the run was started ("window", "drive", "autoplay burger", ...)
  nlohmann::json store;    // every stored value at the start: {"key": {"int": 1}, ...}
  std::string recordedAt;  // the wall-clock time of the recording, for people (not replayed)
};

class RecordingWriter {
 public:
  ~RecordingWriter();
  bool Open(const std::filesystem::path& file, const RecordingHeader& header, std::string& why);
  bool open() const { return out_.is_open(); }
  void Frame(double dt);                    // runs of equal frames share one line
  void Entry(const nlohmann::json& entry);  // any other entry; pending frames go first
  bool Close();                             // pending frames, the checksum line; false on a write error

 private:
  void Line(const std::string& text);
  void FlushFrames();
  static constexpr int kLinesPerSum = 120;  // about two seconds of a run in a window
  std::ofstream out_;
  std::uint64_t hash_ = 0;
  int sinceSum_ = 0;
  double runDt_ = 0;
  long long runCount_ = 0;
};

struct Recording {
  RecordingHeader header;
  std::vector<nlohmann::json> entries;  // every entry between the header and the checksum
  bool complete = true;                 // false: the run did not end; entries up to its last sum
};

enum class RecordingCheck { Ok, Unreadable, NotARecording, OtherVersion, Changed };

// Reads and checks `file`. Anything but Ok comes with `why`, a sentence for the player.
RecordingCheck ReadRecording(const std::filesystem::path& file, Recording& out, std::string& why);

// FNV-1a 64 over `bytes`, continuing from `hash` (start with kFnvStart).
inline constexpr std::uint64_t kFnvStart = 1469598103934665603ull;
std::uint64_t Fnv1a(std::uint64_t hash, std::string_view bytes);
std::string Hex16(std::uint64_t v);

// Input feeds as entries and back.
nlohmann::json InputEntry(const InputEvent& e);
bool InputFromEntry(const nlohmann::json& entry, InputEvent& out);

}  // namespace velmo
