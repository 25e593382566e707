#include "engine/Random.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <random>

namespace velmo {
namespace {

struct RandomState {
  std::mutex mutex;
  std::uint32_t seed = 0;
  std::mt19937 engine;

  RandomState() {
    auto now = std::chrono::system_clock::now().time_since_epoch().count();
    seed = static_cast<std::uint32_t>(now) ^ static_cast<std::uint32_t>(now >> 32) ^
           (static_cast<std::uint32_t>(getpid()) << 16);
    engine.seed(seed);
  }

  std::uint32_t Next() { return static_cast<std::uint32_t>(engine()); }
};

RandomState& State() {
  static RandomState* state = new RandomState;  // leaked: usable from destructors at exit
  return *state;
}

}  // namespace

void Random::Seed(std::uint32_t seed) {
  RandomState& s = State();
  std::lock_guard lock(s.mutex);
  s.seed = seed;
  s.engine.seed(seed);
}

std::uint32_t Random::CurrentSeed() {
  RandomState& s = State();
  std::lock_guard lock(s.mutex);
  return s.seed;
}

std::uint32_t Random::Next() {
  RandomState& s = State();
  std::lock_guard lock(s.mutex);
  return s.Next();
}

int Random::Int(int lo, int hi) {
  if (lo > hi) std::swap(lo, hi);
  constexpr std::uint64_t kWords = std::uint64_t{1} << 32;
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;  // 1..2^32
  RandomState& s = State();
  std::lock_guard lock(s.mutex);
  std::uint32_t word = s.Next();
  if (span != kWords) {
    // Reject the top partial block so every value is equally likely.
    std::uint64_t limit = kWords - kWords % span;
    while (word >= limit) word = s.Next();
    word = static_cast<std::uint32_t>(word % span);
  }
  return static_cast<int>(static_cast<std::int64_t>(lo) + word);
}

float Random::Value() {
  // 24 bits fit a float's mantissa exactly; dividing by 2^24 - 1 makes 1 reachable.
  return static_cast<float>(static_cast<double>(Next() >> 8) / 16777215.0);
}

float Random::Float(float lo, float hi) {
  if (!(lo <= hi) && !(hi < lo)) return lo;  // NaN bound: nothing sensible to draw
  float a = std::min(lo, hi), b = std::max(lo, hi);
  double v = static_cast<double>(a) + (static_cast<double>(b) - a) * Value();
  return std::clamp(static_cast<float>(v), a, b);  // rounding must not step outside
}

}  // namespace velmo
