// The one random source of the program. Process-wide and thread-safe, seeded from the time at
// start-up; tests and the driver reseed it (--seed, `seed N`) so a run is repeatable. The mapping
// from the generator's raw 32-bit words to ints and floats is ours, not the standard library's
// distributions, so one seed gives the same run whichever compiler and library built the game.
#pragma once

#include <cstdint>

namespace velmo {

class Random {
 public:
  static void Seed(std::uint32_t seed);
  static std::uint32_t CurrentSeed();  // the last seed given (or drawn at start-up), for logs

  // Uniform over lo..hi, both ends included. lo > hi is taken as hi..lo (no log: the order is
  // allowed to come from data).
  static int Int(int lo, int hi);
  // Uniform in [0, 1], both ends possible; 2^24 evenly spaced steps.
  static float Value();
  // Uniform between lo and hi in either order, both ends included.
  static float Float(float lo, float hi);
  // The next raw 32-bit word of the generator (mt19937, whose sequence the C++ standard fixes).
  static std::uint32_t Next();
};

}  // namespace velmo
