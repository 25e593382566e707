#include "engine/Log.h"

#include "engine/FrameProfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <mutex>
#include <system_error>

namespace velmo {
namespace {

// Lines held for one output. Plain memory and a length only, so a signal handler can write it out.
struct Held {
  char bytes[Log::kBufferBytes];
  std::atomic<std::size_t> size = 0;
};

// All of a write, retried after an interruption; errors are dropped (there is nowhere to report them).
void WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

struct LogState {
  std::mutex mutex;
  std::atomic<int> fd = -1;  // the log file
  std::filesystem::path path;
  std::uintmax_t written = 0;  // bytes in the open file
  std::uintmax_t maxBytes = Log::kFileMaxBytes;
  bool console = true;
  bool atExit = false;  // held lines would outlive the flush at exit: none are held any more
  Log::Level consoleMin = Log::Level::Info;
  std::deque<std::string> captured;
  Held toConsole;
  Held toFile;
};

void Drain(Held& held, int fd) {
  const std::size_t n = held.size;
  if (n > 0 && fd >= 0) WriteAll(fd, held.bytes, n);
  held.size = 0;
}

// Mutex held.
void FlushLocked(LogState& s) {
  if (s.toConsole.size == 0 && s.toFile.size == 0) return;
  FrameProfile::Scope timed(FramePhase::LogWrite);
  Drain(s.toConsole, STDERR_FILENO);
  Drain(s.toFile, s.fd);
}

void Hold(Held& held, int fd, const std::string& line) {
  if (held.size + line.size() > sizeof held.bytes) {
    FrameProfile::Scope timed(FramePhase::LogWrite);
    Drain(held, fd);
  }
  if (line.size() > sizeof held.bytes) return WriteAll(fd, line.data(), line.size());
  std::memcpy(held.bytes + held.size, line.data(), line.size());
  held.size += line.size();  // after the copy: a signal handler writes only whole lines
}

int OpenAppend(const std::filesystem::path& file) {
  return ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}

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
  Drain(s.toFile, s.fd);
  ::close(s.fd);
  ShiftFiles(s.path);
  s.fd = OpenAppend(s.path);
  s.written = 0;
  if (s.fd < 0) {
    const std::string line =
        "[warn] Log: can't start a new log file \"" + s.path.string() + "\"; logging to the console only\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
}

void FlushAtExit();

// Leaked on purpose: objects destroyed at exit (the global store, for one) still log.
LogState& State() {
  static LogState* state = [] {
    auto* s = new LogState;
    std::atexit(FlushAtExit);
    return s;
  }();
  return *state;
}

// Static destruction may go on logging after this: from here on every line is written at once.
void FlushAtExit() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  FlushLocked(s);
  s.atExit = true;
}

// Async-signal-safe: writes what is held without the mutex (the crashing thread may hold it), then
// lets the signal end the program as it would have.
void FlushOnSignal(int sig) {
  LogState& s = State();
  Drain(s.toConsole, STDERR_FILENO);
  Drain(s.toFile, s.fd);
  std::signal(sig, SIG_DFL);
  std::raise(sig);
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
    Hold(s.toConsole, STDERR_FILENO, line);
  }
  if (s.fd >= 0) {
    // Wall-clock stamp of the machine, not the game's settable clock: the file is for people.
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
    std::string line = std::string(stamp) + " [" + LevelName(level) + "] " + std::string(text) + "\n";
    Hold(s.toFile, s.fd, line);
    s.written += line.size();
    if (s.written >= s.maxBytes) Rotate(s);
  }
  // What explains a failure must not wait in memory for a crash to eat it.
  if (level != Level::Info || s.atExit) FlushLocked(s);
}

void Log::Flush() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  FlushLocked(s);
}

void Log::FlushOnFatalSignals() {
  State();  // made before any signal can need it
  for (int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) std::signal(sig, FlushOnSignal);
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
    if (const int fd = OpenAppend(file); fd >= 0) {
      FlushLocked(s);
      if (s.fd >= 0) ::close(s.fd);
      s.fd = fd;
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
  FlushLocked(s);
  if (s.fd >= 0) ::close(s.fd);
  s.fd = -1;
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
  Drain(s.toConsole, STDERR_FILENO);
  s.console = on;
}

void Log::SetConsoleLevel(Level min) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.consoleMin = min;
}

}  // namespace velmo
