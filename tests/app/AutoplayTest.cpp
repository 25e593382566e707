// `velmo --autoplay N [--skill S]` as a soak run sees it: the real program plays burger career levels
// headless through the scene's buttons and prints one line per level; progress carries into the
// next run, the same seed plays the same game, and a poor player does worse than a good one.
#include <sys/wait.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/Files.h"

namespace {

struct BotRun {
  int exitCode = -1;
  std::vector<std::string> lines;  // stdout, line by line
};

// `skill`: a number for --skill, or "newcomer" for --pace newcomer.
BotRun Autoplay(const velmo::test::TempDir& data, int levels, const std::string& skill, int seed) {
  const std::string how = skill == "newcomer" ? " --pace newcomer" : " --skill " + skill;
  const std::string cmd = std::string(VELMO_BIN) + " --data-dir " + data.string() + " --seed " + std::to_string(seed) +
                          " --autoplay " + std::to_string(levels) + how + " 2>>" + (data / "stderr.txt").string();
  BotRun run;
  FILE* out = popen(cmd.c_str(), "r");
  if (!out) {
    ADD_FAILURE() << "could not start " << cmd;
    return run;
  }
  std::string line;
  for (int c; (c = std::fgetc(out)) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    run.lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) run.lines.push_back(line);
  const int status = pclose(out);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

struct Level {
  int world = 0, level = 0, score = 0, goal = 0, stars = -1, coins = 0;
  bool won = false;
};

// "world W level L: score S goal G stars N coins C won|lost", maybe with a note of what the bot saw
// in brackets; a line that does not read fails.
Level Parse(const std::string& line) {
  static const std::regex kLine(
      R"(^world (\d) level (\d+): score (\d+) goal (\d+) stars (\d) coins (\d+) (won|lost)( \(.*\))?$)");
  std::smatch m;
  Level l;
  if (!std::regex_match(line, m, kLine)) {
    ADD_FAILURE() << "not a level line: " << line;
    return l;
  }
  l = {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]),
       std::stoi(m[5]), std::stoi(m[6]), m[7] == "won"};
  return l;
}

TEST(Autoplay, AGoodPlayerWinsLevelsInTurnAndTheNextRunGoesOnFromThere) {
  velmo::test::TempDir data("autoplay");
  const BotRun first = Autoplay(data, 2, "1", 11);
  EXPECT_EQ(first.exitCode, 0);
  ASSERT_EQ(first.lines.size(), 2u) << velmo::test::ReadFile(data / "stderr.txt");
  int coinsBefore = 0;
  for (size_t i = 0; i < first.lines.size(); ++i) {
    const Level l = Parse(first.lines[i]);
    EXPECT_EQ(l.world, 1);
    EXPECT_EQ(l.level, static_cast<int>(i) + 1);
    EXPECT_TRUE(l.won) << first.lines[i];
    EXPECT_GE(l.score, l.goal);
    // The win pop-up's stars follow the goal: 3 above goal + 30 %, 2 above goal + 10 %, else 1.
    const int stars = l.score > l.goal + l.goal * 30 / 100 ? 3 : l.score > l.goal + l.goal * 10 / 100 ? 2 : 1;
    EXPECT_EQ(l.stars, stars) << first.lines[i];
    // Every point is a coin: the balance grows by at least the level's score.
    EXPECT_GE(l.coins, coinsBefore + l.score) << first.lines[i];
    coinsBefore = l.coins;
  }

  // The stored progress: the next run starts at the first level not yet won.
  const BotRun next = Autoplay(data, 1, "1", 12);
  EXPECT_EQ(next.exitCode, 0);
  ASSERT_EQ(next.lines.size(), 1u);
  const Level third = Parse(next.lines[0]);
  EXPECT_EQ(third.level, 3);
  EXPECT_GE(third.coins, coinsBefore + third.score) << "the coins of the first run were kept";
}

TEST(Autoplay, TheSameSeedPlaysTheSameGameAndAPoorPlayerDoesWorse) {
  velmo::test::TempDir a("autoplay-a"), b("autoplay-b"), poor("autoplay-poor");
  const BotRun good1 = Autoplay(a, 2, "0.8", 5);
  const BotRun good2 = Autoplay(b, 2, "0.8", 5);
  EXPECT_EQ(good1.lines, good2.lines);
  ASSERT_EQ(good1.lines.size(), 2u);

  const BotRun bad = Autoplay(poor, 2, "0", 5);
  EXPECT_EQ(bad.exitCode, 0) << "a lost level still runs to its end";
  ASSERT_EQ(bad.lines.size(), 2u);
  int goodScore = 0, badScore = 0;
  for (size_t i = 0; i < 2; ++i) {
    goodScore += Parse(good1.lines[i]).score;
    const Level l = Parse(bad.lines[i]);
    badScore += l.score;
    if (!l.won) {
      EXPECT_EQ(l.stars, 0) << bad.lines[i];
    }
  }
  EXPECT_LT(badScore, goodScore) << bad.lines[0] << "\n" << bad.lines[1];
}

// A first-time player (1.5 s to read an order, 0.5 s a tap, now and then a wrong one) wins the first
// three levels, whatever the orders.
TEST(Autoplay, ANewcomerWinsTheFirstThreeLevels) {
  for (int seed : {1, 2, 3}) {
    velmo::test::TempDir data("autoplay-newcomer");
    const BotRun run = Autoplay(data, 3, "newcomer", seed);
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 3u) << velmo::test::ReadFile(data / "stderr.txt");
    for (const std::string& line : run.lines) EXPECT_TRUE(Parse(line).won) << "seed " << seed << ": " << line;
  }
}

TEST(Autoplay, ASkillOutsideZeroToOneIsRefused) {
  velmo::test::TempDir data("autoplay-bad");
  const BotRun run = Autoplay(data, 1, "1.5", 1);
  EXPECT_NE(run.exitCode, 0);
  EXPECT_TRUE(run.lines.empty() || run.lines[0].find("level") == std::string::npos);
}

}  // namespace
