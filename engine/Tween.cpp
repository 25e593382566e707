// Tween handles (options, control, start values) and the factories that make tweens of objects,
// components and values. How they play: TweenManager.cpp; sequences: TweenSequence.cpp.
#include "engine/Tween.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TweenCore.h"

namespace velmo {

using detail::Sanitize;
using detail::TweenCore;
using detail::TweenManager;

namespace {

template <class T>
Tween MakeTween(Object* target, std::function<T()> get, std::function<void(T)> set, T end, float seconds) {
  // Builds the core, ties it to the target and gives it a driver holding the accessors and the end
  // value. Neither get nor set is called here.
  auto c = TweenManager::Get().Make(Sanitize(seconds));
  if (target) {
    // Without a target this stays unset, and Tweens::Kill and IsTweening pass over the tween.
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
  // No driver is installed either, so From on such a handle changes nothing.
  c->state = TweenState::Killed;
  return Tween(std::move(c));
}

// Gives the text for warnings, in the form Class on 'object'; a component without an object shows
// '?' as the object's name. The component itself must not be null.
std::string Describe(const Component* c) {
  const GameObject* g = c->gameObject();
  return std::string(c->ClassName()) + " on '" + (g ? g->name : std::string("?")) + "'";
}

// Follows each write made by the Fade, Tint and Value tweens, so the owning object is marked
// changed; a component without an object is skipped.
void Touch(Component* c) {
  if (GameObject* g = c->gameObject()) g->MarkChanged();
}

// Returns a reference into v, so the caller can assign through it. Axis 0 is x, 1 is y, and any
// other number is z.
float& AxisOf(Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

Tween AxisMove(GameObject* go, int axis, bool world, float end, float seconds, const char* what) {
  if (!go) return DeadTween(seconds, std::string("Tweens::") + what + ": no object");
  // The accessors capture a handle instead of the raw pointer and look the object up on each call.
  // Once it is gone, the getter works from a default Vec3 and the setter does nothing.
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
        // Reads the position afresh for each write and replaces one component, so tweens on
        // different axes of an object can run side by side. With the object at (1, 2, 3), axis 1
        // and v = 5, it writes (1, 5, 3).
        Vec3 p = world ? g->position() : g->localPosition();
        AxisOf(p, axis) = v;
        world ? g->setPosition(p) : g->setLocalPosition(p);
      },
      end, seconds);
}

// Gate for the option setters, Kill, Pause and From: an empty handle or an inactive tween gives
// null, which turns the call into a no-op.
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
  // Reached for a value outside the enumerators. The switch has no default label, so compilers
  // that check enum switches can report a state added without a name.
  return "?";
}

// --- options and control

template <class Self>
Self& TweenControl<Self>::SetEase(Ease e) {
  if (auto* c = Editable(core_)) c->ease = e;
  // Self is the concrete handle, Tween or Sequence, so a chain of options keeps that type and can
  // go on with its own methods.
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
    // Any negative count becomes -1 and 0 becomes 1: -5 gives -1, 0 gives 1 and 3 stays 3.
    c->loops = loops < 0 ? -1 : std::max(loops, 1);
    c->loopType = type;
  }
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControl<Self>::SetUpdate(bool realTime) {
  // Two-way shorthand for SetClock; the later of the two calls wins, since both write the same
  // field.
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
    // Changes which object Tweens::Kill and IsTweening match, not what is written: the accessors
    // still hold the object given to the factory. Null unties the tween from any target.
    c->hasTarget = target != nullptr;
    c->target = target;
  }
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControl<Self>::OnComplete(std::function<void()> fn) {
  // Replaces the function set before; callbacks do not add up.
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
  // A child is refused with a warning, whether or not completion was asked for; the sequence has
  // to be killed instead.
  if (c->parent) {
    Log::Warn("a tween inside a sequence is killed or completed with its sequence");
    return;
  }
  if (complete) {
    auto keep = core_;  // its callbacks may drop the caller's handle
    TweenManager::CompleteNow(*c);
  } else {
    // This branch just marks the state: it writes no end value and calls no callback.
    c->state = TweenState::Killed;
  }
}

template <class Self>
void TweenControl<Self>::Pause() {
  TweenCore* c = Editable(core_);
  // A second Pause must return here. Otherwise pausedFrom would become Paused, and Play would put
  // the tween back into Paused for good.
  if (!c || c->state == TweenState::Paused) return;
  if (c->parent) {
    Log::Warn("a tween inside a sequence is paused with its sequence");
    return;
  }
  // Remembered so that a tween paused during its delay goes back to Delayed and not to Playing.
  c->pausedFrom = c->state;
  c->state = TweenState::Paused;
}

template <class Self>
void TweenControl<Self>::Play() {
  // Acts on a paused tween alone, so it does not restart one that was completed or killed.
  if (core_ && core_->state == TweenState::Paused) core_->state = core_->pausedFrom;
}

template <class Self>
TweenState TweenControl<Self>::state() const {
  // An empty handle reads as Killed, so callers need no separate check for it.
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
  // Layout comes before the read while the tween is active; an inactive one reports the duration
  // it has stored.
  if (core_->Active()) detail::Layout(*core_);
  return static_cast<float>(core_->duration);
}

template <class Self>
float TweenControl<Self>::elapsed() const {
  return core_ ? static_cast<float>(core_->elapsed) : 0.0f;
}

template <class Self>
int TweenControl<Self>::completedLoops() const {
  // The loop counter is clamped before it is narrowed: 3000000000 loops report 2147483647 instead
  // of wrapping to a negative number.
  return core_ ? static_cast<int>(std::min<int64_t>(core_->loopsDone, std::numeric_limits<int>::max())) : 0;
}

// The member templates are defined in this source, so other sources link against these two
// instantiations. A further handle type built on TweenControl needs its own line here.
template class TweenControl<Tween>;
template class TweenControl<Sequence>;

// --- From

namespace {
void SetFrom(const std::shared_ptr<TweenCore>& core, const detail::StartValue& v) {
  TweenCore* c = Editable(core);
  // A sequence from NewSequence has no driver, hence no start value to set.
  if (!c || !c->driver) return;
  if (!c->TargetAlive()) return;
  // The driver decides whether the value fits its type; a refusal is logged and the tween carries
  // on.
  if (!c->driver->SetFrom(v)) Log::Warn("Tween.From: the start value is not of the tweened value's type");
}
}  // namespace

// The three overloads differ in the type they wrap into a StartValue; all of them return the tween
// for chaining.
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

// --- factories

Tween Tweens::Scale(GameObject* go, Vec3 end, float seconds) {
  if (!go) return DeadTween(seconds, "Tweens::Scale: no object");
  // Same pattern as in AxisMove, and in LocalMove, Move and Rotate below: both lambdas test the
  // handle on each call, so the tween may outlive the object.
  Handle<GameObject> h(go);
  return MakeTween<Vec3>(
      go, [h] { return h ? h->localScale() : Vec3{}; },
      [h](Vec3 v) {
        if (GameObject* g = h.get()) g->setLocalScale(v);
      },
      end, seconds);
}

// Uniform scale: an end of 2 becomes (2, 2, 2), and all three components head for it whatever they
// start from.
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
  // Axis numbers 0, 1 and 2 select x, y and z; false selects the position relative to the parent.
  // The last argument is the name used in the warning for a null object.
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

// As the LocalMove variants, but true makes both accessors use the world position.
Tween Tweens::MoveX(GameObject* go, float end, float seconds) { return AxisMove(go, 0, true, end, seconds, "MoveX"); }
Tween Tweens::MoveY(GameObject* go, float end, float seconds) { return AxisMove(go, 1, true, end, seconds, "MoveY"); }
Tween Tweens::MoveZ(GameObject* go, float end, float seconds) { return AxisMove(go, 2, true, end, seconds, "MoveZ"); }

Tween Tweens::Rotate(GameObject* go, Vec3 endEuler, float seconds) {
  if (!go) return DeadTween(seconds, "Tweens::Rotate: no object");
  Handle<GameObject> h(go);
  // The angles are passed on as a plain Vec3, the same type as a position, and nothing here wraps
  // them at 360: a turn from 350 to 10 is handed over as those two numbers.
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
  // Tried before Tintable, so a component that is both fades through its own alpha and its tint is
  // left as it is.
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
          // Reads the tint afresh and changes its alpha alone, so a change of red, green or blue
          // made meanwhile is kept.
          Color col = t->tint();
          col.a = v;
          t->setTint(col);
          Touch(cc);
        },
        endAlpha, seconds);
  }
  // Neither interface is present; c is not null here, as Describe requires.
  return DeadTween(seconds, "Tweens::Fade: " + Describe(c) + " has no alpha");
}

Tween Tweens::Tint(Component* c, Color end, float seconds) {
  if (!c) return DeadTween(seconds, "Tweens::Tint: no component");
  auto* t = dynamic_cast<Tintable*>(c);
  if (!t) return DeadTween(seconds, "Tweens::Tint: " + Describe(c) + " has no colour");
  Handle<Component> h(c);
  // Writes the whole colour, alpha included. On a component that Fade drives through its tint, a
  // Tint running beside it therefore overwrites the faded alpha.
  return MakeTween<Color>(
      c, [h, t] { return h ? t->tint() : Color{}; },
      [h, t](Color v) {
        if (Component* cc = h.get()) t->setTint(v), Touch(cc);
      },
      end, seconds);
}

Tween Tweens::Value(Component* c, float end, float seconds) {
  if (!c) return DeadTween(seconds, "Tweens::Value: no component");
  // The cast finds the interface beside the Component base; the pointer is used later while the
  // handle still finds the component.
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
  // An empty std::function throws when called, so both are checked here, before a tween exists
  // that would call them.
  if (!get || !set) return DeadTween(seconds, "Tweens::To: no getter or setter");
  // No target is set, so whatever the functions capture must stay valid as long as the tween can
  // run. SetTarget makes it findable by object.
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
  // Starts with a length of 0, no driver and no target, so Tweens::Kill for an object passes over
  // the sequence unless SetTarget was called on it.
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
    // Children of a sequence are passed over and not counted: with three matching tweens, one of
    // them in a sequence, the result is 2. Activity is read at each turn, so a tween that an
    // earlier callback has ended is skipped.
    if (c->parent || !c->Active() || !c->hasTarget || c->target.id() != target->id()) continue;
    Tween(c).Kill(complete);
    ++n;
  }
  return n;
}

int Tweens::KillAll(bool complete) {
  // Copied for the same reason as in Kill; tweens started by the callbacks are not in the copy and
  // go on running.
  auto list = TweenManager::Get().list();
  int n = 0;
  for (auto& c : list) {
    if (c->parent || !c->Active()) continue;
    Tween(c).Kill(complete);
    ++n;
  }
  return n;
}

// Sequence children do not count, so an object moved by nothing but a sequence's children reports
// false.
bool Tweens::IsTweening(const Object* target) {
  if (!target) return false;
  for (auto& c : TweenManager::Get().list())
    if (!c->parent && c->Active() && c->hasTarget && c->target.id() == target->id()) return true;
  return false;
}

// A sequence counts as one, however many tweens it holds.
size_t Tweens::ActiveCount() {
  size_t n = 0;
  for (auto& c : TweenManager::Get().list())
    if (!c->parent && c->Active()) ++n;
  return n;
}

}  // namespace velmo
