// Tweens: a value moving from where it is to an end value over seconds of game time or real time.
// - Tweens::Scale / LocalMove / Rotate / Fade / Tint / Value / To start one and return a Tween, a cheap
//   copyable handle for options and queries; Tweens::NewSequence() chains several. Set options right
//   after creation: they are read when the tween starts (after its delay).
// - The tween manager (a runtime System) advances every tween once per frame in the Animate pass. Clock:
//   game time by default (scaled; timeScale 0 halts it), real time with SetUpdate(true).
// - A tween's clock starts in the frame it is created: made during Update it starts at 0 in this frame's
//   pass; made between frames it counts the whole next frame. Duration 0 completes in the first pass.
// - Targets are held by handle: a tween whose object or component is gone ends quietly (Killed, no
//   callback). Callbacks run inside the pass in which the tween ends, once; their exceptions are logged.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/Easing.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace velmo {

class Component;
class GameObject;

// What a component implements to be faded, tinted or have its value tweened (images, texts, groups,
// renderers, sliders). Tweens find them with dynamic_cast on the target component.
struct Fadable {
  virtual ~Fadable() = default;
  virtual float alpha() const = 0;
  virtual void setAlpha(float a) = 0;
};
struct Tintable {
  virtual ~Tintable() = default;
  virtual Color tint() const = 0;
  virtual void setTint(Color c) = 0;
};
struct Valued {
  virtual ~Valued() = default;
  virtual float tweenValue() const = 0;
  virtual void setTweenValue(float v) = 0;
};

// Idle: made, not yet seen by a pass. Delayed: waiting out its delay. Completed: reached its end (or
// Complete()). Killed: Kill(), its target went away, or it was made for a missing target.
enum class TweenState { Idle, Delayed, Playing, Paused, Completed, Killed };
enum class LoopType { Restart, Yoyo };  // Yoyo: every second loop plays backwards
enum class TweenClock { Game, Real };   // Game: scaled time (halted by timeScale 0); Real: unscaled
std::string_view TweenStateName(TweenState s);

namespace detail {
struct TweenCore;
}
class Tween;
class Sequence;

// Options and control shared by tweens and sequences. Every call is safe on an empty or finished
// handle (it does nothing).
template <class Self>
class TweenControl {
 public:
  Self& SetEase(Ease e);
  Self& SetEase(std::string_view name);                          // unknown name: logged, default ease
  Self& SetDelay(float seconds);                                 // on the tween's own clock, before it starts
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: without end; 0 counts as 1
  Self& SetUpdate(bool realTime);                                // true: real time; false: game time (the default)
  Self& SetClock(TweenClock clock);
  Self& SetRelative(bool on = true);  // the end value is an offset from the start value
  // Ties the tween's life to `target` (kill-by-target, ends quietly when it is gone). Tweens of an
  // object or component have it already; set it for To() and sequences that touch an object.
  Self& SetTarget(Object* target);
  Self& OnComplete(std::function<void()> fn);      // once, when the whole tween ends
  Self& OnStepComplete(std::function<void()> fn);  // after every loop, the last one included

  // Kill(false): stops where it is, no callback. Kill(true) = Complete(): jumps to the end (an endless
  // tween to the end of its current loop), runs the callbacks of what it skipped, then OnComplete.
  // Not for a tween inside a sequence (logged): control the sequence.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause();
  void Play();  // resumes a paused tween

  TweenState state() const;  // Killed for an empty handle
  bool isActive() const;     // not yet completed or killed
  bool isPlaying() const;    // state Playing
  float duration() const;    // seconds of one loop (without the delay)
  float elapsed() const;     // seconds its clock has run since it started (delay included)
  int completedLoops() const;
  bool valid() const { return core_ != nullptr; }

 protected:
  TweenControl() = default;
  explicit TweenControl(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
  std::shared_ptr<detail::TweenCore> core_;
  friend class Sequence;
};

class Tween : public TweenControl<Tween> {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : TweenControl(std::move(core)) {}
  // Start value given instead of the current one; the target jumps to it at once. The type must match
  // the tween's value (logged otherwise).
  Tween& From(float start);
  Tween& From(Vec3 start);
  Tween& From(Color start);
};

// A timeline of tweens and callbacks. Its children are driven by the sequence (they leave the manager's
// own list) and take their start values when the playhead reaches them, so a chain goes on from where
// the previous step ended. Build it before its first pass; it cannot change once it runs.
// Default ease Linear (an ease on a sequence bends its whole timeline).
class Sequence : public TweenControl<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::TweenCore> core) : TweenControl(std::move(core)) {}
  Sequence& Append(const Tween& t);                   // after everything so far
  Sequence& Join(const Tween& t);                     // at the start of the previous tween
  Sequence& Insert(float atSeconds, const Tween& t);  // at a fixed time
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
  operator Tween() const { return Tween(core_); }  // NOLINT: a sequence nests in another
};

extern template class TweenControl<Tween>;
extern template class TweenControl<Sequence>;

class Tweens {
 public:
  // --- transforms (null object: logged, returns a killed tween). Angles in degrees, interpolated as
  // given: 350 -> 20 turns back 330 degrees.
  static Tween Scale(GameObject* go, Vec3 end, float seconds);
  static Tween Scale(GameObject* go, float end, float seconds);     // uniform: x, y and z
  static Tween LocalMove(GameObject* go, Vec3 end, float seconds);  // UI objects through their rect
  static Tween LocalMoveX(GameObject* go, float end, float seconds);
  static Tween LocalMoveY(GameObject* go, float end, float seconds);
  static Tween LocalMoveZ(GameObject* go, float end, float seconds);
  static Tween Move(GameObject* go, Vec3 end, float seconds);  // world position
  static Tween MoveX(GameObject* go, float end, float seconds);
  static Tween MoveY(GameObject* go, float end, float seconds);
  static Tween MoveZ(GameObject* go, float end, float seconds);
  static Tween Rotate(GameObject* go, Vec3 endEuler, float seconds);  // local Euler angles

  // --- components (null or not able to: logged, killed tween)
  static Tween Fade(Component* c, float endAlpha, float seconds);  // Fadable, else a Tintable's alpha
  static Tween Tint(Component* c, Color end, float seconds);       // Tintable
  static Tween Value(Component* c, float end, float seconds);      // Valued (a slider's value)

  // --- anything else; pair with SetTarget when the setter touches an object that may go away
  static Tween To(std::function<float()> get, std::function<void(float)> set, float end, float seconds);
  static Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float seconds);
  static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float seconds);

  static Sequence NewSequence();

  // Kills the running tweens and sequences whose target is exactly `target` (a tween of a component
  // is not a tween of its object). Returns how many.
  static int Kill(const Object* target, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(const Object* target);
  static size_t ActiveCount();  // running tweens and sequences, not counting sequence children
};

}  // namespace velmo
