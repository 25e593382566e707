// The animator: its states and bool parameters, the playhead on its clock, the pose it writes on the
// objects below it and the events it fires. Clips as data (reading, sampling): AnimClip.cpp.
#include "engine/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace velmo {

namespace {

constexpr int kMaxLoopsPerPass = 64;  // loop wraps whose events fire in one pass; the rest are skipped
// Frame times are summed from floats (25 steps of 0.02f make 0.49999999 s): a playhead within this many
// seconds of an event or the clip's end has reached it. Every range is shifted by the same amount, so
// an event still falls in exactly one of them.
constexpr double kTimeSlack = 1e-5;

// Drives the enabled animators. Registered with the runtime on first use.
class AnimatorSystem final : public System {
 public:
  static AnimatorSystem& Get() {
    static AnimatorSystem s;
    if (!s.registered_) {
      Runtime::Get().AddSystem(&s);
      s.registered_ = true;
    }
    return s;
  }
  void Add(Animator* a) {
    for (auto& h : list_)
      if (h.get() == a) return;
    list_.push_back(a);
  }
  void Remove(Animator* a) {
    for (auto& h : list_)
      if (h.get() == a) h.reset();
  }
  void Animate() override {
    const double game = Time::deltaTime(), real = Time::unscaledDeltaTime();
    // Animators enabled by events in this pass start next pass.
    const size_t n = list_.size();
    for (size_t i = 0; i < n && i < list_.size(); ++i) {
      Animator* a = list_[i].get();
      if (a && a->isActiveAndEnabled()) a->Advance(a->unscaledTime ? real : game);
    }
    std::erase_if(list_, [](const Handle<Animator>& h) { return !h; });
  }
  void Reset() override { list_.clear(); }

 private:
  std::vector<Handle<Animator>> list_;
  bool registered_ = false;
};

bool ReadClipRef(const SceneValue& j, std::shared_ptr<const AnimClip>& out, std::string& err) {
  if (j.is_null()) return out = nullptr, true;
  if (j.is_string()) return (out = Animator::LoadClip(j.get<std::string>(), err)) != nullptr;
  return (out = Animator::ParseClip(j, err)) != nullptr;
}

bool ReadStates(Animator& a, const SceneValue& j, ReadContext&, std::string& err) {
  if (!j.is_array()) return err = "expected a list of states", false;
  std::vector<AnimState> states;
  for (size_t i = 0; i < j.size(); ++i) {
    const SceneValue& sj = j[i];
    const std::string where = "[" + std::to_string(i) + "]";
    if (!sj.is_object()) return err = where + " expected an object", false;
    AnimState st;
    auto name = sj.find("name");
    if (name == sj.end() || !name->is_string() || name->get<std::string>().empty())
      return err = where + " name: expected a text", false;
    st.name = name->get<std::string>();
    for (auto& other : states)
      if (other.name == st.name) return err = where + " name: '" + st.name + "' appears twice", false;
    if (auto c = sj.find("clip"); c != sj.end() && !ReadClipRef(*c, st.clip, err))
      return err = where + " (" + st.name + ") clip: " + err, false;
    if (auto l = sj.find("loop"); l != sj.end()) {
      if (!l->is_boolean()) return err = where + " loop: expected true or false", false;
      st.loop = l->get<bool>();
    }
    states.push_back(std::move(st));
  }
  auto has = [&](const std::string& n) {
    return std::any_of(states.begin(), states.end(), [&](const AnimState& s) { return s.name == n; });
  };
  // Fields may come in any order: whichever of states/default/bools comes last checks the others.
  if (!a.defaultState.empty() && !has(a.defaultState))
    return err = "no state '" + a.defaultState + "' for the default", false;
  for (auto& b : a.bools)
    for (const std::string* n : {&b.onTrue, &b.onFalse})
      if (!n->empty() && !has(*n)) return err = "no state '" + *n + "' for parameter " + b.name, false;
  a.states = std::move(states);
  return true;
}

bool ReadBools(Animator& a, const SceneValue& j, ReadContext&, std::string& err) {
  if (!j.is_object()) return err = "expected { \"Name\": { \"true\": state, \"false\": state } }", false;
  std::vector<AnimBool> bools;
  for (auto it = j.begin(); it != j.end(); ++it) {
    AnimBool b;
    b.name = std::string(it.key());
    if (!it->is_object()) return err = b.name + ": expected { \"true\": state, \"false\": state }", false;
    for (auto [key, slot] : {std::pair{"true", &b.onTrue}, std::pair{"false", &b.onFalse}}) {
      auto s = it->find(key);
      if (s == it->end() || s->is_null()) continue;
      if (!s->is_string()) return err = b.name + "." + key + ": expected a state name", false;
      *slot = s->get<std::string>();
      if (!a.states.empty() && !slot->empty() && !a.HasState(*slot))
        return err = b.name + "." + key + ": no state '" + *slot + "'", false;
    }
    for (auto k = it->begin(); k != it->end(); ++k)
      if (k.key() != "true" && k.key() != "false") return err = b.name + ": unknown key '" + std::string(k.key()) + "'", false;
    bools.push_back(std::move(b));
  }
  a.bools = std::move(bools);
  return true;
}

Json WriteStates(const Animator& a) {
  Json out = Json::array();
  for (auto& s : a.states) {
    Json j = {{"name", s.name}};
    if (s.clip) {
      if (!s.clip->source.empty()) j["clip"] = s.clip->source;
      else
        j["clip"] = {{"length", s.clip->length}, {"curves", s.clip->curves.size()}, {"events", s.clip->events.size()}};
      j["loop"] = s.Loops();
    }
    out.push_back(std::move(j));
  }
  return out;
}

Json WriteBools(const Animator& a) {
  Json out = Json::object();
  for (auto& b : a.bools) out[b.name] = {{"true", b.onTrue}, {"false", b.onFalse}, {"value", b.value}};
  return out;
}

// The component that answers an alpha or colour write on `g`, if any.
template <class I>
I* FindOn(GameObject& g) {
  for (auto& c : g.components())
    if (auto* i = dynamic_cast<I*>(c.get()); i && !c->pendingDestroy()) return i;
  return nullptr;
}

// An alpha key fades the object's transparency group when it has one (the group is what fades the
// object with its children), else its first fadable component.
Fadable* AlphaTarget(GameObject& g) {
  if (auto* group = FindOn<CanvasGroup>(g)) return group;
  return FindOn<Fadable>(g);
}

}  // namespace

// --- the animator

Animator::Animator(const Animator& o)
    : Component(o),
      defaultState(o.defaultState),
      speed(o.speed),
      unscaledTime(o.unscaledTime),
      states(o.states),
      bools(o.bools) {}

int Animator::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

bool Animator::HasState(std::string_view name) const { return FindState(name) >= 0; }

const std::string& Animator::currentState() const {
  static const std::string kNone;
  return current_ >= 0 && current_ < static_cast<int>(states.size()) ? states[current_].name : kNone;
}

float Animator::normalizedTime() const {
  if (current_ < 0 || current_ >= static_cast<int>(states.size())) return 0;
  const AnimClip* clip = states[current_].clip.get();
  return clip && clip->length > 0 ? static_cast<float>(time_ / clip->length) : 0.0f;
}

AnimPhase Animator::phase() const {
  if (current_ < 0 || current_ >= static_cast<int>(states.size())) return AnimPhase::NoState;
  if (!states[current_].clip) return AnimPhase::Static;
  return finished_ ? AnimPhase::Holding : AnimPhase::Playing;
}

AnimState& Animator::AddState(std::string name, std::shared_ptr<const AnimClip> clip) {
  if (int i = FindState(name); i >= 0) {
    states[i].clip = std::move(clip);
    return states[i];
  }
  states.push_back({std::move(name), std::move(clip), std::nullopt});
  return states.back();
}

AnimBool& Animator::AddBool(std::string name, std::string onTrue, std::string onFalse) {
  for (auto& b : bools)
    if (b.name == name) return b.onTrue = std::move(onTrue), b.onFalse = std::move(onFalse), b;
  bools.push_back({std::move(name), std::move(onTrue), std::move(onFalse), false});
  return bools.back();
}

void Animator::Play(std::string_view state) {
  const int i = FindState(state);
  if (i < 0) {
    Log::Warn("Animator on '" + (gameObject() ? gameObject()->name : std::string("?")) + "': no state '" +
              std::string(state) + "'");
    return;
  }
  Enter(i);
}

void Animator::SetBool(std::string_view name, bool value) {
  AnimBool* b = nullptr;
  for (auto& x : bools)
    if (x.name == name) b = &x;
  if (!b) {
    Log::Warn("Animator on '" + (gameObject() ? gameObject()->name : std::string("?")) + "': no parameter '" +
              std::string(name) + "'");
    bools.push_back({std::string(name), {}, {}, false});
    b = &bools.back();
  }
  if (b->value == value) return;
  b->value = value;
  const std::string target = value ? b->onTrue : b->onFalse;  // copy: Play may log, bools stay put
  if (!target.empty()) Play(target);
}

bool Animator::GetBool(std::string_view name) const {
  for (auto& b : bools)
    if (b.name == name) return b.value;
  return false;
}

void Animator::Enter(int index) {
  current_ = index;
  time_ = 0;
  startEventsDone_ = false;
  poseDirty_ = true;
  finished_ = false;
  firstPass_ = true;
  enteredFrame_ = Time::frameCount();
  enteredInFrame_ = Runtime::Get().inFrame();
  ++serial_;
  const AnimClip* clip = states[index].clip.get();
  targets_.assign(clip ? clip->curves.size() : 0, Handle<GameObject>());
  looked_.assign(targets_.size(), 0);
}

// On the first enable; again on later passes while there are no states yet (an animator added in
// code gets its states after it was enabled).
void Animator::EnterDefault() {
  if (defaultDone_ || states.empty()) return;
  defaultDone_ = true;
  if (current_ >= 0) return;  // a state played before the first enable wins over the default
  const int i = defaultState.empty() ? 0 : FindState(defaultState);
  if (i >= 0) Enter(i);
  else Log::Warn("Animator on '" + go().Path() + "': no default state '" + defaultState + "'");
}

void Animator::OnEnable() {
  EnterDefault();
  AnimatorSystem::Get().Add(this);
}

void Animator::OnDisable() { AnimatorSystem::Get().Remove(this); }

GameObject* Animator::CurveTarget(size_t i, const AnimCurve& c) {
  if (GameObject* g = targets_[i].get()) return g;
  if (looked_[i]) return nullptr;  // missing (or gone) for the rest of this run
  looked_[i] = 1;
  GameObject* g = c.path.empty() ? gameObject() : go().Find(c.path);
  if (!g) {
    Log::Warn("Animator on '" + go().Path() + "': state '" + currentState() + "' animates '" + c.path +
              "', which is not there");
    return nullptr;
  }
  targets_[i] = g;
  return g;
}

void Animator::WritePose(const AnimClip& clip, float t) {
  using P = AnimCurve::Property;
  for (size_t i = 0; i < clip.curves.size() && i < targets_.size(); ++i) {
    const AnimCurve& c = clip.curves[i];
    GameObject* g = CurveTarget(i, c);
    if (!g) continue;
    const auto v = c.Sample(t);
    switch (c.property) {
      case P::Position: g->setLocalPosition({v[0], v[1], v[2]}); break;
      case P::PositionX:
      case P::PositionY:
      case P::PositionZ: {
        Vec3 p = g->localPosition();
        (c.property == P::PositionX ? p.x : c.property == P::PositionY ? p.y : p.z) = v[0];
        g->setLocalPosition(p);
        break;
      }
      case P::Scale: g->setLocalScale({v[0], v[1], v[2]}); break;
      case P::ScaleX:
      case P::ScaleY:
      case P::ScaleZ: {
        Vec3 s = g->localScale();
        (c.property == P::ScaleX ? s.x : c.property == P::ScaleY ? s.y : s.z) = v[0];
        g->setLocalScale(s);
        break;
      }
      case P::Rotation: {
        Vec3 e = g->localEulerAngles();
        e.z = v[0];
        g->setLocalEulerAngles(e);
        break;
      }
      case P::Active: g->SetActive(v[0] >= 0.5f); break;
      case P::Alpha:
        if (auto* f = AlphaTarget(*g)) {
          f->setAlpha(v[0]);
        } else if (auto* tt = FindOn<Tintable>(*g)) {
          Color col = tt->tint();
          col.a = v[0];
          tt->setTint(col);
        } else if (looked_[i] == 1) {  // 2: warned
          looked_[i] = 2;
          Log::Warn("Animator on '" + go().Path() + "': '" + g->name + "' has nothing with an alpha");
        }
        g->MarkChanged();
        break;
      case P::Color:
        if (auto* tt = FindOn<Tintable>(*g)) {
          tt->setTint({v[0], v[1], v[2], v[3]});
        } else if (looked_[i] == 1) {
          looked_[i] = 2;
          Log::Warn("Animator on '" + go().Path() + "': '" + g->name + "' has nothing with a colour");
        }
        g->MarkChanged();
        break;
    }
  }
}

void Animator::Fire(const AnimEvent& ev) {
  GameObject* g = gameObject();
  if (!g) return;
  const std::string where = "Animator on '" + g->Path() + "': event " + ev.Text() + ": ";
  // Handles: an operation may add, remove or destroy components.
  std::vector<Handle<Component>> comps;
  if (!ev.className.empty()) {
    if (Component* c = g->GetComponent(ev.className)) comps.emplace_back(c);
    else return Log::Warn(where + "no " + ev.className + " on the object");
  } else {
    for (auto& c : g->components())
      if (const ClassInfo* info = Registry::Get().Find(c->ClassName());
          info && info->FindOp(ev.method) && !c->pendingDestroy())
        comps.emplace_back(c.get());
    if (comps.empty()) return Log::Warn(where + "nothing on the object has this operation");
  }
  for (auto& h : comps) {
    Component* c = h.get();
    if (!c) continue;
    std::string err;
    try {
      if (!Registry::Get().Call(*c, ev.method, ev.arg, err)) Log::Warn(where + err);
    } catch (const std::exception& e) {
      Log::Error(where + "threw: " + e.what());
    } catch (...) {
      Log::Error(where + "threw an unknown exception");
    }
  }
}

// Fires the events in (from, to] ([from, to] when includeFrom). False once the run was interrupted: a
// state entered by an event, the animator switched off or gone.
bool Animator::FireEvents(const AnimClip& clip, double from, double to, bool includeFrom, uint64_t serial) {
  Handle<Animator> self(this);
  for (size_t i = 0; i < clip.events.size(); ++i) {
    const AnimEvent& ev = clip.events[i];
    if (ev.time > to + kTimeSlack) break;
    if (includeFrom ? ev.time < from : ev.time <= from + kTimeSlack) continue;
    Fire(ev);
    if (!self || serial_ != serial || !isActiveAndEnabled()) return false;
  }
  return true;
}

void Animator::Advance(double dt) {
  if (current_ < 0) EnterDefault();
  if (current_ < 0 || current_ >= static_cast<int>(states.size()) || finished_) return;
  const AnimState& st = states[current_];
  // Keep the clip alive through its events, which may replace this animator's states.
  const std::shared_ptr<const AnimClip> clipRef = st.clip;
  if (!clipRef) return;
  const AnimClip& clip = *clipRef;
  const bool loop = st.Loops();
  const double rate = std::isfinite(speed) && speed > 0 ? speed : 0.0;
  double adv = dt > 0 ? dt * rate : 0.0;
  // Entered earlier in this frame: this frame's time passed before the state began.
  if (firstPass_ && enteredInFrame_ && enteredFrame_ == Time::frameCount()) adv = 0;
  firstPass_ = false;
  if (rate == 0) {  // frozen; a state entered while frozen shows its pose, its events wait
    if (poseDirty_) WritePose(clip, static_cast<float>(time_));
    poseDirty_ = false;
    return;
  }

  const double len = clip.length;
  const double prev = time_;
  double now = prev + adv;
  // Event ranges of this pass: the rest of the current loop, whole loops passed, the new loop's start.
  struct Range {
    double from, to;
    bool includeFrom;
  };
  std::vector<Range> ranges;
  bool include = !startEventsDone_;
  double from = prev;
  if (loop) {
    int wraps = 0;
    while (now >= len - kTimeSlack) {
      if (wraps++ < kMaxLoopsPerPass) ranges.push_back({from, len, include});
      now = std::max(0.0, now - len);
      from = 0;
      include = true;  // each loop starts again at time 0
      if (wraps >= kMaxLoopsPerPass) now = std::fmod(now, len);
    }
  } else if (now >= len - kTimeSlack) {
    now = len;
    finished_ = true;
  }
  ranges.push_back({from, now, include});
  time_ = now;

  const uint64_t serial = serial_;
  Handle<Animator> self(this);
  if (adv > 0 || poseDirty_) WritePose(clip, static_cast<float>(now));
  if (!self) return;
  poseDirty_ = false;
  // The pose may switch off this object, or wake behaviours below it that play another state.
  if (serial_ != serial || !isActiveAndEnabled()) return;
  startEventsDone_ = true;
  for (const Range& r : ranges)
    if (!FireEvents(clip, r.from, r.to, r.includeFrom, serial)) return;
}

// --- registration

void Animator::Describe(ClassBuilder<Animator>& c) {
  c.custom("states", ReadStates, WriteStates)
      .custom("bools", ReadBools, WriteBools)
      .custom(
          "default",
          [](Animator& a, const SceneValue& j, ReadContext&, std::string& err) {
            if (!j.is_string()) return err = "expected a state name", false;
            std::string name = j.get<std::string>();
            if (!a.states.empty() && !name.empty() && !a.HasState(name)) return err = "no state '" + name + "'", false;
            a.defaultState = std::move(name);
            return true;
          },
          [](const Animator& a) { return Json(a.defaultState); })
      .field("speed", &Animator::speed)
      .field("unscaledTime", &Animator::unscaledTime)
      .getter("state", [](const Animator& a) { return a.currentState(); })
      .getter("time", [](const Animator& a) { return a.time(); })
      .op("Play", &Animator::Play);
}

}  // namespace velmo
