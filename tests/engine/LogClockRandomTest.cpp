// The log, the local clock and the random source as the game, the driver and the next run see them.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "tests/support/Files.h"

// Checks three process-wide services through their static calls: Log, LocalClock and Random. Their
// state outlives a single test, so the tests clear or set what they rely on, and several put the
// console switch, the captured lines or the system clock back at the end. The log tests send text
// in through Info, Warn and Error and compare what reaches the console, the file and the captured
// lines. The clock tests go through the text form in both directions, and the random tests fix a
// seed before they draw.
extern char** environ;

namespace velmo {
namespace {
namespace fs = std::filesystem;

// Points a standard descriptor at a file for the lifetime of the object.
class Redirect {
 public:
  // The copy in saved_ is taken in the initialiser list, before dup2 replaces what fd refers to,
  // because the destructor goes back through it. Flushing first sends text still buffered in stdio
  // to the old target and not into the file. After dup2, fd holds its own reference to the open
  // file, so closing f leaves the redirection working.
  Redirect(int fd, const fs::path& to) : fd_(fd), saved_(dup(fd)) {
    std::fflush(nullptr);
    std::FILE* f = std::fopen(to.c_str(), "w");
    dup2(fileno(f), fd);
    std::fclose(f);
  }
  // Flushes before switching back, so output buffered during the redirection still lands in the
  // file.
  ~Redirect() {
    std::fflush(nullptr);
    dup2(saved_, fd_);
    close(saved_);
  }

 private:
  int fd_;
  int saved_;
};

TEST(LogTest, TheConsoleGetsPlainTextOnStderrWhileFileAndCaptureKeepTheMarks) {
  const test::TempDir tmp("log");
  const fs::path dir = tmp.path();
  const std::string marked = "<color=#005aff>Level</color> <b>3</b> <size=30>done</size>";
  // Lines captured by earlier tests would otherwise come before the one expected below.
  Log::TakeLines();
  {
    // Both redirections end with this block, so the streams are flushed and restored before the
    // files are read and before a failed expectation prints its message.
    Redirect out(STDOUT_FILENO, dir / "stdout");
    Redirect err(STDERR_FILENO, dir / "stderr");
    Log::SetConsole(true);
    // Nothing in the test creates the logs directory, so OpenFile has to make the missing parent
    // itself to succeed.
    ASSERT_TRUE(Log::OpenFile(dir / "logs" / "velmo.log"));
    Log::Warn(marked);
    Log::CloseFile();
  }
  EXPECT_EQ(test::ReadFile(dir / "stdout"), "") << "stdout is the driver's channel";
  EXPECT_EQ(test::ReadFile(dir / "stderr"), "[warn] Level 3 done\n");
  // Searched for and not compared whole, which leaves room for text in front of the level. The
  // capture checked next holds the bare message, marks kept and no level added.
  EXPECT_NE(test::ReadFile(dir / "logs" / "velmo.log").find("[warn] " + marked + "\n"), std::string::npos);
  EXPECT_EQ(Log::TakeLines(), std::vector<std::string>{marked});
  EXPECT_TRUE(Log::TakeLines().empty()) << "taking clears";
}

// The line numbers ("line N") in the file, in order.
std::vector<int> Numbered(const fs::path& file) {
  std::vector<int> n;
  std::istringstream in(test::ReadFile(file));
  for (std::string l; std::getline(in, l);)
    if (const size_t at = l.find("] line "); at != std::string::npos) n.push_back(std::stoi(l.substr(at + 7)));
  return n;
}

TEST(LogTest, InfoLinesWaitInMemoryUntilAWarningAnErrorAFlushOrTheCloseWritesThemInOrder) {
  const test::TempDir tmp("logheld");
  const fs::path file = tmp / "velmo.log";
  Log::SetConsole(false);
  ASSERT_TRUE(Log::OpenFile(file));
  struct Step {
    const char* what;
    std::function<void()> log;
    std::vector<int> inFile;  // the numbered lines the file holds after the step
  };
  // The steps build on each other and must run in this order. Each list is the whole content of
  // the file so far, so a held line shows up as a list that does not grow.
  const Step steps[] = {
      {"an info line is held", [] { Log::Info("line 0"); }, {}},
      {"so is the next", [] { Log::Info("line 1"); }, {}},
      {"a warning writes them and itself", [] { Log::Warn("line 2"); }, {0, 1, 2}},
      {"held again after it", [] { Log::Info("line 3"); }, {0, 1, 2}},
      {"a flush writes what is held", [] { Log::Flush(); }, {0, 1, 2, 3}},
      {"an error is written at once", [] { Log::Info("line 4"), Log::Error("line 5"); }, {0, 1, 2, 3, 4, 5}},
      {"closing writes the rest", [] { Log::Info("line 6"), Log::CloseFile(); }, {0, 1, 2, 3, 4, 5, 6}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.log();
    EXPECT_EQ(Numbered(file), step.inFile);
  }
  // More than the buffer holds goes out without waiting for anything.
  ASSERT_TRUE(Log::OpenFile(file));
  // Counts on a written line, prefix included, averaging more than 20 bytes, so that this many of
  // them exceed kBufferBytes.
  const int many = static_cast<int>(Log::kBufferBytes / 20);
  for (int i = 7; i < 7 + many; ++i) Log::Info("line " + std::to_string(i));
  const auto written = Numbered(file);
  EXPECT_GT(written.size(), 7u);
  for (size_t i = 0; i < written.size(); ++i) EXPECT_EQ(written[i], static_cast<int>(i)) << "at " << i;
  Log::CloseFile();
  EXPECT_EQ(Numbered(file).size(), static_cast<size_t>(7 + many));
  Log::TakeLines();
  Log::SetConsole(true);
}

// Needs a child process, since the signal ends whoever receives it. The helper gets the log path,
// the way to die and the number of lines, and the parent reads the file once the child is gone.
TEST(LogTest, AFatalSignalStillWritesEveryHeldLineBeforeTheProgramEnds) {
  for (const char* how : {"segv", "abort"}) {
    SCOPED_TRACE(how);
    const test::TempDir tmp("logcrash");
    const fs::path file = tmp / "velmo.log";
    // argv takes pointers to writable characters, so the arguments live in std::string objects
    // whose data() is passed. They have to stay alive until posix_spawn returns.
    std::string exe = VELMO_HELPERS_DIR "/log_crash_child", arg = file.string(), mode = how, lines = "500";
    char* argv[] = {exe.data(), arg.data(), mode.data(), lines.data(), nullptr};
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ), 0) << exe;
    int status = 0;
    waitpid(pid, &status, 0);
    // A handler that wrote the lines and then called exit would fail here: the signal itself has
    // to end the child, so that its parent still sees the crash.
    ASSERT_TRUE(WIFSIGNALED(status)) << "ended by its signal, not by an exit: status " << status;
    EXPECT_EQ(WTERMSIG(status), std::string(how) == "segv" ? SIGSEGV : SIGABRT);
    const auto written = Numbered(file);
    ASSERT_EQ(written.size(), 500u);
    EXPECT_EQ(written.back(), 499);
  }
}

TEST(LogTest, TheFileRotatesBySizeWhileRunningKeepingAFewOlderFiles) {
  const test::TempDir tmp("logrotate");
  const fs::path file = tmp / "velmo.log";
  Log::SetConsole(false);
  ASSERT_TRUE(Log::OpenFile(file, 1000));
  // Each message has at least 46 characters, so 200 of them come to over 9000 bytes. Four files of
  // about 1000 bytes can't hold that, and the oldest lines have to go.
  for (int i = 0; i < 200; ++i) Log::Info("line " + std::to_string(i) + std::string(40, '.'));
  Log::CloseFile();
  Log::TakeLines();

  std::uintmax_t total = 0;
  for (const fs::path& f : {file, tmp / "velmo.log.1", tmp / "velmo.log.2", tmp / "velmo.log.3"}) {
    ASSERT_TRUE(fs::exists(f)) << f;
    EXPECT_LE(fs::file_size(f), 1000u + 100u) << f << ": at most one line past the limit";
    total += fs::file_size(f);
  }
  EXPECT_FALSE(fs::exists(tmp / "velmo.log.4")) << "only kFilesKept older files";
  EXPECT_LT(total, 5000u);
  // Oldest file first, the kept lines are the newest ones, in order, none lost between files.
  std::vector<int> kept;
  for (const char* name : {"velmo.log.3", "velmo.log.2", "velmo.log.1", "velmo.log"}) {
    std::istringstream in(test::ReadFile(tmp / name));
    for (std::string l; std::getline(in, l);) kept.push_back(std::stoi(l.substr(l.find("line ") + 5)));
  }
  ASSERT_GT(kept.size(), 20u);
  EXPECT_EQ(kept.back(), 199);
  // Steps of exactly one across all four files show that a rotation neither drops nor repeats the
  // line that triggers it.
  for (size_t i = 1; i < kept.size(); ++i) EXPECT_EQ(kept[i], kept[i - 1] + 1) << "at " << i;

  // A full file left by an earlier run is set aside at open rather than grown.
  test::WriteFile(file, std::string(1500, 'x'));
  ASSERT_TRUE(Log::OpenFile(file, 1000));
  Log::Info("fresh");
  Log::CloseFile();
  Log::TakeLines();
  EXPECT_EQ(test::ReadFile(tmp / "velmo.log.1"), std::string(1500, 'x'));
  EXPECT_NE(test::ReadFile(file).find("fresh"), std::string::npos);
  EXPECT_EQ(test::ReadFile(file).find('x'), std::string::npos);
  Log::SetConsole(true);
}

TEST(LogTest, OnlyTheRichTextMarksAreStripped) {
  // A mark goes only if it is a known name in its proper form: color needs a value, b must not
  // have one, and case doesn't matter. Closing marks go on their own, without a matching opening
  // one, as the two rows with a kept opening mark show. In "<<b>>" the inner "<b>" is removed and
  // the outer brackets stay, giving "<>".
  const std::pair<std::string, std::string> cases[] = {
      {"<color=red>Hot</color> pan", "Hot pan"},
      {"<b><i>Bold italic</i></b>", "Bold italic"},
      {"<B>upper</B> <COLOR=Red>case</COLOR>", "upper case"},
      {"<size=30>Big</size>", "Big"},
      {"a < b and c > d", "a < b and c > d"},
      {"<colour=red>not ours</colour>", "<colour=red>not ours</colour>"},
      {"<color>no value</color>", "<color>no value"},
      {"<b=1>valued bold</b>", "<b=1>valued bold"},
      {"<color=red unterminated", "<color=red unterminated"},
      {"<<b>>", "<>"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Log::StripMarks(in), out) << in;
}

TEST(LogTest, TheCaptureKeepsTheNewestLinesAndLosesNoneFromOtherThreads) {
  Log::SetConsole(false);
  Log::TakeLines();
  for (std::size_t i = 0; i < Log::kCaptureLimit + 5; ++i) Log::Info("line " + std::to_string(i));
  auto lines = Log::TakeLines();
  ASSERT_EQ(lines.size(), Log::kCaptureLimit);
  EXPECT_EQ(lines.front(), "line 5");
  EXPECT_EQ(lines.back(), "line " + std::to_string(Log::kCaptureLimit + 4));

  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t) {
    writers.emplace_back([t] {
      for (int i = 0; i < 500; ++i) Log::Info("thread " + std::to_string(t) + " line " + std::to_string(i));
    });
  }
  for (auto& w : writers) w.join();
  lines = Log::TakeLines();
  std::set<std::string> unique(lines.begin(), lines.end());
  // 4 threads times 500 lines. The count shows that none was lost, the set that none was doubled.
  // It relies on kCaptureLimit being at least 2000.
  EXPECT_EQ(lines.size(), 2000u);
  EXPECT_EQ(unique.size(), 2000u);
  EXPECT_TRUE(unique.count("thread 3 line 499"));
  Log::SetConsole(true);
}

TEST(LocalClockTest, ParseReadsExactlyTheTextFormAndWritesItBack) {
  const char* valid[] = {"2024-02-29 23:59:59", "2000-01-01 00:00:00", "0001-12-31 12:30:05", "9999-12-31 23:59:59"};
  for (const char* text : valid) {
    auto t = LocalClock::Parse(text);
    ASSERT_TRUE(t.has_value()) << text;
    EXPECT_EQ(t->Text(), text);
  }
  auto t = LocalClock::Parse("2024-03-07 08:09:10");
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(*t, (DateTime{2024, 3, 7, 8, 9, 10}));

  // Several rows, such as the ones with a sign, a T or a letter O, have the right 19 characters,
  // so a length check alone would not turn them away.
  const char* invalid[] = {
      "",
      "2024-03-07",
      "2024-03-07 08:09:10 ",  // trailing space
      " 2024-03-07 08:09:10",
      "2024-3-07 08:09:10",  // short month
      "2024/03/07 08:09:10",
      "2024-03-07T08:09:10",
      "2024-13-01 00:00:00",  // month 13
      "2024-00-10 00:00:00",
      "2023-02-29 00:00:00",  // not a leap year
      "2024-04-31 00:00:00",
      "2024-03-07 24:00:00",
      "2024-03-07 23:60:00",
      "2024-03-07 23:59:60",
      "0000-01-01 00:00:00",
      "2024-O3-07 08:09:10",  // a letter O
      "-024-03-07 08:09:10",
      "+2024-03-07 08:09:1",
  };
  for (const char* text : invalid) EXPECT_FALSE(LocalClock::Parse(text).has_value()) << '"' << text << '"';
}

TEST(LocalClockTest, ASetClockMovesOnlyByAdvanceAcrossMidnightAndTheYear) {
  ASSERT_TRUE(LocalClock::Set(*LocalClock::Parse("2023-12-31 23:59:58")));
  EXPECT_TRUE(LocalClock::IsSet());
  // Longer than a second, so a clock that still followed real time would show a different text.
  usleep(1'100'000);  // real time passing does not move a set clock
  EXPECT_EQ(LocalClock::NowText(), "2023-12-31 23:59:58");
  // The clock now stands at 59.5 s and shows 59: fractions are kept but cut off in the text.
  LocalClock::Advance(1.5);
  EXPECT_EQ(LocalClock::NowText(), "2023-12-31 23:59:59");
  // Thirty steps of 1/60 s add the missing half second. 1/60 has no exact binary form, so the sum
  // reaches the full second only up to rounding.
  for (int i = 0; i < 30; ++i) LocalClock::Advance(1.0 / 60);  // frame fractions add up
  EXPECT_EQ(LocalClock::NowText(), "2024-01-01 00:00:00");
  LocalClock::Advance(-100);  // ignored, as is NaN
  LocalClock::Advance(std::nan(""));
  EXPECT_EQ(LocalClock::NowText(), "2024-01-01 00:00:00");
  // January's 31 days and February's 29 make the 60, which lands on 1 March. In a common year it
  // would be 2 March.
  LocalClock::Advance(86400.0 * 60);
  EXPECT_EQ(LocalClock::NowText(), "2024-03-01 00:00:00");  // through a leap February

  EXPECT_FALSE(LocalClock::Set(DateTime{2024, 2, 30, 0, 0, 0}));
  EXPECT_EQ(LocalClock::NowText(), "2024-03-01 00:00:00") << "an invalid set leaves the clock";

  // Also hands the system clock back to the tests that follow.
  LocalClock::UseSystem();
  EXPECT_FALSE(LocalClock::IsSet());
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  DateTime system{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  // The two readings are taken one after the other, so a second may turn over between them.
  EXPECT_LE(std::llabs(LocalClock::SecondsBetween(system, LocalClock::Now())), 2);
}

TEST(LocalClockTest, SecondsBetweenCountsAcrossDaysMonthsAndYears) {
  struct Case {
    const char* a;
    const char* b;
    long long seconds;
  };
  // The result is b minus a, negative when b is earlier. From 28 February 23:00 to 1 March 01:00
  // is 1 + 24 + 1 = 26 hours in 2024, and 2 hours in 2023, which has no 29 February.
  const Case cases[] = {
      {"2024-05-06 23:59:50", "2024-05-07 00:00:10", 20},
      {"2024-05-07 00:00:10", "2024-05-06 23:59:50", -20},
      {"2024-02-28 23:00:00", "2024-03-01 01:00:00", 26 * 3600},
      {"2023-02-28 23:00:00", "2023-03-01 01:00:00", 2 * 3600},
      {"2023-12-31 12:00:00", "2024-01-01 12:00:00", 86400},
      {"2024-03-31 01:30:00", "2024-03-31 03:30:00", 7200},  // a DST night in Europe: still 2 h
      {"1999-12-31 00:00:00", "2000-12-31 00:00:00", 366LL * 86400},
      {"1970-01-01 00:00:00", "1970-01-01 00:00:00", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocalClock::SecondsBetween(*LocalClock::Parse(c.a), *LocalClock::Parse(c.b)), c.seconds)
        << c.a << " -> " << c.b;
  }
  // The fields are counted as they stand, with no time zone offset, so the result is the same on
  // every machine.
  EXPECT_EQ(LocalClock::Parse("2001-09-09 01:46:40")->EpochSeconds(), 1'000'000'000);
  // Before 1970 the division into days has to round down: -1 is the last second of the previous
  // day.
  EXPECT_EQ(DateTime::FromEpochSeconds(-1).Text(), "1969-12-31 23:59:59");
}

TEST(RandomTest, TheSameSeedGivesTheSameRun) {
  // Mixes the three kinds of draw, so a kind that took a varying number of words from the
  // generator would shift all the later values.
  auto run = [](std::uint32_t seed) {
    Random::Seed(seed);
    std::vector<double> out;
    for (int i = 0; i < 200; ++i) {
      out.push_back(Random::Int(-5, 17));
      out.push_back(Random::Value());
      out.push_back(Random::Float(2.f, 3.f));
    }
    return out;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
  Random::Seed(99);
  EXPECT_EQ(Random::CurrentSeed(), 99u);
}

TEST(RandomTest, DrawsArePinnedToTheSeedWhateverBuiltTheGame) {
  // Recorded runs and seeded bots depend on these exact values: a change of mapping (for one, a
  // std:: distribution, which differs between standard libraries) breaks them.
  Random::Seed(1);
  std::vector<int> ints;
  for (int i = 0; i < 8; ++i) ints.push_back(Random::Int(0, 99));
  // The first word of mt19937 seeded with 1 is 1791095845. Its remainder by 100 is the 45 here,
  // and divided by 2^32 it gives the 0.41702 expected from Value below.
  EXPECT_EQ(ints, (std::vector<int>{45, 39, 24, 68, 63, 13, 91, 41}));
  Random::Seed(1);
  EXPECT_FLOAT_EQ(Random::Value(), 0.41702202f);
  EXPECT_FLOAT_EQ(Random::Value(), 0.99718481f);
  Random::Seed(5489);  // the generator itself: the standard fixes mt19937's 10000th word
  // 5489 is the default seed of mt19937, the one the standard's check value belongs to. Dropping
  // 9999 words makes the next one the 10000th.
  for (int i = 0; i < 9999; ++i) Random::Next();
  EXPECT_EQ(Random::Next(), 4123659995u);
}

TEST(RandomTest, IntIncludesBothEndsAndFloatsStayInRange) {
  Random::Seed(12345);
  struct Case {
    int lo, hi, min, max;
  };
  // Ends given the wrong way round count as the same range, as {3, 1} shows.
  const Case cases[] = {{1, 3, 1, 3}, {3, 1, 1, 3}, {-2, 2, -2, 2}, {7, 7, 7, 7}};
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = Random::Int(c.lo, c.hi);
      ASSERT_GE(v, c.min);
      ASSERT_LE(v, c.max);
      seen.insert(v);
    }
    // With 2000 draws over at most 5 values a missing one means an end is never drawn, not bad
    // luck.
    EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min + 1) << c.lo << ".." << c.hi;
  }
  bool negative = false, positive = false;
  for (int i = 0; i < 64; ++i) {
    // This range has 2^32 values, one more than a 32-bit unsigned number can hold, so hi - lo + 1
    // would wrap to 0 there.
    int v = Random::Int(INT_MIN, INT_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);

  float lowest = 1, highest = 0;
  for (int i = 0; i < 100'000; ++i) {
    float v = Random::Value();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    float f = Random::Float(5.f, 2.f);
    ASSERT_GE(f, 2.f);
    ASSERT_LE(f, 5.f);
  }
  // About 100 of the 100,000 draws should fall below 0.001, and as many above 0.999.
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
}

}  // namespace
}  // namespace velmo
