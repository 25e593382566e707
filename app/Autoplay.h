// The autoplay bot behind `velmo --autoplay N [--skill S]`: plays N burger career levels in a row,
// headless, on the driver's fixed frame step, and writes one line per level. It is the soak test of
// the burger game.
// - It plays as a player does: it reads the order board (the pictures on "MainMealOrder" and
//   "SideFoodOrder") and the plate, and taps the scene's buttons through the pointer path of the
//   driver's `tap` (the topmost object under the pointer takes it). It answers the pop-ups that come
//   up (goal, unlock, message, tips tutorial, not-enough-coins, shop, pause) by tapping their buttons,
//   collects tips, and leaves each level by the win or lose pop-up's own button.
// - Skill s in [0, 1] sets how it plays (seconds are game seconds, each draw jittered by +-25%):
//     reaction before acting on something new (an order, a reset plate, a tip, a pop-up): 0.25 + 1.25 (1 - s)
//     time between two taps of one order:                                                   0.15 + 0.60 (1 - s)
//     chance that a tap goes to a wrong button:                                             0.25 (1 - s)
//   so s = 1 is quick and never wrong, the default 0.8 is a good player, s = 0 a slow, clumsy one.
// - The newcomer pace (--pace newcomer) is a first-time player as watched in play: 1.5 s to read
//   something new, 0.5 s a tap, one tap in twenty wrong. Levels 1-3 are balanced for it.
// - Power-ups, at any skill: each open start power-up on the goal pop-up with twice its price in
//   hand; add time once under 45 s left and the freeze once under 25 s, with six times 500 in hand.
// - Levels: from the player's next unplayed level (the first "0" of the star record, world 1 to 3),
//   or level 1 of world 1; then the next level number, losses included, on to the next world after 60.
//   StartLevel is the one place a level is entered.
// - Repeatable: the bot's own draws come from the run's seed, and frames run on the fixed step.
// - A line: "world 1 level 3: score 212 goal 150 stars 3 coins 649 won" (coins: the stored balance
//   after the level), with "(...)" after it when the bot saw something wrong (the pop-up's score is not
//   the level's, stars that do not follow the goal rule, a win missing from the star record); a level
//   that never ends: "world 1 level 3: stuck: ..." after kLevelBudgetSeconds.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/Handle.h"

namespace velmo {

class GameObject;

class Autoplay {
 public:
  struct Skill {
    double reaction = 0.5;            // seconds before acting on something new
    double tapInterval = 0.27;        // seconds between taps
    double wrongRate = 0.05;          // chance in [0, 1]
    static Skill From(double skill);  // clamped to [0, 1]
    static Skill Newcomer();
  };

  struct LevelResult {
    int worldCode = 1;   // 1, 2, 0 for worlds 1, 2, 3
    int level = 1;       // 1..60 within the world
    bool ended = false;  // the win or lose pop-up came
    bool won = false;
    int score = 0;
    int goal = 0;
    int stars = 0;
    int coins = 0;  // the stored coin balance after the level
    int taps = 0;
    int wrongTaps = 0;
    std::string problem;  // why the level did not end, or what the bot saw that was wrong
  };

  static constexpr double kDefaultSkill = 0.8;
  // A level with no end pop-up after this many seconds of play is reported as stuck.
  static constexpr double kLevelBudgetSeconds = 300;

  Autoplay(Skill skill, uint32_t seed, std::ostream& out);

  // When set, the last level's end pop-up is drawn into this PNG once it has settled.
  std::string endScreenshot;

  // Plays `levels` levels from the next unplayed one and writes a line for each. 0 when every level
  // ended with its win or lose pop-up, 1 when one got stuck or could not start.
  int Run(int levels);
  // `shot`: a PNG file for the end pop-up, or empty.
  LevelResult PlayLevel(int worldCode, int level, const std::string& shot = {});

  // Enters career level `level` of world `worldCode` the way the stored state does: the burger state
  // object present, the world and level chosen, "GamePlay" loaded. False (and a log line) if it did
  // not load. The menus will take this over once they can lead into a level.
  static bool StartLevel(int worldCode, int level);
  // The first open, not yet won level of the star record (worlds 1, 2, 3), else level 1 of world 1.
  static std::pair<int, int> NextUnplayedLevel();
  // The level after (worldCode, level): the next number, the next world after 60, world 1 after 3.
  static std::pair<int, int> LevelAfter(int worldCode, int level);
  static std::string Line(const LevelResult& r);

 private:
  struct Seen {
    Handle<GameObject> what;
    double since = 0;  // Time::time() when the bot first saw it
  };

  Skill skill_;
  std::mt19937 rng_;
  std::ostream& out_;

  // Per level.
  std::string boardSeen_;        // the order board as last read
  int plateSeen_ = 0;            // burger layers on the plate as last read
  double nextTapAt_ = 0;         // game time of the next tap
  std::vector<Seen> seen_;       // pop-up buttons and tips noticed, with when
  std::vector<Seen> answered_;   // pop-up buttons tapped, with when
  bool playLoaded_ = false;      // leaving the last level reloaded the play scene
  std::set<std::string> tried_;  // power-up buttons (paths) used this level

  double Jitter(double seconds);
  bool Chance(double p);
  void ResetLevelState();
  double SeenFor(GameObject& g);  // seconds since first noticed (0 the first time)
  bool TapButton(GameObject& button, LevelResult& r);
  bool AnswerPopUps(LevelResult& r);
  bool BuyStartPowerUp(GameObject& goalPopUp, LevelResult& r);
  bool UseTimePowerUp(LevelResult& r);
  bool CollectTips(LevelResult& r);
  bool PlayOrder(LevelResult& r);
  bool ReadEnd(LevelResult& r);
  void LeaveLevel(const LevelResult& r);
};

// `velmo --autoplay N`: the run after Boot, lines to `out`. Returns the exit code.
// `pace`: "newcomer" for Skill::Newcomer(), empty for Skill::From(skill).
int RunAutoplay(int levels, double skill, const std::string& pace, std::optional<uint32_t> seed, std::ostream& out,
                const std::string& endScreenshot = {});

}  // namespace velmo
