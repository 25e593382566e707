/*
 * Provides a local clock that follows the system until Set pins it to a given time, after which
 * Advance moves it. Calendar fields are turned into a count of seconds and back by pure day
 * arithmetic, so a set clock is just a start value plus the whole seconds since. One mutex guards
 * the shared state. Parse and Set accept only fields that pass Valid, which keeps the conversions
 * within real dates.
 */
#include "engine/LocalClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "engine/Log.h"

namespace velmo {
namespace {

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar. Eras of 400 years make the
// leap rules exact for negative years too.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Years start in March here, so January and February belong to the year before and a leap day
  // comes last.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first to round down: -1 gives
  // era -1, not 0.
  std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  std::int64_t yoe = y - era * 400;                                   // 0..399
  std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;  // day of year from March 1
  std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;           // 0..146096
  // 719468 is the number of days from 0000-03-01 to 1970-01-01. For 1970-01-01 itself: era 4, yoe
  // 369, doy 306, doe 135080, and 584388 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  std::int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing by 365. On the last day of an era, 146096 - 100 + 4 -
  // 1 = 145999 gives year 399; without the final term it would give 400.
  std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Month counted from March as 0: doy 306 gives 10, which the lines below turn into day 1 of
  // month 1.
  std::int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Needs m in 1..12, as it indexes the table directly.
int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}

DateTime SystemTime() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

struct ClockState {
  std::mutex mutex;
  bool set = false;
  std::int64_t base = 0;   // EpochSeconds of the set time
  std::int64_t whole = 0;  // whole seconds advanced since Set
  double fraction = 0;     // 0 <= fraction < 1: kept apart so rounding stays tiny over long runs
};

// Leaked on purpose: objects destroyed at exit (the store setting a file aside) may still ask.
ClockState& State() {
  static ClockState* state = new ClockState;
  return *state;
}

}  // namespace

std::int64_t DateTime::EpochSeconds() const {
  return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromEpochSeconds(std::int64_t seconds) {
  // Rounds down for negative input: -1 gives day -1 and rest 86399, which is 1969-12-31 23:59:59.
  std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  std::int64_t rest = seconds - days * 86400;  // 0..86399
  DateTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

bool DateTime::Valid() const {
  // The month test must come before DaysInMonth, which would otherwise read outside its table.
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
         hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

std::string DateTime::Text() const {
  // Large enough for invalid fields too, which Set prints in its warning: six ints of up to 11
  // characters, five separators and the terminator make 72.
  char buf[80];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

std::optional<DateTime> LocalClock::Parse(std::string_view text) {
  static constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";
  if (text.size() != kShape.size()) return std::nullopt;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    // A 'd' in the shape stands for any digit; every other character must match exactly. The digit
    // arithmetic in num relies on this check.
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  auto num = [&](std::size_t at, std::size_t len) {
    int v = 0;
    for (std::size_t i = at; i < at + len; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  DateTime t{num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2)};
  if (!t.Valid()) return std::nullopt;
  return t;
}

DateTime LocalClock::Now() {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.set) return SystemTime();
  return DateTime::FromEpochSeconds(s.base + s.whole);
}

std::string LocalClock::NowText() { return Now().Text(); }

DateTime LocalClock::SystemNow() { return SystemTime(); }

bool LocalClock::Set(const DateTime& at) {
  if (!at.Valid()) {
    Log::Warn("LocalClock: ignoring invalid date-time " + at.Text());
    return false;
  }
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  s.set = true;
  s.base = at.EpochSeconds();
  s.whole = 0;
  s.fraction = 0;
  return true;
}

void LocalClock::Advance(double unscaledSeconds) {
  // Written as !(x > 0) because every comparison with NaN is false, so x <= 0 would let NaN
  // through.
  if (!(unscaledSeconds > 0) || !std::isfinite(unscaledSeconds)) return;  // NaN, negative, inf
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.set) return;
  s.fraction += unscaledSeconds;
  // Sixty frames of 1/60 s add up to a hair under 1; a second that is due within a nanosecond counts.
  double carry = std::floor(s.fraction + 1e-9);
  s.whole += static_cast<std::int64_t>(carry);
  // The tolerance can carry a second slightly early: 0.9999999999 carries 1 and leaves a tiny
  // negative rest, which is raised to 0. An advance of 2.75 from zero adds 2 and keeps 0.75.
  s.fraction = std::max(0.0, s.fraction - carry);
}

void LocalClock::UseSystem() {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  // The old base may stay, since Now ignores it while set is false and Set overwrites it.
  s.set = false;
  s.whole = 0;
  s.fraction = 0;
}

bool LocalClock::IsSet() {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  return s.set;
}

std::int64_t LocalClock::SecondsBetween(const DateTime& a, const DateTime& b) {
  return b.EpochSeconds() - a.EpochSeconds();
}

}  // namespace velmo
