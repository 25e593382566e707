// Whole-file gzip jobs checked against the system's gzip command: round trips both ways, the
// progress calls, failed jobs that leave the old output as it was, and the asynchronous forms'
// completion on the main thread.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "HostTestSupport.h"
#include "engine/Workers.h"
#include "host/GZipFile.h"
#include "tests/support/Files.h"

namespace velmo::test {
namespace {

namespace fs = std::filesystem;
using GZip = RuntimeTest;

int Sh(const std::string& cmd) { return std::system(cmd.c_str()); }
std::string Q(const fs::path& p) { return "'" + p.string() + "'"; }

// Text-like data that compresses, with random runs so that no two blocks are alike.
std::string Sample(size_t n, unsigned seed = 7) {
  std::mt19937 rng(seed);
  static const char words[][8] = {"bun ", "patty ", "lettuce", " cheese", "\n", "tomato ", "onion "};
  std::string s;
  s.reserve(n);
  while (s.size() < n) {
    if (rng() % 5 == 0) s.push_back(static_cast<char>(rng()));
    else s += words[rng() % 7];
  }
  s.resize(n);
  return s;
}

TEST_F(GZip, RoundTripsAgreeWithTheGzipCommand) {
  for (size_t size : {size_t{0}, size_t{1}, size_t{4096}, size_t{10} << 20}) {
    SCOPED_TRACE(size);
    TempDir dir("gzip");
    const std::string plain = Sample(size);
    ASSERT_TRUE(WriteFile(dir / "plain", plain));
    // Ours compresses, the command reads it back.
    ASSERT_TRUE(GZipFile::Compress((dir / "plain").string(), (dir / "ours.gz").string()).ok);
    ASSERT_EQ(Sh("gzip -t " + Q(dir / "ours.gz")), 0);
    ASSERT_EQ(Sh("gzip -dc " + Q(dir / "ours.gz") + " > " + Q(dir / "back1")), 0);
    EXPECT_TRUE(ReadFile(dir / "back1") == plain);
    // The command compresses, ours reads it back.
    ASSERT_EQ(Sh("gzip -6 -c " + Q(dir / "plain") + " > " + Q(dir / "theirs.gz")), 0);
    ASSERT_TRUE(GZipFile::DeCompress((dir / "theirs.gz").string(), (dir / "back2").string()).ok);
    EXPECT_TRUE(ReadFile(dir / "back2") == plain);
    // The default level makes what the command's -6 makes, give or take the header's name and time.
    const auto ours = fs::file_size(dir / "ours.gz"), theirs = fs::file_size(dir / "theirs.gz");
    EXPECT_LE(ours, theirs + theirs / 50 + 16);
  }
}

TEST_F(GZip, ProgressFollowsTheBlocksAndEndsWithTheFileSizeTwice) {
  TempDir dir("gzip");
  const std::string plain = Sample(3 * 4096 + 100);
  WriteFile(dir / "plain", plain);
  std::vector<std::pair<int64_t, int64_t>> calls;
  auto record = [&calls](int64_t a, int64_t b) { calls.emplace_back(a, b); };
  ASSERT_TRUE(GZipFile::Compress((dir / "plain").string(), (dir / "p.gz").string(), record).ok);
  const int64_t n = static_cast<int64_t>(plain.size());
  std::vector<std::pair<int64_t, int64_t>> want = {{n, 4096}, {n, 8192}, {n, 12288}, {n, n}, {n, n}};
  EXPECT_EQ(calls, want);

  // Decompressing counts plain bytes against the compressed file's size, so it passes it.
  calls.clear();
  ASSERT_TRUE(GZipFile::DeCompress((dir / "p.gz").string(), (dir / "back").string(), record).ok);
  const int64_t gz = static_cast<int64_t>(fs::file_size(dir / "p.gz"));
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls.back(), std::make_pair(gz, gz));
  EXPECT_EQ(calls[calls.size() - 2], std::make_pair(gz, n));
  for (auto& c : calls) EXPECT_LE(c.second, n);
  EXPECT_GT(n, gz);
}

TEST_F(GZip, AFailedJobLeavesTheOldOutputAndNoPartialFile) {
  TempDir dir("gzip");
  WriteFile(dir / "old", "the old output");
  WriteFile(dir / "notgzip", Sample(9000));
  WriteFile(dir / "empty", "");
  ASSERT_EQ(Sh("gzip -c /dev/null > " + Q(dir / "e.gz")), 0);
  WriteFile(dir / "big", Sample(50000));
  ASSERT_EQ(Sh("gzip -c " + Q(dir / "big") + " > " + Q(dir / "big.gz")), 0);
  const std::string whole = ReadFile(dir / "big.gz");
  WriteFile(dir / "cut.gz", whole.substr(0, whole.size() / 2));
  std::string bad = whole;
  bad[bad.size() - 6] ^= 0x55;  // the CRC
  WriteFile(dir / "crc.gz", bad);
  struct Case {
    const char* in;
    bool compress;
    const char* error;
  } cases[] = {
      {"missing", true, "cannot open"},       {"missing", false, "cannot open"},
      {"notgzip", false, "is not gzip data"}, {"empty", false, "is not gzip data"},
      {"cut.gz", false, "is not gzip data"},  {"crc.gz", false, "is not gzip data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    GZipResult r = c.compress ? GZipFile::Compress((dir / c.in).string(), (dir / "old").string())
                              : GZipFile::DeCompress((dir / c.in).string(), (dir / "old").string());
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    EXPECT_EQ(ReadFile(dir / "old"), "the old output");
  }
  // Nothing but the files the test made.
  int files = 0;
  for (auto& e : fs::directory_iterator(dir.path())) files += e.path().filename().string()[0] == '.';
  EXPECT_EQ(files, 0);
  // The gzip of an empty file is valid and reads back as empty.
  EXPECT_TRUE(GZipFile::DeCompress((dir / "e.gz").string(), (dir / "old").string()).ok);
  EXPECT_EQ(ReadFile(dir / "old"), "");
}

TEST_F(GZip, ConcatenatedMembersReadAsOneFile) {
  TempDir dir("gzip");
  WriteFile(dir / "a", "first part\n");
  WriteFile(dir / "b", Sample(10000));
  ASSERT_EQ(Sh("(gzip -c " + Q(dir / "a") + "; gzip -c " + Q(dir / "b") + ") > " + Q(dir / "ab.gz")), 0);
  ASSERT_TRUE(GZipFile::DeCompress((dir / "ab.gz").string(), (dir / "ab").string()).ok);
  EXPECT_TRUE(ReadFile(dir / "ab") == "first part\n" + Sample(10000));
}

TEST_F(GZip, AsynchronousJobsReportOnTheMainThread) {
  TempDir dir("gzip");
  const std::string plain = Sample(200000);
  WriteFile(dir / "plain", plain);
  WriteFile(dir / "old", "kept");
  const auto mainThread = std::this_thread::get_id();
  std::vector<std::string> results;
  std::atomic<int> progressCalls{0};
  std::atomic<bool> progressOnWorker{true};
  auto progress = [&](int64_t, int64_t) {
    ++progressCalls;
    if (std::this_thread::get_id() == mainThread) progressOnWorker = false;
  };
  auto done = [&](const char* tag) {
    return [&results, &mainThread, tag](const GZipResult& r) {
      EXPECT_TRUE(std::this_thread::get_id() == mainThread);
      results.push_back(std::string(tag) + (r.ok ? ":ok" : ":failed"));
    };
  };
  GZipFile::CompressAsync((dir / "plain").string(), (dir / "p.gz").string(), progress, done("compress"));
  GZipFile::DeCompressAsync((dir / "plain").string(), (dir / "old").string(), {}, done("not gzip"));
  EXPECT_TRUE(results.empty());  // nothing is reported before a frame
  for (int i = 0; i < 600 && results.size() < 2; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Frame();
  }
  std::sort(results.begin(), results.end());
  EXPECT_EQ(results, (std::vector<std::string>{"compress:ok", "not gzip:failed"}));
  EXPECT_GT(progressCalls.load(), 10);
  EXPECT_TRUE(progressOnWorker.load());
  EXPECT_EQ(ReadFile(dir / "old"), "kept");
  EXPECT_EQ(Workers::Running(), 0);

  // A job still running when the runtime resets is waited for, and its completion is dropped.
  GZipFile::CompressAsync((dir / "plain").string(), (dir / "q.gz").string(), {}, done("dropped"));
  Runtime::Get().Reset();
  EXPECT_EQ(Workers::Running(), 0);
  Frame();
  EXPECT_EQ(results.size(), 2u);
}

TEST_F(GZip, AResetStopsARunningJobAtItsNextBlockAndKeepsTheOldOutput) {
  TempDir dir("gzip");
  WriteFile(dir / "plain", Sample(200000));  // 49 blocks
  ASSERT_EQ(Sh("gzip -c " + Q(dir / "plain") + " > " + Q(dir / "plain.gz")), 0);
  WriteFile(dir / "old", "kept");
  for (bool compress : {true, false}) {
    SCOPED_TRACE(compress ? "compress" : "decompress");
    // Each block takes a while, so the job is still in its first blocks when the reset comes.
    std::atomic<bool> started{false};
    auto slow = [&](int64_t, int64_t) {
      started = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    };
    bool reported = false;
    auto done = [&](const GZipResult&) { reported = true; };
    if (compress) GZipFile::CompressAsync((dir / "plain").string(), (dir / "old").string(), slow, done);
    else GZipFile::DeCompressAsync((dir / "plain.gz").string(), (dir / "old").string(), slow, done);
    while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Runtime::Get().Reset();
    EXPECT_EQ(Workers::Running(), 0);
    Frame();
    EXPECT_FALSE(reported);
    EXPECT_TRUE(ReadFile(dir / "old") == "kept");  // not the finished output
  }
  int partial = 0;
  for (auto& e : fs::directory_iterator(dir.path())) partial += e.path().filename().string()[0] == '.';
  EXPECT_EQ(partial, 0);
}

}  // namespace
}  // namespace velmo::test
