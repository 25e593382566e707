// The automation driver behind `velmo --drive`: tests, bots, benchmarks and QA steer the game with one
// text command per line and read exactly one JSON object per line back ({"ok":true,...} or
// {"ok":false,"error":"..."}), flushed after each.
// - Frames run only when a command asks for them, on the fixed step 1/Time::targetFrameRate().
// - Every problem with a command (unknown, malformed, a missing object, a game exception) is answered
//   with ok:false and the driver goes on; `quit`, the end of input or a reader that closed the answer
//   channel runs the application-quit step (store saved).
// - Paths in commands and answers are "Root/Child" from a root of any loaded scene, inactive objects
//   included; a path with spaces in its names is written in double quotes.
// - Frame answers also carry "quitRequested": true once the game has asked to close (the driver goes
//   on running; the caller decides).
#pragma once

#include <cstdint>
#include <cstdio>
#include <istream>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace velmo {

class Driver {
 public:
  // Answers go to `out`, one line each. Main thread only.
  Driver(std::istream& in, std::FILE* out);
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Reads commands until `quit` or the end of input, then runs the quit step. Returns the exit code.
  int Run();
  // Runs one command line and returns its answer (never throws).
  nlohmann::ordered_json Execute(std::string_view line);
  bool quitting() const { return quitting_; }

  // Moves the process's stdout aside so that nothing else (a library's printf, a stray std::cout)
  // can write into the answer channel: fd 1 then points at stderr. Returns the answer stream.
  static std::FILE* TakeStdout();

 private:
  std::istream& in_;
  std::FILE* out_ = nullptr;
  bool quitting_ = false;
  int sceneLoadedToken_ = 0;
  uint64_t scenesLoaded_ = 0;  // scene-loaded events seen, to tell a `load` that was refused
  std::string lastLoaded_;
};

}  // namespace velmo
