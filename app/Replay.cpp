/*
 * Replays a checked recording through the game's own runtime and reports whether the state
 * matches. RunReplay reads the file, boots on a scratch data folder, restores the recorded store,
 * clock, seed and video policy, then installs hooks on the host and the workers. From then on each
 * frame begins with Player::Next, which carries out the entries up to the next frame time; the
 * messages and jobs it gathers wait in the player until the hooks take them. The window loop and
 * the headless loop share one player, so the second continues where the first stopped.
 */
#include "app/Replay.h"

#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Actions.h"
#include "app/Boot.h"
#include "app/Recorder.h"
#include "app/Recording.h"
#include "app/WindowRunner.h"
#include "engine/Input.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "engine/Workers.h"
#include "host/DesktopHost.h"

namespace velmo {

using Json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Walks the entries: what comes before a frame is fed or handed to the frame's hooks, checks are
// compared where they stand.
class Player {
 public:
  Player(const Recording& r, std::ostream& out) : rec_(r), out_(out) {}

  // Carries out everything up to the next frame and answers its time; nullopt at the end.
  std::optional<double> Next() {
    if (left_ > 0) {
      --left_;
      ++frames_;
      return dt_;
    }
    // Whatever the hooks haven't taken by now is dropped, so a message or job can't slip into a
    // later run of frames.
    messages_.clear();
    jobs_.clear();
    while (at_ < rec_.entries.size()) {
      const Json& e = rec_.entries[at_++];
      const std::string kind = e[0].get<std::string>();
      if (kind == "f") {
        if (e.size() < 2 || !e[1].is_number()) return Bad(e);
        dt_ = e[1].get<double>();
        // Holds the frames still owed after this one: ["f", 0.02, 3] answers 0.02 now and leaves
        // 2, so the next two calls return above without reading an entry. An absent count means 1
        // and leaves 0.
        left_ = (e.size() > 2 && e[2].is_number_integer() ? e[2].get<long long>() : 1) - 1;
        ++frames_;
        return dt_;
      }
      if (kind == "in") {
        InputEvent ev;
        if (!InputFromEntry(e, ev)) return Bad(e);
        Input::Feed(ev);
      } else if (kind == "host") {
        if (e.size() < 3 || !e[1].is_string() || !e[2].is_string()) return Bad(e);
        messages_.emplace_back(e[1].get<std::string>(), e[2].get<std::string>());
      } else if (kind == "job") {
        if (e.size() < 2 || !e[1].is_number_unsigned()) return Bad(e);
        jobs_.push_back(e[1].get<std::uint64_t>());
      } else if (kind == "act") {
        // Copies the array without its kind: ["act", "name", 5] becomes ["name", 5].
        Json action(e.begin() + 1, e.end());
        std::string err;
        // The recorded run saw the same refusal; the replay goes on as it did.
        if (!act::Apply(action, err)) Log::Info("replay: " + action.dump() + ": " + err);
      } else if (kind == "check") {
        // Check calls value() on this element, which throws on anything but an object.
        if (e.size() < 2 || !e[1].is_object()) return Bad(e);
        Check(e[1]);
      } else {
        return Bad(e);
      }
    }
    // Further calls end here too, since at_ stays at the end; the headless loop relies on that
    // after a window has played everything.
    return std::nullopt;
  }

  // The exchange leaves an empty list behind, so a second call in the same frame delivers nothing
  // twice.
  std::vector<std::pair<std::string, std::string>> TakeMessages() { return std::exchange(messages_, {}); }
  std::vector<std::uint64_t> TakeJobs() { return std::exchange(jobs_, {}); }

  RunState state;
  bool same = true;
  int checks = 0;
  long long frames() const { return frames_; }

 private:
  // An unreadable entry counts as a difference. Moving at_ to the end makes later calls of Next
  // stop as well, so the headless loop can't resume behind the bad entry.
  std::optional<double> Bad(const Json& e) {
    out_ << "replay: stopped at an entry it cannot read: " << e.dump() << "\n";
    same = false;
    at_ = rec_.entries.size();
    return std::nullopt;
  }

  // One mismatch clears same for good, yet the replay goes on, so later checks are still compared
  // and printed.
  void Check(const Json& expected) {
    ++checks;
    const std::string note = expected.value("note", std::string());
    const std::string diff = RunState::Differences(expected, state.Now(note));
    out_ << "replay: " << (note.empty() ? "check" : note) << " at frame " << Time::frameCount() << ": "
         << (diff.empty() ? "same" : "differs: " + diff) << "\n";
    out_.flush();
    if (!diff.empty()) same = false;
  }

  // Both are references: the recording and the stream must outlive the player.
  const Recording& rec_;
  std::ostream& out_;
  size_t at_ = 0;
  double dt_ = 0;
  long long left_ = 0;
  long long frames_ = 0;
  std::vector<std::pair<std::string, std::string>> messages_;
  std::vector<std::uint64_t> jobs_;
};

// The replay's own data folder, gone when the replay ends.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code ec;
    // mkdtemp replaces the X's in place, so the string must be writable. If it fails, path_ stays
    // empty and RunReplay refuses.
    std::string tmpl = (fs::temp_directory_path(ec) / "velmo-replay-XXXXXX").string();
    if (mkdtemp(tmpl.data())) path_ = tmpl;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void PutStore(const Json& store) {
  Store& s = Store::Get();
  // Emptied first, so that nothing Boot may have stored is left beside the recorded values.
  s.DeleteAll();
  for (auto& [key, v] : store.items()) {
    if (!v.is_object() || v.size() != 1) continue;
    const auto& [type, value] = *v.items().begin();
    if (type == "int" && value.is_number_integer()) s.SetInt(key, value.get<int>());
    else if (type == "float" && value.is_number()) s.SetFloat(key, value.get<float>());
    else if (type == "string" && value.is_string()) s.SetString(key, value.get<std::string>());
    else Log::Warn("replay: stored value " + key + " has no type the store knows; left out");
  }
  s.SaveAndWait();
}

}  // namespace

int RunReplay(const Options& options, std::ostream& out) {
  Recording rec;
  std::string why;
  if (ReadRecording(options.replay, rec, why) != RecordingCheck::Ok) {
    std::fprintf(stderr, "velmo: cannot replay: %s\n", why.c_str());
    out << nlohmann::ordered_json{{"replay", "refused"}, {"error", why}}.dump() << std::endl;
    return kExitReplayRefused;
  }
  ScratchFolder scratch;
  if (scratch.path().empty()) {
    std::fprintf(stderr, "velmo: cannot replay: no temporary folder for the replay's store\n");
    return kExitReplayRefused;
  }
  // Only the copy gets the scratch folder and the recorded seed and language; Boot and RunWindow
  // must be given this one, not the caller's options.
  Options o = options;
  o.dataDir = scratch.path().string();
  o.seed = rec.header.seed;
  o.lang = rec.header.lang;
  std::string inUse;
  if (!Boot(o, &inUse)) {
    std::fprintf(stderr, "velmo: cannot replay: %s\n", inUse.c_str());
    return kExitReplayRefused;
  }
  if (!rec.complete)
    out << "replay: the recording stops before the run's end (the game did not close cleanly); it is replayed "
           "up to where it was last checked\n";
  Log::Info("replaying " + options.replay + " (" + rec.header.run + ", recorded " + rec.header.recordedAt + ")");
  // Has to follow Boot, which is given the scratch folder for the store. The seed is set again
  // below, so numbers drawn during Boot don't shift the replayed sequence.
  PutStore(rec.header.store);
  if (auto at = LocalClock::Parse(rec.header.clock)) LocalClock::Set(*at);
  Random::Seed(rec.header.seed);
  if (auto v = VideoPolicyFromName(rec.header.video)) DesktopHost::Get().SetVideoPolicy(*v);
  Workers::ResetNumbers();

  Player player(rec, out);
  player.state.ListenToHost();
  DesktopHost::Get().replayMessages = [&player] { return player.TakeMessages(); };
  Workers::SetSchedule([&player] { return player.TakeJobs(); });

  // RunWindow fails only before its first call of Next, so the headless loop then starts at the
  // first entry. Closing the window early loses no frame either: its loop stops before asking for
  // the next one.
  if (options.window && RunWindow(o, [&player] { return player.Next(); }) != 0)
    Log::Warn("replay: no window could be opened; replaying headless");
  // Headless, or the rest of it after the window was closed early.
  while (auto dt = player.Next()) Runtime::Get().Frame(*dt);

  const Json end = player.state.Now("end");
  // The replace handler matters for stored strings: invalid UTF-8 would otherwise make dump throw.
  out << nlohmann::ordered_json{{"replay", player.same ? "same" : "differs"},
                                {"complete", rec.complete},
                                {"frames", player.frames()},
                                {"checks", player.checks},
                                {"scores", end["scores"]},
                                {"hostCommands", end["host"]["commands"]},
                                {"store", end["store"]}}
             .dump(-1, ' ', false, Json::error_handler_t::replace)
      << std::endl;
  // The hooks refer to the local player, so they are removed before it goes out of scope, and
  // before Shutdown could call them.
  player.state.StopListening();
  DesktopHost::Get().replayMessages = nullptr;
  Workers::SetSchedule(nullptr);
  Shutdown();
  return player.same ? 0 : kExitReplayDiffers;
}

}  // namespace velmo
