// Runs the game's frames in real time without a window: what plain `velmo` does until the window
// runner exists, and the base of --frames runs.
// - One frame every 1/Time::targetFrameRate() seconds of wall-clock time; each frame is given the
//   real time that passed since the previous one (so game time follows the wall clock).
// - Ends on SIGINT/SIGTERM, when the game asks to quit, or after `maxFrames`; it then runs the
//   application-quit step (quit hooks, store saved) before returning.
#pragma once

#include <optional>

namespace velmo {

class HeadlessRunner {
 public:
  // Runs until told to stop (see above); returns the process exit code (0).
  int Run(std::optional<int> maxFrames = std::nullopt);
};

}  // namespace velmo
