// `velmo --replay FILE [--window]`: plays a recorded run again and says whether it reached the same
// state (every stored value, the scores of both games, the host commands sent) at each point the
// recording checked, its end included.
// - The replay runs in a fresh temporary data folder that starts with the recording's stored values
//   and is removed afterwards: the player's own store is never opened.
// - Headless on the recorded frame times by default; --window shows it at the recorded pace (and
//   falls back to headless without a display). The player's input is ignored while it plays.
// - Output on stdout: one line per checked point, then one JSON line {"replay": "same"|"differs",
//   "complete", "frames", "checks", "scores", "hostCommands", "store"}; a recording of a run that did
//   not end (a crash) is replayed up to its last checksum and says "complete": false. Exit code 0 same, 1 differs, 2
//   refused (another version, a changed or cut-off file, not a recording).
#pragma once

#include <iosfwd>

#include "app/Options.h"

namespace velmo {

inline constexpr int kExitReplayDiffers = 1;
inline constexpr int kExitReplayRefused = 2;

int RunReplay(const Options& options, std::ostream& out);

}  // namespace velmo
