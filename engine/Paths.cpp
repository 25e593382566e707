/*
 * Works out the program's folders and creates each one as it is asked for. A folder query copies
 * the override under the lock and, when that is empty, falls back to the XDG variable and then to
 * a path below the home folder. Ensure then creates the result and returns it even when creation
 * fails. File queries go through the folder queries, so asking for a file path also creates its
 * folder.
 */
#include "engine/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <system_error>

#include "engine/Log.h"

namespace velmo {
namespace fs = std::filesystem;
namespace {

struct PathsState {
  std::mutex mutex;
  fs::path dataOverride;
  std::set<fs::path> reported;  // folders whose creation failure was already logged
};

PathsState& State() {
  static PathsState* state = new PathsState;
  return *state;
}

fs::path Home() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return fs::current_path();
}

// The XDG variable when set to an absolute path (relative ones are to be ignored), else the fallback
// below the home folder.
fs::path XdgBase(const char* variable, const char* homeRelative) {
  if (const char* v = std::getenv(variable); v && *v == '/') return v;
  return Home() / homeRelative;
}

fs::path Ensure(fs::path dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    PathsState& s = State();
    bool first = false;
    {
      std::lock_guard lock(s.mutex);
      // The insert is true only for a path not yet in the set, so a folder that keeps failing
      // warns once.
      first = s.reported.insert(dir).second;
    }
    if (first) Log::Warn("Paths: can't create folder \"" + dir.string() + "\": " + ec.message());
  }
  return dir;
}

fs::path Override() {
  PathsState& s = State();
  std::lock_guard lock(s.mutex);
  return s.dataOverride;
}

}  // namespace

fs::path Paths::DataDir() {
  fs::path dir = Override();
  if (dir.empty()) dir = XdgBase("XDG_DATA_HOME", ".local/share") / "velmo";
  return Ensure(dir);
}

fs::path Paths::StateDir() {
  fs::path dir = Override();
  if (dir.empty()) dir = XdgBase("XDG_STATE_HOME", ".local/state") / "velmo";
  return Ensure(dir);
}

fs::path Paths::CacheDir() {
  fs::path dir = Override();
  dir = dir.empty() ? XdgBase("XDG_CACHE_HOME", ".cache") / "velmo" : dir / "cache";
  return Ensure(dir);
}

void Paths::SetDataDir(const fs::path& dir) {
  std::error_code ec;
  fs::path absolute = dir.empty() ? fs::path() : fs::absolute(dir, ec);
  // fs::absolute gives an empty path on error, which would read as "no override"; the path as
  // given is kept instead.
  if (ec) absolute = dir;
  PathsState& s = State();
  std::lock_guard lock(s.mutex);
  s.dataOverride = absolute;
}

fs::path Paths::StoreFile() { return DataDir() / "store.db"; }
fs::path Paths::LogFile() { return StateDir() / "velmo.log"; }

}  // namespace velmo
