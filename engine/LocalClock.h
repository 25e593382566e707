// The one local date-time of the program and its text form "YYYY-MM-DD HH:MM:SS" (written and read
// back by this same code). Process-wide and thread-safe: it follows the system's local time until a
// test or the driver sets it; a set clock then moves only by Advance, which the frame loop calls every
// frame with the unscaled frame time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmo {

// Calendar fields of a local date and time. Differences go through EpochSeconds, which reads the
// fields as if they were UTC: a daylight-saving change never adds or removes an hour.
struct DateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;

  // Whole seconds from 1970-01-01 00:00:00 to these fields, same-calendar arithmetic (no zone).
  std::int64_t EpochSeconds() const;
  static DateTime FromEpochSeconds(std::int64_t seconds);
  // Years 1..9999 (the text form has four digits), real month lengths, leap years; no leap seconds.
  bool Valid() const;
  std::string Text() const;  // "YYYY-MM-DD HH:MM:SS"

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

class LocalClock {
 public:
  static DateTime Now();
  static std::string NowText();
  // The system's local time, whether or not the clock was set.
  static DateTime SystemNow();
  // Reads exactly "YYYY-MM-DD HH:MM:SS" (19 characters, digits where digits go, a valid date and
  // time); anything else is nullopt.
  static std::optional<DateTime> Parse(std::string_view text);

  // From now on Now() is `at`, moved only by Advance. Invalid fields: a warning, clock unchanged.
  static bool Set(const DateTime& at);
  // Seconds of unscaled real time; fractions add up. Ignored while the clock follows the system.
  static void Advance(double unscaledSeconds);
  static void UseSystem();
  static bool IsSet();

  // b - a in seconds; negative when b is earlier.
  static std::int64_t SecondsBetween(const DateTime& a, const DateTime& b);
};

}  // namespace velmo
