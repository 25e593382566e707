// The assist options of the hub's settings, for players who find the clock or the patience too hard.
// Off by default and stored (integer 1 on, 0 or missing off); both games read them when a level or a
// customer is set up. Stars, coins and progress are earned by the usual rules; the result pop-ups
// carry a small mark (an object named kMarkName, hidden in the scenes) when an assist was on.
// - More patience: customers in both games wait kPatienceFactor times as long.
// - More time: level clocks (burger career and Time Attack, cafe career) run kTimeFactor times as long.
// - No wrong taps: the burger game ignores a wrong ingredient or side food instead of emptying the plate.
#pragma once

namespace velmo {

class GameObject;

class Assists {
 public:
  static constexpr const char* kMorePatienceKey = "assistMorePatience";
  static constexpr const char* kMoreTimeKey = "assistMoreTime";
  static constexpr const char* kNoWrongTapsKey = "assistNoWrongTaps";
  static constexpr float kPatienceFactor = 1.5f;
  static constexpr float kTimeFactor = 1.25f;
  static constexpr const char* kMarkName = "AssistMark";

  static bool MorePatience();
  static bool MoreTime();
  static bool NoWrongTaps();
  static bool AnyOn();
  static void Set(const char* key, bool on);  // stores and saves

  // A customer's patience of `seconds` with the assist applied (not rounded).
  static float Patience(float seconds);
  // A level clock of `seconds` with the assist applied, in whole seconds (the clocks count seconds).
  static float LevelTime(float seconds);

  // Shows the mark (the object named kMarkName anywhere below `popUp`) when an assist is on, hides it
  // otherwise; a pop-up without one logs a warning.
  static void ShowMark(GameObject* popUp);
};

}  // namespace velmo
