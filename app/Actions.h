// Changes made to the game from outside its frames and its input: the driver's commands (a click by
// path, an operation called, a stored value set, a scene loaded, the seed, the clock) and the bots'
// set-up of a level. Run records the change when the run is being recorded and carries it out; a
// replay carries out the recorded ones with Apply, so both go through the same code.
// - An action is a JSON array: ["click", path], ["call", path, "Class", "Method", argText],
//   ["set-int", key, n], ["set-float", key, x], ["set-string", key, text], ["delete", key], ["save"],
//   ["seed", n], ["clock", "YYYY-MM-DD HH:MM:SS"], ["load", scene], ["first-scene", scene],
//   ["video", policy], ["timescale", s], ["burger-state"], ["burger-career", worldCode], ["pause", bool],
//   ["quit"].
// - Main thread, between frames.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace velmo::act {

// Records (when recording), then applies. False with `err` when the action could not be carried out.
bool Run(const nlohmann::json& action, std::string& err);
// Applies only (a replay).
bool Apply(const nlohmann::json& action, std::string& err);

// The bots' shorthands; a failure is logged.
void SetInt(const std::string& key, int value);
void SetString(const std::string& key, const std::string& value);
void Save();
bool LoadScene(const std::string& name);
void TimeScale(float scale);
// Runs `change` (game code a bot calls directly) and records the stored values it set or deleted as
// set-* and delete actions, so the replay writes the same values in the same place.
void StoreChangesOf(const std::function<void()>& change);
// The burger game's state object in the persistent scene, as its first scene would hold it.
void BurgerState();
// The burger game's career mode in the world of `worldCode` (1, 2, 0), as the world chooser leaves it.
void BurgerCareer(int worldCode);

}  // namespace velmo::act
