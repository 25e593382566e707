// The cafe's autoplay bot behind `velmo --autoplay N --game cafe`: plays N cafe levels headless on the
// fixed frame step through the real pointer path (press, drag, release at screen points through the
// main camera) and writes one line per level.
// - It plays as a player does: it reads the request bubbles' ingredient icons, hands out ingredients
//   onto the plate in recipe order, cooks raw ones on the grill and fetches them when the light says
//   ready, serves the plate, empties a plate nobody wants and throws burned items away. It reads the
//   bubbles' drinks too: ready ones go straight to the customer, coffee through the coffee maker; a
//   customer with under 3 s of patience left gets a candy, and an empty jar is refilled by a video when
//   there is nothing else to do (the bot waits while the video shows).
// - Skill s in [0, 1]: a pause of 0.2 + 1.2 (1 - s) s of game time before each move, drags of
//   6 + 24 (1 - s) frames, and a chance of 0.3 (1 - s) that a full plate or a drink goes to the wrong
//   customer.
// - Levels: N career levels through the screens, from the next unplayed one (the stored progress + 1):
//   the menu's career button, the map's page arrows and the level's button, the level, then the end
//   panel's next (after a win, back to the map) or menu (after a loss; the same level comes again).
// - A line: "career level 2: money 1620 goal 1500 time left 37 stars 2 won (paid 14, ...)", with
//   "(...)" after it when the bot saw something wrong (a screen that did not come, other stars on the
//   map than the win earned).
// - --trace-level L: level L's definition from the map, played N times with its goal lifted; one line
//   per play, "trace L: m1 m2 ...", the money at each whole second (tools/cafe/balance.py reads them).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace velmo {

struct CafeLevelResult {
  bool career = true;
  int level = 1;
  int money = 0;
  int goal = 0;
  int timeLeft = 0;  // career: seconds left at the end; free play: seconds played
  bool won = false;
  bool ended = false;
  int served = 0, sentAway = 0, trashed = 0;
  int stars = 0;         // after a win, as the map counts them
  std::string problem;   // what the bot saw go wrong, or empty
  int drinks = 0;     // drinks handed to the customer who asked for them
  int paid = 0;       // customers who paid and left
  int walkedOut = 0;  // customers who ran out of patience
  int candies = 0, videos = 0;
};

// Plays one level; `skill` in [0, 1], draws from `seed`.
CafeLevelResult PlayCafeLevel(bool career, int level, int goal, int seconds, double skill, uint32_t seed);
std::string CafeLine(const CafeLevelResult& r);
// The next unplayed career level, entered through the menu (or the map, when it is open) and left by
// the end panel.
CafeLevelResult PlayCareerThroughMap(double skill, uint32_t seed);
// `velmo --autoplay N --game cafe`: the run after Boot, lines to `out`. Returns the exit code.
int RunCafeAutoplay(int levels, double skill, std::optional<uint32_t> seed, std::ostream& out);
// `velmo --autoplay N --game cafe --trace-level L`: L's money curves, lines to `out`.
int RunCafeTrace(int level, int runs, double skill, std::optional<uint32_t> seed, std::ostream& out);

}  // namespace velmo
