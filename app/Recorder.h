// Records the run of this process into a recording file (app/Recording.h).
// - Start it after Boot and before the first scene: it takes the seed, the local clock (which from
//   then on moves with the frames' real time, so the replay sees the same dates), the language, the
//   desktop host's video answer and every stored value, and listens to what reaches the game from
//   outside: input feeds, host messages, worker completions, each frame's time, focus changes, quit.
// - Changes made from outside (the driver's commands, the bots' set-up) are recorded by act::Run.
// - Stop after the application-quit step: the end state and the checksum are written.
// - One recorder at a time; main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace velmo {

// What a replay compares: every stored value, the scores of both games, the host commands sent.
class RunState {
 public:
  // Counts the commands the game sends to the desktop host from now on (Start / the replay).
  void ListenToHost();
  void StopListening();
  nlohmann::json Now(const std::string& note) const;  // {"frame", "note", "store", "scores", "host"}
  // "" when `expected` and `actual` agree, else what differs, for people.
  static std::string Differences(const nlohmann::json& expected, const nlohmann::json& actual);

 private:
  std::uint64_t commands_ = 0;
  std::uint64_t digest_ = 0;
};

class Recorder {
 public:
  // Starts recording to `file`; false with `why` when it cannot be written. `run` says for people how
  // the run was started ("window", "drive", ...).
  static bool Start(const std::filesystem::path& file, const std::string& run, std::string& why);
  static bool Active();
  // Writes the end state and the checksum and closes the file. Nothing when not recording.
  static void Stop();
  // A change from outside (act::Run); nothing when not recording.
  static void Act(const nlohmann::json& action);
  // The state now, checked by the replay when it gets here (a bot's printed result).
  static void Checkpoint(const std::string& note);

  // The folder of the automatic recordings and the name of the next one; the oldest go so that the
  // new one makes kKeptRuns (removed on a thread of their own, done by the time Stop returns).
  static constexpr int kKeptRuns = 3;
  static std::filesystem::path AutoFolder();
  static std::filesystem::path NextAutoFile();
};

}  // namespace velmo
