// The inside of the tween system, shared by its three files and used nowhere else:
// - Tween.cpp: the handles' options and control, and the factories (Tweens::Scale, Fade, To...);
// - TweenSequence.cpp: sequences, as they are built (Append, Join...) and played (their timeline);
// - TweenManager.cpp: the manager (a runtime System) and the playback of a single tween.
// A TweenCore is one tween or sequence; its handles share it. The manager holds the top-level ones in
// creation order and advances them in the Animate pass; a sequence drives the tweens it holds.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Runtime.h"
#include "engine/Tween.h"

namespace velmo::detail {

using StartValue = std::variant<float, Vec3, Color>;

// Reads and writes the tweened value; type-erased so tweens and sequences share one core.
struct Driver {
  virtual ~Driver() = default;
  virtual void Capture(bool relative) = 0;  // start value from the target (or From); relative end
  virtual void Apply(float eased) = 0;      // eased progress: 0 start, 1 end, beyond for overshoots
  virtual bool SetFrom(const StartValue& v) = 0;
};

inline float Add(float a, float b) { return a + b; }
inline Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

template <class T>
struct ValueDriver final : Driver {
  std::function<T()> get;
  std::function<void(T)> set;
  T start{};
  T end{};
  std::optional<T> from;

  void Capture(bool relative) override {
    start = from ? *from : get();
    if (relative) end = Add(start, end);
  }
  void Apply(float eased) override {
    // Exact endpoints: start + (end - start) * 1 need not round back to end.
    if (eased == 1.0f) return set(end);
    if (eased == 0.0f) return set(start);
    set(Lerp(start, end, eased));
  }
  bool SetFrom(const StartValue& v) override {
    const T* t = std::get_if<T>(&v);
    if (!t) return false;
    from = *t;
    start = *t;
    set(*t);
    return true;
  }
};

struct Item {
  enum class Kind { Tween, Callback, Interval };
  enum class Place { Append, Join, Insert };
  Kind kind = Kind::Interval;
  Place place = Place::Append;
  std::shared_ptr<TweenCore> tween;
  std::function<void()> callback;
  double insertAt = 0;  // Insert: the time asked for
  double length = 0;    // Interval
  double at = 0;        // start on the sequence's timeline (from Layout)
  bool done = false;    // reached its end in the current loop's direction
};

struct TweenCore {
  TweenState state = TweenState::Idle;
  TweenState pausedFrom = TweenState::Idle;
  bool isSequence = false;
  Ease ease = kDefaultEase;
  double delay = 0;     // seconds before it starts
  double duration = 0;  // seconds of one loop; a sequence's comes from Layout
  int loops = 1;        // -1: without end
  LoopType loopType = LoopType::Restart;
  TweenClock clock = TweenClock::Game;
  bool relative = false;
  bool hasTarget = false;
  Handle<Object> target;
  std::function<void()> onComplete;
  std::function<void()> onStepComplete;
  std::unique_ptr<Driver> driver;  // null for sequences
  TweenCore* parent = nullptr;     // the sequence that drives it
  uint64_t createdFrame = 0;
  bool createdInFrame = false;
  double elapsed = 0;    // top level: seconds of its clock since the first pass
  bool started = false;  // start values captured / layout frozen
  int64_t loopsDone = 0;
  bool rendering = false;        // inside its own pass (callbacks may call back into it)
  bool pendingComplete = false;  // Complete() asked for while rendering
  // sequences
  std::vector<Item> items;
  int64_t seqLoop = 0;  // index of the loop being played
  double seqRaw = 0;    // seconds into that loop, in its own direction

  bool Active() const { return state != TweenState::Completed && state != TweenState::Killed; }
  bool TargetAlive() const { return !hasTarget || target.get() != nullptr; }
  double Total() const {
    if (!(duration > 0)) return 0;
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return duration * loops;
  }
  double Span() const { return delay + Total(); }
};

constexpr int kMaxRepeatsPerPass = 64;  // loop wraps / step callbacks handled in one pass; the rest skip
// Frame times are summed from floats (50 steps of 0.02f make 0.99999997 s): ends and starts within this
// many seconds count as reached, so a 1 s tween ends on frame 50 at 50 fps, not 51.
constexpr double kTimeSlack = 1e-5;

// Runs a callback on a copy (it may replace or release the stored one); what it throws is logged.
void SafeCall(const std::function<void()>& fn, std::string_view what);
// The root was killed, or completed from inside its own pass: the pass stops.
inline bool Aborted(const TweenCore& root) { return root.state == TweenState::Killed || root.pendingComplete; }
inline double Sanitize(float seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0; }

// --- playback (TweenManager.cpp)
// Runs `c`'s step callback for `times` loops passed (at most kMaxRepeatsPerPass).
void FireStep(TweenCore& c, TweenCore& root, int64_t times);
// Back to the start of its first loop (the values at their start), for a sequence's next loop.
void Rewind(TweenCore& c);
// Puts `c` at `pos` seconds after its delay (0..Total); true once it reached its end.
bool GotoPos(TweenCore& c, double pos, TweenCore& root);
// Where Complete() jumps to: the end, or for an endless tween the end of its current loop.
double CompletePos(TweenCore& c);
// Drops the callbacks and drivers of a finished tree, which may hold handles of their own.
void Release(TweenCore& c);

// --- sequences (TweenSequence.cpp)
// A sequence's timeline from how its items were added; frozen once it starts. Nothing for a tween.
void Layout(TweenCore& s);
bool GotoSequence(TweenCore& s, double pos, TweenCore& root);

class TweenManager final : public System {
 public:
  static TweenManager& Get();  // registered with the runtime on first use
  std::shared_ptr<TweenCore> Make(double seconds);
  void Animate() override;
  void Reset() override;
  // Jumps to the end now, or at the end of the pass when `c` is inside its own.
  static void CompleteNow(TweenCore& c);

  const std::vector<std::shared_ptr<TweenCore>>& list() const { return list_; }
  bool animating() const { return animating_; }

 private:
  static void Advance(TweenCore& c, double dt);
  void Compact();

  std::vector<std::shared_ptr<TweenCore>> list_;       // top-level tweens and sequences, in creation order
  std::vector<std::shared_ptr<TweenCore>> graveyard_;  // dropped by Reset during a pass
  bool animating_ = false;
  bool registered_ = false;
};

}  // namespace velmo::detail
