// The leveled log of the whole program: stderr (rich-text marks stripped), an optional log file and
// a capture buffer the automation driver drains. Process-wide and thread-safe; callable at any time,
// from any thread, including during static destruction. It never writes to stdout, which is the
// driver's JSON channel.
// - Info lines are buffered and written in batches; a warning or an error is written at once, with
//   every line before it. Flush() writes what is held: at quit, at exit, and (after
//   FlushOnFatalSignals) when a fatal signal ends the program. A SIGKILL can still lose info lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velmo {

class Log {
 public:
  enum class Level { Info, Warn, Error };

  static void Info(std::string_view text);
  static void Warn(std::string_view text);
  static void Error(std::string_view text);
  static void Write(Level level, std::string_view text);

  // Appends to `file` from now on (parent folders created). The log stays bounded: once the file
  // reaches `maxBytes` (at open, or while running) it becomes "<file>.1", the older ones move up to
  // "<file>.<kFilesKept>" and the oldest goes. False (and a warning) if it can't open.
  static bool OpenFile(const std::filesystem::path& file, std::uintmax_t maxBytes = kFileMaxBytes);
  static void CloseFile();
  static constexpr std::uintmax_t kFileMaxBytes = 1u << 20;
  static constexpr int kFilesKept = 3;

  // Every line since the last call, oldest first, exactly as given (marks kept, no level prefix).
  // Holds the newest kCaptureLimit lines; older ones are dropped.
  static std::vector<std::string> TakeLines();
  static constexpr std::size_t kCaptureLimit = 10'000;

  // Writes every held line to the console and the file.
  static void Flush();
  // From now on SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT write the held lines before the program
  // ends as the signal would end it (the app's main calls this once).
  static void FlushOnFatalSignals();
  static constexpr std::size_t kBufferBytes = 64 * 1024;  // held per output before it is written anyway

  // Console output on by default; tests and the driver may silence it. File and capture go on.
  static void SetConsole(bool on);
  // Lines below `min` stay off the console (the file and the capture still get them). Default Info.
  static void SetConsoleLevel(Level min);

  // Removes the rich-text marks <color=..>, </color>, <b>, </b>, <i>, </i>, <size=..>, </size>
  // (names case-insensitive); anything else between < and > is left alone ("a < b" stays).
  static std::string StripMarks(std::string_view text);

  // Outside input (host messages, stored texts, driver lines) as it goes into a log line: whole when
  // it is at most `max` bytes, else its first bytes up to a character boundary and its size noted,
  // "abc… (4194304 bytes)", so a hostile text cannot make a line of megabytes.
  static constexpr std::size_t kCutBytes = 200;
  static std::string Cut(std::string_view text, std::size_t max = kCutBytes);
};

}  // namespace velmo
