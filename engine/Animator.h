// Animator: named states, each with an optional clip of keyed curves and timed events, played on the
// animator's own object and the objects below it.
// - Play(state) restarts that state's clip at time 0; a bool parameter ("IsOpen") enters the state it
//   names when its value changes. The default state (else the first) is entered on the first enable.
// - The animator system advances every enabled animator once per frame in the Animate pass. Clock: game
//   time (scaled by timeScale) times `speed`; real time instead when `unscaledTime` is set. Speed 0
//   freezes it: no curve is written and no event fires.
// - Curves are written while the playhead moves; a non-looping clip writes its last frame once and then
//   leaves the objects alone. An event fires once each time the playhead crosses its time; it calls
//   "Class.Method" on the animator's own object through the registry.
// - Clips are data: inline in a scene's Animator ("states") or files resources/<path>.anim.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Registry.h"

namespace velmo {

// One animated property of the object at `path` below the animator ("" = its own object).
struct AnimCurve {
  enum class Property {
    Position,
    PositionX,
    PositionY,
    PositionZ,  // local position
    Scale,
    ScaleX,
    ScaleY,
    ScaleZ,    // local scale
    Rotation,  // local Euler z, degrees
    Active,    // active flag, stepped
    Alpha,     // CanvasGroup, else Fadable, else a Tintable's alpha
    Color,     // Tintable
  };
  struct Key {
    float time = 0;                // seconds into the clip
    std::array<float, 4> value{};  // the first Width() entries are used
  };
  std::string path;
  Property property = Property::Position;
  std::vector<Key> keys;  // non-decreasing times, at least one

  int Width() const;
  // Linear between keys (stepped for Active), held before the first and after the last key.
  std::array<float, 4> Sample(float t) const;
};

struct AnimEvent {
  float time = 0;
  std::string className;  // empty: every component of the object that has `method`
  std::string method;
  ArgValue arg;
  std::string Text() const;  // "Class.Method" or "Class.Method(arg)"
};

struct AnimClip {
  float length = 0;  // seconds
  bool loop = false;
  std::vector<AnimCurve> curves;
  std::vector<AnimEvent> events;  // sorted by time
  std::string source;             // resource path when loaded from a file
};

struct AnimState {
  std::string name;
  std::shared_ptr<const AnimClip> clip;  // null: a state without a clip ("New State", "Empty")
  std::optional<bool> loop;              // overrides the clip's own flag
  bool Loops() const { return clip && (loop ? *loop : clip->loop) && clip->length > 0; }
};

// A bool parameter and the states it enters when it turns true or false (empty: none).
struct AnimBool {
  std::string name;
  std::string onTrue;
  std::string onFalse;
  bool value = false;
};

// NoState: nothing entered yet. Static: a state without a clip. Holding: a non-looping clip at its end.
enum class AnimPhase { NoState, Playing, Holding, Static };

class Animator : public Component {
  VELMO_CLASS(Animator)
 public:
  std::string defaultState;   // entered on the first enable; empty: the first state
  float speed = 1;            // playback rate; 0 (or less) freezes
  bool unscaledTime = false;  // real time instead of game time
  std::vector<AnimState> states;
  std::vector<AnimBool> bools;

  Animator() = default;
  Animator(const Animator& o);  // the setup only; the copy starts from its default state

  // Restarts `state` at time 0 (the same state again included). Unknown state: logged, nothing changes.
  void Play(std::string_view state);
  // Enters the state the parameter names for `value` when the value changes. Unknown parameter: logged
  // once, remembered without states.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  bool HasState(std::string_view name) const;

  const std::string& currentState() const;                  // empty before any state
  float time() const { return static_cast<float>(time_); }  // seconds into the current loop of the clip
  float normalizedTime() const;
  AnimPhase phase() const;

  // Building in code (tests, tools).
  AnimState& AddState(std::string name, std::shared_ptr<const AnimClip> clip = nullptr);
  AnimBool& AddBool(std::string name, std::string onTrue, std::string onFalse);

  // Clip data: the JSON form scenes use; a string names a file resources/<path>.anim (cached).
  static std::shared_ptr<const AnimClip> ParseClip(const SceneValue& j, std::string& err);
  static std::shared_ptr<const AnimClip> LoadClip(std::string_view path, std::string& err);
  static void ClearClipCache();

  void OnEnable() override;
  void OnDisable() override;
  // Animate pass only: moves the playhead by `dt` seconds of its clock (before speed).
  void Advance(double dt);

 private:
  int FindState(std::string_view name) const;
  void EnterDefault();
  void Enter(int index);
  void WritePose(const AnimClip& clip, float t);
  GameObject* CurveTarget(size_t i, const AnimCurve& c);
  bool FireEvents(const AnimClip& clip, double from, double to, bool includeFrom, uint64_t serial);
  void Fire(const AnimEvent& ev);

  int current_ = -1;
  double time_ = 0;
  bool defaultDone_ = false;      // the default state was entered (or found missing) once
  bool startEventsDone_ = false;  // events at time 0 of the current run have fired
  bool poseDirty_ = false;        // the entry pose is still to be written
  bool finished_ = false;         // a non-looping clip reached its end
  bool firstPass_ = false;
  bool enteredInFrame_ = false;
  uint64_t enteredFrame_ = 0;
  uint64_t serial_ = 0;                      // bumped by every state entry: events stop when it changes
  std::vector<Handle<GameObject>> targets_;  // per curve of the current clip
  std::vector<uint8_t> looked_;              // per curve: looked up (and warned) once this run
};

}  // namespace velmo
