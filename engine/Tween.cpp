#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace velmo {

namespace detail {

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
  double elapsed = 0;              // top level: seconds of its clock since the first pass
  bool started = false;            // start values captured / layout frozen
  int64_t loopsDone = 0;
  bool rendering = false;          // inside its own pass (callbacks may call back into it)
  bool pendingComplete = false;    // Complete() asked for while rendering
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

}  // namespace detail

using detail::Item;
using detail::TweenCore;

namespace {

constexpr int kMaxRepeatsPerPass = 64;  // loop wraps / step callbacks handled in one pass; the rest skip
// Frame times are summed from floats (50 steps of 0.02f make 0.99999997 s): ends and starts within this
// many seconds count as reached, so a 1 s tween ends on frame 50 at 50 fps, not 51.
constexpr double kTimeSlack = 1e-5;

void SafeCall(const std::function<void()>& fn, std::string_view what) {
  if (!fn) return;
  auto copy = fn;  // the callback may replace or release the stored one
  try {
    copy();
  } catch (const std::exception& e) {
    Log::Error("tween " + std::string(what) + " threw: " + e.what());
  } catch (...) {
    Log::Error("tween " + std::string(what) + " threw an unknown exception");
  }
}

bool Aborted(const TweenCore& root) { return root.state == TweenState::Killed || root.pendingComplete; }

double Sanitize(float seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0; }

// A sequence's timeline from how its items were added. Frozen once it starts.
void Layout(TweenCore& s) {
  if (!s.isSequence || s.started) return;
  double end = 0, lastAt = 0;
  for (Item& it : s.items) {
    switch (it.kind) {
      case Item::Kind::Interval: end += it.length; break;
      case Item::Kind::Callback:
        it.at = it.place == Item::Place::Insert ? it.insertAt : end;
        end = std::max(end, it.at);
        break;
      case Item::Kind::Tween: {
        Layout(*it.tween);
        it.at = it.place == Item::Place::Append ? end : it.place == Item::Place::Join ? lastAt : it.insertAt;
        lastAt = it.at;
        end = std::max(end, it.at + it.tween->Span());
        break;
      }
    }
  }
  s.duration = end;
}

void FireStep(TweenCore& c, TweenCore& root, int64_t times) {
  for (int64_t i = 0; i < std::min<int64_t>(times, kMaxRepeatsPerPass); ++i) {
    if (!c.onStepComplete || !c.TargetAlive() || Aborted(root)) return;
    SafeCall(c.onStepComplete, "OnStepComplete");
  }
}

bool GotoPos(TweenCore& c, double pos, TweenCore& root);

void Rewind(TweenCore& c) {
  if (!c.started || c.state == TweenState::Killed) return;
  c.loopsDone = 0;
  c.state = TweenState::Playing;
  if (c.isSequence) {
    for (size_t i = c.items.size(); i-- > 0;)
      if (c.items[i].kind == Item::Kind::Tween) Rewind(*c.items[i].tween);
    for (Item& it : c.items) it.done = false;
    c.seqLoop = 0;
    c.seqRaw = 0;
  } else if (c.driver && c.TargetAlive()) {
    c.driver->Apply(Evaluate(c.ease, 0));
  }
}

// Moves a sequence child to `x` seconds after its place on the timeline (its delay included).
void ChildGoto(TweenCore& ch, double x, TweenCore& root) {
  double local = x - ch.delay;
  if (local < 0) {
    if (!ch.started) return;  // still in its delay
    local = 0;
  }
  ch.state = TweenState::Playing;
  GotoPos(ch, std::min(local, ch.Total()), root);
}

void Forward(TweenCore& s, double to, TweenCore& root) {
  for (size_t i = 0; i < s.items.size(); ++i) {
    Item& it = s.items[i];
    if (it.done || it.at > to + kTimeSlack) continue;
    switch (it.kind) {
      case Item::Kind::Interval: it.done = true; break;
      case Item::Kind::Callback:
        it.done = true;
        if (s.TargetAlive()) SafeCall(it.callback, "sequence callback");
        break;
      case Item::Kind::Tween: {
        TweenCore& ch = *it.tween;
        const bool reachedEnd = to >= it.at + ch.Span() - kTimeSlack;
        if (ch.state == TweenState::Killed) {  // made for a missing target: keeps its time only
          it.done = reachedEnd;
          break;
        }
        ChildGoto(ch, to - it.at, root);
        if (Aborted(root)) return;
        if (reachedEnd) {
          it.done = true;
          ch.state = TweenState::Completed;
          if (ch.TargetAlive()) SafeCall(ch.onComplete, "OnComplete");
        }
        break;
      }
    }
    if (Aborted(root)) return;
  }
}

// Yoyo loops of a sequence play it backwards: later items are undone first.
void Backward(TweenCore& s, double to, TweenCore& root) {
  for (size_t i = s.items.size(); i-- > 0;) {
    Item& it = s.items[i];
    if (it.done) continue;
    switch (it.kind) {
      case Item::Kind::Interval: it.done = to <= it.at + kTimeSlack; break;
      case Item::Kind::Callback:
        if (it.at < to - kTimeSlack) break;
        it.done = true;
        if (s.TargetAlive()) SafeCall(it.callback, "sequence callback");
        break;
      case Item::Kind::Tween: {
        TweenCore& ch = *it.tween;
        if (to > it.at + ch.Span() + kTimeSlack) break;  // not reached yet going back
        if (ch.state != TweenState::Killed) ChildGoto(ch, to - it.at, root);
        it.done = to <= it.at + kTimeSlack;
        break;
      }
    }
    if (Aborted(root)) return;
  }
}

// Renders loop `s.seqLoop` of a sequence up to `rawTo` seconds into it.
void RenderLoop(TweenCore& s, double rawTo, TweenCore& root) {
  const double d = s.duration;
  const bool backward = s.loopType == LoopType::Yoyo && s.seqLoop % 2 == 1;
  double t = backward ? d - rawTo : rawTo;
  if (s.ease != Ease::Linear && std::isfinite(d) && d > 0) t = Evaluate(s.ease, static_cast<float>(t / d)) * d;
  if (backward)
    Backward(s, t, root);
  else
    Forward(s, t, root);
}

void BeginLoop(TweenCore& s) {
  for (Item& it : s.items) it.done = false;
  if (s.loopType == LoopType::Restart) {
    for (size_t i = s.items.size(); i-- > 0;)
      if (s.items[i].kind == Item::Kind::Tween) Rewind(*s.items[i].tween);
    return;
  }
  // Yoyo turn: what sits exactly at the turning point already ran at the end of the previous loop.
  const bool backward = s.seqLoop % 2 == 1;
  for (Item& it : s.items)
    if (it.kind == Item::Kind::Callback && (backward ? it.at >= s.duration : it.at <= 0)) it.done = true;
}

bool GotoSequence(TweenCore& s, double pos, TweenCore& root) {
  if (!s.started) {
    Layout(s);
    s.started = true;
    s.seqLoop = 0;
    s.seqRaw = 0;
    for (Item& it : s.items) it.done = false;
  }
  const double d = s.duration;
  if (!(d > 0)) {  // everything at one instant
    Forward(s, 0, root);
    if (s.loopsDone == 0 && !Aborted(root)) {
      s.loopsDone = 1;
      FireStep(s, root, 1);
    }
    return true;
  }
  const double total = s.Total();
  const bool complete = pos >= total - kTimeSlack;
  int64_t loop = 0;
  double raw = 0;
  if (complete) {
    loop = s.loops - 1;
    raw = d;
  } else if (!std::isfinite(d)) {  // holds an endless step: one loop that never ends
    raw = pos;
  } else {
    const double k = std::floor(pos / d);
    loop = static_cast<int64_t>(std::min(k, 1e15));
    raw = pos - k * d;
    // Exactly on a loop boundary: show the end of the loop just played, not the rewound start.
    if (raw <= 0 && loop > 0) --loop, raw = d;
    if (s.loops > 0 && loop > s.loops - 1) loop = s.loops - 1, raw = d;
  }
  int wraps = 0;
  while (s.seqLoop < loop) {
    RenderLoop(s, d, root);
    if (Aborted(root)) return false;
    ++s.seqLoop;
    ++s.loopsDone;
    s.seqRaw = 0;
    FireStep(s, root, 1);
    if (Aborted(root)) return false;
    if (++wraps >= kMaxRepeatsPerPass && s.seqLoop < loop) {
      s.loopsDone += loop - s.seqLoop;
      s.seqLoop = loop;
    }
    BeginLoop(s);
  }
  RenderLoop(s, raw, root);
  s.seqRaw = raw;
  if (complete && !Aborted(root)) {
    ++s.loopsDone;
    FireStep(s, root, 1);
  }
  return complete;
}

// Puts `c` at `pos` seconds after its delay (0..Total); runs step callbacks of loops it passed.
bool GotoPos(TweenCore& c, double pos, TweenCore& root) {
  if (c.isSequence) return GotoSequence(c, pos, root);
  if (!c.started) {
    c.started = true;
    if (c.driver && c.TargetAlive()) c.driver->Capture(c.relative);
  }
  const double d = c.duration;
  bool complete = false;
  int64_t done = 0, idx = 0;
  double localT = 1;
  if (!(d > 0)) {  // all loops at one instant
    complete = true;
    done = c.loops > 0 ? c.loops : 1;
    idx = done - 1;
  } else if (pos >= c.Total() - kTimeSlack) {
    complete = true;
    done = c.loops;
    idx = done - 1;
  } else {
    const double k = std::floor(pos / d);
    done = static_cast<int64_t>(std::min(k, 1e15));
    // Exactly on a loop boundary: the end of the loop just played.
    idx = (pos <= k * d && done > 0) ? done - 1 : done;
    if (c.loops > 0) idx = std::min<int64_t>(idx, c.loops - 1);
    localT = std::clamp((pos - static_cast<double>(idx) * d) / d, 0.0, 1.0);
  }
  const double p = (c.loopType == LoopType::Yoyo && idx % 2 == 1) ? 1 - localT : localT;
  if (c.driver && c.TargetAlive()) c.driver->Apply(Evaluate(c.ease, static_cast<float>(p)));
  const int64_t passed = done - c.loopsDone;
  c.loopsDone = done;
  if (passed > 0) FireStep(c, root, passed);
  return complete;
}

// Where Complete() jumps to: the end, or for an endless tween the end of its current loop.
double CompletePos(TweenCore& c) {
  Layout(c);
  const double total = c.Total();
  if (std::isfinite(total)) return total;
  const double d = c.duration;
  const double now = std::max(0.0, c.elapsed - c.delay);
  if (!std::isfinite(d) || !(d > 0)) return now;
  const int64_t loop = c.isSequence ? c.seqLoop : static_cast<int64_t>(std::floor(now / d));
  return std::max(now, static_cast<double>(loop + 1) * d);
}

void Release(TweenCore& c) {
  c.onComplete = nullptr;
  c.onStepComplete = nullptr;
  c.driver.reset();
  for (Item& it : c.items) {
    it.callback = nullptr;
    if (it.tween) Release(*it.tween);
  }
}

class TweenManager final : public System {
 public:
  static TweenManager& Get() {
    static TweenManager m;
    if (!m.registered_) {
      Runtime::Get().AddSystem(&m);
      m.registered_ = true;
    }
    return m;
  }

  std::shared_ptr<TweenCore> Make(double seconds) {
    auto c = std::make_shared<TweenCore>();
    c->duration = seconds;
    c->createdFrame = Time::frameCount();
    c->createdInFrame = Runtime::Get().inFrame();
    list_.push_back(c);
    return c;
  }

  void Animate() override {
    animating_ = true;
    const double game = Time::deltaTime(), real = Time::unscaledDeltaTime();
    // Tweens made by callbacks wait for the next pass; Reset from a callback empties the list.
    const size_t n = list_.size();
    for (size_t i = 0; i < n && i < list_.size(); ++i) {
      std::shared_ptr<TweenCore> c = list_[i];  // alive through its callbacks
      if (c->parent) continue;
      Advance(*c, c->clock == TweenClock::Real ? real : game);
    }
    animating_ = false;
    Compact();
    for (auto& c : graveyard_) Release(*c);
    graveyard_.clear();
  }

  void Reset() override {
    for (auto& c : list_)
      if (c->Active()) c->state = TweenState::Killed;
    auto old = std::move(list_);
    list_.clear();
    if (animating_) {
      graveyard_.insert(graveyard_.end(), old.begin(), old.end());
    } else {
      for (auto& c : old) Release(*c);
    }
  }

  const std::vector<std::shared_ptr<TweenCore>>& list() const { return list_; }
  bool animating() const { return animating_; }

 private:
  static void Advance(TweenCore& c, double dt) {
    if (!c.Active() || c.state == TweenState::Paused) return;
    if (!c.TargetAlive()) {
      c.state = TweenState::Killed;
      return;
    }
    // Made earlier in this frame: this frame's time passed before it existed.
    if (c.state == TweenState::Idle && c.createdInFrame && c.createdFrame == Time::frameCount()) dt = 0;
    c.elapsed += dt;
    if (c.elapsed < c.delay - kTimeSlack) {
      c.state = TweenState::Delayed;
      return;
    }
    c.state = TweenState::Playing;
    Layout(c);
    c.rendering = true;
    const bool complete = GotoPos(c, std::clamp(c.elapsed - c.delay, 0.0, c.Total()), c);
    c.rendering = false;
    if (c.state == TweenState::Killed) return;
    if (c.pendingComplete) {
      c.pendingComplete = false;
      CompleteNow(c);
      return;
    }
    if (complete && c.state == TweenState::Playing) {
      c.state = TweenState::Completed;
      if (c.TargetAlive()) SafeCall(c.onComplete, "OnComplete");
    }
  }

 public:
  static void CompleteNow(TweenCore& c) {
    if (c.rendering) {
      c.pendingComplete = true;
      return;
    }
    // Completed before the jump: callbacks that kill or complete it again find it finished.
    c.state = TweenState::Completed;
    if (!c.TargetAlive()) return;
    c.rendering = true;
    GotoPos(c, CompletePos(c), c);
    c.rendering = false;
    if (c.TargetAlive()) SafeCall(c.onComplete, "OnComplete");
  }

 private:
  void Compact() {
    std::erase_if(list_, [](const std::shared_ptr<TweenCore>& c) {
      if (c->parent) return true;  // driven by its sequence now
      if (c->Active()) return false;
      Release(*c);
      return true;
    });
  }

  std::vector<std::shared_ptr<TweenCore>> list_;       // top-level tweens and sequences, in creation order
  std::vector<std::shared_ptr<TweenCore>> graveyard_;  // dropped by Reset during a pass
  bool animating_ = false;
  bool registered_ = false;
};

template <class T>
Tween MakeTween(Object* target, std::function<T()> get, std::function<void(T)> set, T end, float seconds) {
  auto c = TweenManager::Get().Make(Sanitize(seconds));
  if (target) {
    c->hasTarget = true;
    c->target = target;
  }
  auto d = std::make_unique<detail::ValueDriver<T>>();
  d->get = std::move(get);
  d->set = std::move(set);
  d->end = end;
  c->driver = std::move(d);
  return Tween(std::move(c));
}

// A tween for a target that is not there: logged, finished at once, keeps its time in a sequence.
Tween DeadTween(float seconds, const std::string& why) {
  Log::Warn(why);
  auto c = TweenManager::Get().Make(Sanitize(seconds));
  c->state = TweenState::Killed;
  return Tween(std::move(c));
}

std::string Describe(const Component* c) {
  const GameObject* g = c->gameObject();
  return std::string(c->ClassName()) + " on '" + (g ? g->name : std::string("?")) + "'";
}

void Touch(Component* c) {
  if (GameObject* g = c->gameObject()) g->MarkChanged();
}

float& AxisOf(Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

Tween AxisMove(GameObject* go, int axis, bool world, float end, float seconds, const char* what) {
  if (!go) return DeadTween(seconds, std::string("Tweens::") + what + ": no object");
  Handle<GameObject> h(go);
  return MakeTween<float>(
      go,
      [h, axis, world] {
        GameObject* g = h.get();
        Vec3 p = g ? (world ? g->position() : g->localPosition()) : Vec3{};
        return AxisOf(p, axis);
      },
      [h, axis, world](float v) {
        GameObject* g = h.get();
        if (!g) return;
        Vec3 p = world ? g->position() : g->localPosition();
        AxisOf(p, axis) = v;
        world ? g->setPosition(p) : g->setLocalPosition(p);
      },
      end, seconds);
}

TweenCore* Editable(const std::shared_ptr<TweenCore>& c) { return c && c->Active() ? c.get() : nullptr; }

}  // namespace

std::string_view TweenStateName(TweenState s) {
  switch (s) {
    case TweenState::Idle: return "Idle";
    case TweenState::Delayed: return "Delayed";
    case TweenState::Playing: return "Playing";
    case TweenState::Paused: return "Paused";
    case TweenState::Completed: return "Completed";
    case TweenState::Killed: return "Killed";
  }
  return "?";
}

// --- options and control

template <class Self>
Self& TweenControl<Self>::SetEase(Ease e) {
  if (auto* c = Editable(core_)) c->ease = e;
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControl<Self>::SetEase(std::string_view name) {
  return SetEase(EaseOrDefault(name));
}

template <class Self>
Self& TweenControl<Self>::SetDelay(float seconds) {
  if (auto* c = Editable(core_)) c->delay = Sanitize(seconds);
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControl<Self>::SetLoops(int loops, LoopType type) {
  if (auto* c = Editable(core_)) {
    c->loops = loops < 0 ? -1 : std::max(loops, 1);
    c->loopType = type;
  }
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControl<Self>::SetUpdate(bool realTime) {
  return SetClock(realTime ? TweenClock::Real : TweenClock::Game);
}

template <class Self>
Self& TweenControl<Self>::SetClock(TweenClock clock) {
  if (auto* c = Editable(core_)) c->clock = clock;
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControl<Self>::SetRelative(bool on) {
  if (auto* c = Editable(core_)) c->relative = on;
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControl<Self>::SetTarget(Object* target) {
  if (auto* c = Editable(core_)) {
    c->hasTarget = target != nullptr;
    c->target = target;
  }
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControl<Self>::OnComplete(std::function<void()> fn) {
  if (auto* c = Editable(core_)) c->onComplete = std::move(fn);
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControl<Self>::OnStepComplete(std::function<void()> fn) {
  if (auto* c = Editable(core_)) c->onStepComplete = std::move(fn);
  return static_cast<Self&>(*this);
}

template <class Self>
void TweenControl<Self>::Kill(bool complete) {
  TweenCore* c = Editable(core_);
  if (!c) return;
  if (c->parent) {
    Log::Warn("a tween inside a sequence is killed or completed with its sequence");
    return;
  }
  if (complete) {
    auto keep = core_;  // its callbacks may drop the caller's handle
    TweenManager::CompleteNow(*c);
  } else {
    c->state = TweenState::Killed;
  }
}

template <class Self>
void TweenControl<Self>::Pause() {
  TweenCore* c = Editable(core_);
  if (!c || c->state == TweenState::Paused) return;
  if (c->parent) {
    Log::Warn("a tween inside a sequence is paused with its sequence");
    return;
  }
  c->pausedFrom = c->state;
  c->state = TweenState::Paused;
}

template <class Self>
void TweenControl<Self>::Play() {
  if (core_ && core_->state == TweenState::Paused) core_->state = core_->pausedFrom;
}

template <class Self>
TweenState TweenControl<Self>::state() const {
  return core_ ? core_->state : TweenState::Killed;
}

template <class Self>
bool TweenControl<Self>::isActive() const {
  return core_ && core_->Active();
}

template <class Self>
bool TweenControl<Self>::isPlaying() const {
  return core_ && core_->state == TweenState::Playing;
}

template <class Self>
float TweenControl<Self>::duration() const {
  if (!core_) return 0;
  if (core_->Active()) Layout(*core_);
  return static_cast<float>(core_->duration);
}

template <class Self>
float TweenControl<Self>::elapsed() const {
  return core_ ? static_cast<float>(core_->elapsed) : 0.0f;
}

template <class Self>
int TweenControl<Self>::completedLoops() const {
  return core_ ? static_cast<int>(std::min<int64_t>(core_->loopsDone, std::numeric_limits<int>::max())) : 0;
}

template class TweenControl<Tween>;
template class TweenControl<Sequence>;

// --- From

namespace {
void SetFrom(const std::shared_ptr<TweenCore>& core, const detail::StartValue& v) {
  TweenCore* c = Editable(core);
  if (!c || !c->driver) return;
  if (!c->TargetAlive()) return;
  if (!c->driver->SetFrom(v)) Log::Warn("Tween.From: the start value is not of the tweened value's type");
}
}  // namespace

Tween& Tween::From(float start) {
  SetFrom(core_, start);
  return *this;
}
Tween& Tween::From(Vec3 start) {
  SetFrom(core_, start);
  return *this;
}
Tween& Tween::From(Color start) {
  SetFrom(core_, start);
  return *this;
}

// --- sequences

namespace {
TweenCore* EditableSequence(const std::shared_ptr<TweenCore>& s, const char* op) {
  if (!s) return nullptr;
  if (!s->Active() || s->started || s->state != TweenState::Idle) {
    Log::Warn(std::string("Sequence.") + op + ": the sequence is already running or finished; ignored");
    return nullptr;
  }
  return s.get();
}

bool Adoptable(TweenCore& seq, const std::shared_ptr<TweenCore>& t, const char* op) {
  if (!t) return false;  // an empty handle adds nothing
  const char* why = nullptr;
  if (t.get() == &seq) why = "a sequence cannot hold itself";
  else if (t->parent) why = "the tween is already in a sequence";
  else if (t->started || (t->state != TweenState::Idle && t->state != TweenState::Killed))
    why = "the tween is already running or finished";
  for (TweenCore* p = seq.parent; p && !why; p = p->parent)
    if (p == t.get()) why = "a sequence cannot hold one of its own parents";
  if (why) {
    Log::Warn(std::string("Sequence.") + op + ": " + why + "; ignored");
    return false;
  }
  return true;
}

void AddTween(const std::shared_ptr<TweenCore>& s, const std::shared_ptr<TweenCore>& t, Item::Place place,
              double at, const char* op) {
  TweenCore* seq = EditableSequence(s, op);
  if (!seq || !Adoptable(*seq, t, op)) return;
  t->parent = seq;
  Item it;
  it.kind = Item::Kind::Tween;
  it.place = place;
  it.tween = t;
  it.insertAt = at;
  seq->items.push_back(std::move(it));
}
}  // namespace

Sequence& Sequence::Append(const Tween& t) {
  AddTween(core_, t.core_, Item::Place::Append, 0, "Append");
  return *this;
}

Sequence& Sequence::Join(const Tween& t) {
  AddTween(core_, t.core_, Item::Place::Join, 0, "Join");
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& t) {
  AddTween(core_, t.core_, Item::Place::Insert, Sanitize(atSeconds), "Insert");
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenCore* s = EditableSequence(core_, "AppendInterval")) {
    Item it;
    it.kind = Item::Kind::Interval;
    it.length = Sanitize(seconds);
    s->items.push_back(std::move(it));
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (TweenCore* s = EditableSequence(core_, "AppendCallback")) {
    Item it;
    it.kind = Item::Kind::Callback;
    it.callback = std::move(fn);
    s->items.push_back(std::move(it));
  }
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  if (TweenCore* s = EditableSequence(core_, "InsertCallback")) {
    Item it;
    it.kind = Item::Kind::Callback;
    it.place = Item::Place::Insert;
    it.insertAt = Sanitize(atSeconds);
    it.callback = std::move(fn);
    s->items.push_back(std::move(it));
  }
  return *this;
}

// --- factories

Tween Tweens::Scale(GameObject* go, Vec3 end, float seconds) {
  if (!go) return DeadTween(seconds, "Tweens::Scale: no object");
  Handle<GameObject> h(go);
  return MakeTween<Vec3>(
      go, [h] { return h ? h->localScale() : Vec3{}; },
      [h](Vec3 v) {
        if (GameObject* g = h.get()) g->setLocalScale(v);
      },
      end, seconds);
}

Tween Tweens::Scale(GameObject* go, float end, float seconds) { return Scale(go, Vec3{end, end, end}, seconds); }

Tween Tweens::LocalMove(GameObject* go, Vec3 end, float seconds) {
  if (!go) return DeadTween(seconds, "Tweens::LocalMove: no object");
  Handle<GameObject> h(go);
  return MakeTween<Vec3>(
      go, [h] { return h ? h->localPosition() : Vec3{}; },
      [h](Vec3 v) {
        if (GameObject* g = h.get()) g->setLocalPosition(v);
      },
      end, seconds);
}

Tween Tweens::LocalMoveX(GameObject* go, float end, float seconds) {
  return AxisMove(go, 0, false, end, seconds, "LocalMoveX");
}
Tween Tweens::LocalMoveY(GameObject* go, float end, float seconds) {
  return AxisMove(go, 1, false, end, seconds, "LocalMoveY");
}
Tween Tweens::LocalMoveZ(GameObject* go, float end, float seconds) {
  return AxisMove(go, 2, false, end, seconds, "LocalMoveZ");
}

Tween Tweens::Move(GameObject* go, Vec3 end, float seconds) {
  if (!go) return DeadTween(seconds, "Tweens::Move: no object");
  Handle<GameObject> h(go);
  return MakeTween<Vec3>(
      go, [h] { return h ? h->position() : Vec3{}; },
      [h](Vec3 v) {
        if (GameObject* g = h.get()) g->setPosition(v);
      },
      end, seconds);
}

Tween Tweens::MoveX(GameObject* go, float end, float seconds) { return AxisMove(go, 0, true, end, seconds, "MoveX"); }
Tween Tweens::MoveY(GameObject* go, float end, float seconds) { return AxisMove(go, 1, true, end, seconds, "MoveY"); }
Tween Tweens::MoveZ(GameObject* go, float end, float seconds) { return AxisMove(go, 2, true, end, seconds, "MoveZ"); }

Tween Tweens::Rotate(GameObject* go, Vec3 endEuler, float seconds) {
  if (!go) return DeadTween(seconds, "Tweens::Rotate: no object");
  Handle<GameObject> h(go);
  return MakeTween<Vec3>(
      go, [h] { return h ? h->localEulerAngles() : Vec3{}; },
      [h](Vec3 v) {
        if (GameObject* g = h.get()) g->setLocalEulerAngles(v);
      },
      endEuler, seconds);
}

Tween Tweens::Fade(Component* c, float endAlpha, float seconds) {
  if (!c) return DeadTween(seconds, "Tweens::Fade: no component");
  Handle<Component> h(c);
  if (auto* f = dynamic_cast<Fadable*>(c)) {
    // `f` is used only while the handle says the component is alive.
    return MakeTween<float>(
        c, [h, f] { return h ? f->alpha() : 0.0f; },
        [h, f](float v) {
          if (Component* cc = h.get()) f->setAlpha(v), Touch(cc);
        },
        endAlpha, seconds);
  }
  if (auto* t = dynamic_cast<Tintable*>(c)) {
    return MakeTween<float>(
        c, [h, t] { return h ? t->tint().a : 0.0f; },
        [h, t](float v) {
          Component* cc = h.get();
          if (!cc) return;
          Color col = t->tint();
          col.a = v;
          t->setTint(col);
          Touch(cc);
        },
        endAlpha, seconds);
  }
  return DeadTween(seconds, "Tweens::Fade: " + Describe(c) + " has no alpha");
}

Tween Tweens::Tint(Component* c, Color end, float seconds) {
  if (!c) return DeadTween(seconds, "Tweens::Tint: no component");
  auto* t = dynamic_cast<Tintable*>(c);
  if (!t) return DeadTween(seconds, "Tweens::Tint: " + Describe(c) + " has no colour");
  Handle<Component> h(c);
  return MakeTween<Color>(
      c, [h, t] { return h ? t->tint() : Color{}; },
      [h, t](Color v) {
        if (Component* cc = h.get()) t->setTint(v), Touch(cc);
      },
      end, seconds);
}

Tween Tweens::Value(Component* c, float end, float seconds) {
  if (!c) return DeadTween(seconds, "Tweens::Value: no component");
  auto* v = dynamic_cast<Valued*>(c);
  if (!v) return DeadTween(seconds, "Tweens::Value: " + Describe(c) + " has no value to tween");
  Handle<Component> h(c);
  return MakeTween<float>(
      c, [h, v] { return h ? v->tweenValue() : 0.0f; },
      [h, v](float x) {
        if (Component* cc = h.get()) v->setTweenValue(x), Touch(cc);
      },
      end, seconds);
}

Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, float seconds) {
  if (!get || !set) return DeadTween(seconds, "Tweens::To: no getter or setter");
  return MakeTween<float>(nullptr, std::move(get), std::move(set), end, seconds);
}

Tween Tweens::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float seconds) {
  if (!get || !set) return DeadTween(seconds, "Tweens::To: no getter or setter");
  return MakeTween<Vec3>(nullptr, std::move(get), std::move(set), end, seconds);
}

Tween Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color end, float seconds) {
  if (!get || !set) return DeadTween(seconds, "Tweens::To: no getter or setter");
  return MakeTween<Color>(nullptr, std::move(get), std::move(set), end, seconds);
}

Sequence Tweens::NewSequence() {
  auto c = TweenManager::Get().Make(0);
  c->isSequence = true;
  c->ease = Ease::Linear;
  return Sequence(std::move(c));
}

int Tweens::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  // Copy: completing runs callbacks that may start or kill tweens.
  auto list = TweenManager::Get().list();
  int n = 0;
  for (auto& c : list) {
    if (c->parent || !c->Active() || !c->hasTarget || c->target.id() != target->id()) continue;
    Tween(c).Kill(complete);
    ++n;
  }
  return n;
}

int Tweens::KillAll(bool complete) {
  auto list = TweenManager::Get().list();
  int n = 0;
  for (auto& c : list) {
    if (c->parent || !c->Active()) continue;
    Tween(c).Kill(complete);
    ++n;
  }
  return n;
}

bool Tweens::IsTweening(const Object* target) {
  if (!target) return false;
  for (auto& c : TweenManager::Get().list())
    if (!c->parent && c->Active() && c->hasTarget && c->target.id() == target->id()) return true;
  return false;
}

size_t Tweens::ActiveCount() {
  size_t n = 0;
  for (auto& c : TweenManager::Get().list())
    if (!c->parent && c->Active()) ++n;
  return n;
}

}  // namespace velmo
