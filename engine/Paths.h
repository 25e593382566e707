// Where the program keeps its files: the data folder (the store) and the state folder (the log).
// Process-wide; the app sets the --data-dir override once at start-up, before anything opens a file.
// Folders are created when asked for; a failure to create one logs a warning and the path is still
// returned, so the caller's own open fails and falls back.
#pragma once

#include <filesystem>

namespace velmo {

class Paths {
 public:
  // $XDG_DATA_HOME/velmo, else ~/.local/share/velmo, unless SetDataDir overrode it.
  static std::filesystem::path DataDir();
  // $XDG_STATE_HOME/velmo, else ~/.local/state/velmo; the overridden data folder when there is one,
  // so a run with --data-dir writes nothing outside it.
  static std::filesystem::path StateDir();
  // $XDG_CACHE_HOME/velmo, else ~/.cache/velmo; under the overridden data folder when there is one.
  static std::filesystem::path CacheDir();
  // The --data-dir flag; made absolute now so a later change of working folder does not move it.
  // An empty path goes back to the default.
  static void SetDataDir(const std::filesystem::path& dir);

  static std::filesystem::path StoreFile();  // DataDir()/store.db
  static std::filesystem::path LogFile();    // StateDir()/velmo.log
};

}  // namespace velmo
