#include "engine/Log.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <deque>
#include <mutex>
#include <system_error>

namespace velmo {
namespace {

struct LogState {
  std::mutex mutex;
  std::FILE* file = nullptr;
  std::filesystem::path path;
  std::uintmax_t written = 0;  // bytes in the open file
  std::uintmax_t maxBytes = Log::kFileMaxBytes;
  bool console = true;
  Log::Level consoleMin = Log::Level::Info;
  std::deque<std::string> captured;
};

// "<file>.<n>"
std::filesystem::path Numbered(const std::filesystem::path& file, int n) {
  std::filesystem::path p = file;
  p += "." + std::to_string(n);
  return p;
}

// Moves `file` to "<file>.1" and each older one up a number; the one past kFilesKept is overwritten.
void ShiftFiles(const std::filesystem::path& file) {
  std::error_code ec;
  for (int n = Log::kFilesKept - 1; n >= 1; --n) std::filesystem::rename(Numbered(file, n), Numbered(file, n + 1), ec);
  std::filesystem::rename(file, Numbered(file, 1), ec);
}

// The open file is full: start a new one. Called with the mutex held, so it can't log through Log.
void Rotate(LogState& s) {
  std::fclose(s.file);
  ShiftFiles(s.path);
  s.file = std::fopen(s.path.c_str(), "a");
  s.written = 0;
  if (!s.file) {
    const std::string line =
        "[warn] Log: can't start a new log file \"" + s.path.string() + "\"; logging to the console only\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
}

// Leaked on purpose: objects destroyed at exit (the global store, for one) still log.
LogState& State() {
  static LogState* state = new LogState;
  return *state;
}

const char* LevelName(Log::Level level) {
  switch (level) {
    case Log::Level::Info: return "info";
    case Log::Level::Warn: return "warn";
    case Log::Level::Error: return "error";
  }
  return "info";
}

bool NameIs(std::string_view name, std::string_view want) {
  if (name.size() != want.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(name[i])) != want[i]) return false;
  }
  return true;
}

// Length of the mark starting at text[0] == '<', or 0 if it is not one we strip.
std::size_t MarkLength(std::string_view text) {
  std::size_t close = text.find('>');
  if (close == std::string_view::npos) return 0;
  std::string_view inner = text.substr(1, close - 1);
  if (inner.find('<') != std::string_view::npos) return 0;
  bool closing = !inner.empty() && inner.front() == '/';
  if (closing) inner.remove_prefix(1);
  std::size_t eq = inner.find('=');
  std::string_view name = inner.substr(0, eq);
  bool hasValue = eq != std::string_view::npos;
  if (closing && hasValue) return 0;
  bool valued = NameIs(name, "color") || NameIs(name, "size");
  bool plain = NameIs(name, "b") || NameIs(name, "i");
  if (plain && !hasValue) return close + 1;
  if (valued && (closing || (hasValue && eq + 1 < inner.size()))) return close + 1;
  return 0;
}

}  // namespace

std::string Log::Cut(std::string_view text, std::size_t max) {
  if (text.size() <= max) return std::string(text);
  std::size_t n = max;
  // Back off continuation bytes (10xxxxxx) so a UTF-8 character is not split; at most 3 of them.
  for (int i = 0; i < 3 && n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80; ++i) --n;
  return std::string(text.substr(0, n)) + "… (" + std::to_string(text.size()) + " bytes)";
}

std::string Log::StripMarks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      if (std::size_t n = MarkLength(text.substr(i))) {
        i += n;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

void Log::Info(std::string_view text) { Write(Level::Info, text); }
void Log::Warn(std::string_view text) { Write(Level::Warn, text); }
void Log::Error(std::string_view text) { Write(Level::Error, text); }

void Log::Write(Level level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.captured.emplace_back(text);
  if (s.captured.size() > kCaptureLimit) s.captured.pop_front();

  if (s.console && level >= s.consoleMin) {
    std::string line = std::string("[") + LevelName(level) + "] " + StripMarks(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  if (s.file) {
    // Wall-clock stamp of the machine, not the game's settable clock: the file is for people.
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
    std::string line = std::string(stamp) + " [" + LevelName(level) + "] " + std::string(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), s.file);
    std::fflush(s.file);  // a crash must not eat the last lines
    s.written += line.size();
    if (s.written >= s.maxBytes) Rotate(s);
  }
}

bool Log::OpenFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    auto size = fs::file_size(file, ec);
    if (ec) size = 0;
    if (size >= maxBytes) {
      ShiftFiles(file);
      size = 0;
    }
    if (std::FILE* f = std::fopen(file.c_str(), "a")) {
      if (s.file) std::fclose(s.file);
      s.file = f;
      s.path = file;
      s.written = size;
      s.maxBytes = maxBytes;
      return true;
    }
  }
  Warn("Log: can't open log file \"" + file.string() + "\"; logging to the console only");
  return false;
}

void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}

std::vector<std::string> Log::TakeLines() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::vector<std::string> out(std::make_move_iterator(s.captured.begin()), std::make_move_iterator(s.captured.end()));
  s.captured.clear();
  return out;
}

void Log::SetConsole(bool on) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.console = on;
}

void Log::SetConsoleLevel(Level min) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.consoleMin = min;
}

}  // namespace velmo
