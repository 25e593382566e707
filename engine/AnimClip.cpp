// Animation clips as data: reading them from a scene's JSON or a resources/<path>.anim file (cached
// by path), and sampling a curve at a time. Playing them on objects is the animator's (Animator.cpp).
#include "engine/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>

#include "engine/Describe.h"
#include "engine/Resources.h"

namespace velmo {

namespace {

// Clip files name no objects, pictures or sounds: reading a colour needs none of the context.
class NoContext final : public ReadContext {
 public:
  void ResolveLater(std::string, std::function<bool(GameObject*, std::string&)>) override {}
  const GameObject* LoadTemplate(const std::string&, std::string& err) override {
    err = "no templates here";
    return nullptr;
  }
  bool PictureExists(const std::string&) override { return false; }
  bool SoundExists(const std::string&, double*) override { return false; }
};

struct PropertyName {
  std::string_view name;
  AnimCurve::Property property;
};
// "rotation" and "rotation.z" name the same property: both take a single number, which the
// animator writes to the z angle, unlike "position" and "scale", which take three.
constexpr PropertyName kProperties[] = {
    {"position", AnimCurve::Property::Position},    {"position.x", AnimCurve::Property::PositionX},
    {"position.y", AnimCurve::Property::PositionY}, {"position.z", AnimCurve::Property::PositionZ},
    {"scale", AnimCurve::Property::Scale},          {"scale.x", AnimCurve::Property::ScaleX},
    {"scale.y", AnimCurve::Property::ScaleY},       {"scale.z", AnimCurve::Property::ScaleZ},
    {"rotation", AnimCurve::Property::Rotation},    {"rotation.z", AnimCurve::Property::Rotation},
    {"active", AnimCurve::Property::Active},        {"alpha", AnimCurve::Property::Alpha},
    {"color", AnimCurve::Property::Color},
};

// The finite test comes after narrowing to float, so 1e39, fine as a double, is refused. On false,
// out may already have been overwritten.
bool ReadNumber(const SceneValue& j, float& out) {
  if (!j.is_number()) return false;
  out = j.get<float>();
  return std::isfinite(out);
}

// The curve's property must be set first, since it decides the shape the value must have. Failures
// use the comma form found all over this reader: the message goes into err and the value after the
// comma is returned.
bool ReadKeyValue(const SceneValue& j, AnimCurve& c, AnimCurve::Key& k, std::string& err) {
  using P = AnimCurve::Property;
  switch (c.property) {
    case P::Active:
      if (j.is_boolean()) return k.value[0] = j.get<bool>() ? 1.0f : 0.0f, true;
      // Compared at 64 bits before the cut to int, so 4294967296 cannot pass as 0. A 2 is refused,
      // and so is 1.0, which is not an integer in JSON.
      if (j.is_number_integer() && (j.get<int64_t>() == 0 || j.get<int64_t>() == 1)) return k.value[0] = j.get<int>() ? 1.0f : 0.0f, true;
      return err = "expected true or false", false;
    case P::Position:
    case P::Scale:
      if (!j.is_array() || j.size() != 3) return err = "expected [x, y, z]", false;
      for (size_t i = 0; i < 3; ++i)
        if (!ReadNumber(j[i], k.value[i])) return err = "expected [x, y, z]", false;
      return true;
    case P::Color: {
      NoContext ctx;
      // Read as a Color field is, so a colour key takes the same notations as a scene field.
      Color col;
      if (!FieldTraits<Color>::Read(j, col, ctx, err)) return false;
      k.value = {col.r, col.g, col.b, col.a};
      return true;
    }
    default:
      if (!ReadNumber(j, k.value[0])) return err = "expected a number", false;
      return true;
  }
}

bool ReadCurve(const SceneValue& j, AnimCurve& c, std::string& err) {
  if (!j.is_object()) return err = "expected an object", false;
  // Without a path the curve moves the animator's own object; otherwise CurveTarget searches for
  // the path from there.
  if (auto it = j.find("path"); it != j.end()) {
    if (!it->is_string()) return err = "path: expected a text", false;
    c.path = it->get<std::string>();
  }
  auto prop = j.find("property");
  if (prop == j.end() || !prop->is_string()) return err = "property: expected a text", false;
  const std::string pname = prop->get<std::string>();
  bool known = false;
  for (auto& e : kProperties)
    if (e.name == pname) c.property = e.property, known = true;
  if (!known) return err = "property: unknown '" + pname + "'", false;
  auto keys = j.find("keys");
  // An empty list has to fail here, because ParseClip calls keys.back() on every curve it gets
  // back.
  if (keys == j.end() || !keys->is_array() || keys->empty())
    return err = "keys: expected a list of [time, value]", false;
  for (size_t i = 0; i < keys->size(); ++i) {
    const SceneValue& kj = (*keys)[i];
    const std::string where = "keys[" + std::to_string(i) + "]: ";
    AnimCurve::Key k;
    if (!kj.is_array() || kj.size() != 2 || !ReadNumber(kj[0], k.time) || k.time < 0)
      return err = where + "expected [time, value] with a time of 0 or more", false;
    // Equal times are allowed and make a jump: with keys [0, 0], [1, 5], [1, 9], [2, 9] the value
    // climbs towards 5 and is 9 from time 1 on. Sample's binary search relies on this order.
    if (!c.keys.empty() && k.time < c.keys.back().time) return err = where + "times must not go down", false;
    if (!ReadKeyValue(kj[1], c, k, err)) return err = where + err, false;
    c.keys.push_back(k);
  }
  return true;
}

bool ReadEvent(const SceneValue& j, AnimEvent& ev, std::string& err) {
  if (!j.is_object()) return err = "expected an object", false;
  auto t = j.find("time");
  if (t == j.end() || !ReadNumber(*t, ev.time) || ev.time < 0)
    return err = "time: expected a number of 0 or more", false;
  auto call = j.find("call");
  if (call == j.end() || !call->is_string() || call->get<std::string>().empty())
    return err = "call: expected \"Class.Method\"", false;
  const std::string text = call->get<std::string>();
  // Split at the first dot, so "A.B.C" gives class A and method "B.C". Text without a dot is all
  // method name.
  if (auto dot = text.find('.'); dot != std::string::npos) {
    ev.className = text.substr(0, dot);
    ev.method = text.substr(dot + 1);
    if (ev.className.empty() || ev.method.empty()) return err = "call: expected \"Class.Method\"", false;
  } else {
    ev.method = text;
  }
  if (auto a = j.find("arg"); a != j.end() && !a->is_null()) {
    // Integers also answer true to is_number, so they are tested first: 3 becomes an Int and 3.0 a
    // Float. A missing or null arg leaves ev.arg at its default.
    if (a->is_boolean()) ev.arg.kind = ArgKind::Bool, ev.arg.b = a->get<bool>();
    else if (a->is_number_integer()) ev.arg.kind = ArgKind::Int, ev.arg.i = a->get<int>();
    else if (a->is_number()) ev.arg.kind = ArgKind::Float, ev.arg.f = a->get<float>();
    else if (a->is_string()) ev.arg.kind = ArgKind::String, ev.arg.s = a->get<std::string>();
    else return err = "arg: expected a number, text or true/false", false;
  }
  // An event without a class cannot be checked yet: its receivers are the components that have the
  // operation when Animator::Fire looks at the object.
  if (ev.className.empty()) return true;
  // Checked now so a misspelt event fails the scene load instead of a play-through.
  const ClassInfo* info = Registry::Get().Find(ev.className);
  if (!info) return err = "call: class " + ev.className + " is not registered", false;
  const OpInfo* op = info->FindOp(ev.method);
  if (!op) return err = "call: " + ev.className + " has no operation " + ev.method, false;
  // An Int may stand in for a Float, but not the other way round, and an operation that takes
  // nothing accepts whatever argument the event carries. An operation that needs an argument
  // refuses an event without one.
  const bool fits =
      op->arg == ev.arg.kind || (op->arg == ArgKind::Float && ev.arg.kind == ArgKind::Int) || op->arg == ArgKind::None;
  if (!fits) return err = "arg: " + text + " takes a different argument", false;
  return true;
}

// Built on first use, so no other static object can meet it unconstructed. The std::less<>
// comparison lets LoadClip search with a string_view without making a string.
std::map<std::string, std::shared_ptr<const AnimClip>, std::less<>>& ClipCache() {
  static std::map<std::string, std::shared_ptr<const AnimClip>, std::less<>> cache;
  return cache;
}

}  // namespace

// --- curves and events

int AnimCurve::Width() const {
  // Tells how many of a key's four slots carry data, matching what ReadKeyValue fills.
  switch (property) {
    case Property::Position:
    case Property::Scale: return 3;
    case Property::Color: return 4;
    default: return 1;
  }
}

std::array<float, 4> AnimCurve::Sample(float t) const {
  if (keys.empty()) return {};
  // These two returns hold the end values outside the keys. They also guarantee that t lies
  // strictly between the first and last time, so the search below finds neither begin() nor end(),
  // and hi - 1 is valid.
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
  const Key& k1 = *hi;
  const Key& k0 = *(hi - 1);
  // On and off have no values in between, so an Active curve keeps the earlier key until the next
  // one is reached.
  if (property == Property::Active || k1.time <= k0.time) return k0.value;
  // With keys at 1 (value 10) and 3 (value 20), t = 1.5 gives u = 0.25 and a result of 12.5.
  const float u = (t - k0.time) / (k1.time - k0.time);
  std::array<float, 4> v{};
  for (int i = 0; i < 4; ++i) v[i] = Lerp(k0.value[i], k1.value[i], u);
  return v;
}

std::string AnimEvent::Text() const {
  std::string s = className.empty() ? method : className + "." + method;
  if (arg.kind != ArgKind::None) s += "(" + arg.Text() + ")";
  return s;
}

// --- clips

std::shared_ptr<const AnimClip> Animator::ParseClip(const SceneValue& j, std::string& err) {
  // Stops at the first error, and each level puts its place in front, giving for example
  // "curves[0]: keys[2]: times must not go down".
  if (!j.is_object()) return err = "expected a clip object or a clip file path", nullptr;
  auto clip = std::make_shared<AnimClip>();
  float lastTime = 0;
  if (auto c = j.find("curves"); c != j.end()) {
    if (!c->is_array()) return err = "curves: expected a list", nullptr;
    for (size_t i = 0; i < c->size(); ++i) {
      AnimCurve curve;
      if (!ReadCurve((*c)[i], curve, err)) return err = "curves[" + std::to_string(i) + "]: " + err, nullptr;
      lastTime = std::max(lastTime, curve.keys.back().time);
      clip->curves.push_back(std::move(curve));
    }
  }
  float lastEvent = 0;
  if (auto e = j.find("events"); e != j.end()) {
    if (!e->is_array()) return err = "events: expected a list", nullptr;
    for (size_t i = 0; i < e->size(); ++i) {
      AnimEvent ev;
      if (!ReadEvent((*e)[i], ev, err)) return err = "events[" + std::to_string(i) + "]: " + err, nullptr;
      lastEvent = std::max(lastEvent, ev.time);
      clip->events.push_back(std::move(ev));
    }
    // Animator::FireEvents stops at the first event beyond its range, so the list must be in time
    // order. The stable sort keeps events of equal time in the order of the file.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  }
  if (auto l = j.find("length"); l != j.end()) {
    // Only events are held to a given length; curve keys may lie beyond it.
    if (!ReadNumber(*l, clip->length) || clip->length < 0) return err = "length: expected seconds, 0 or more", nullptr;
    // An event past the end would never fire.
    if (lastEvent > clip->length) return err = "events: an event lies after the clip's length", nullptr;
  } else {
    // With the last key at 0.8 and the last event at 1.2 the clip lasts 1.2 seconds; with neither
    // it lasts 0.
    clip->length = std::max(lastTime, lastEvent);
  }
  if (auto l = j.find("loop"); l != j.end()) {
    if (!l->is_boolean()) return err = "loop: expected true or false", nullptr;
    clip->loop = l->get<bool>();
  }
  // A misspelt key fails the clip instead of being silently ignored.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string_view k = it.key();
    if (k != "length" && k != "loop" && k != "curves" && k != "events")
      return err = "unknown key '" + std::string(k) + "'", nullptr;
  }
  return clip;
}

std::shared_ptr<const AnimClip> Animator::LoadClip(std::string_view path, std::string& err) {
  auto& cache = ClipCache();
  // Only clips that loaded fully are stored, so a hit needs no path check, and a failed path is
  // tried afresh on the next call.
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  if (!Resources::IsSafePath(path))
    return err = "clip path '" + std::string(path) + "' is not a plain resource path", nullptr;
  const std::string file = std::string(path) + ".anim";
  auto text = Resources::LoadText(file);
  if (!text) return err = "no clip file resources/" + file, nullptr;
  Json j;
  try {
    // The last two arguments make malformed text throw, which the catch turns into err, and let
    // the file contain comments.
    j = Json::parse(*text, nullptr, true, true);
  } catch (const std::exception& e) {
    return err = "resources/" + file + ": " + e.what(), nullptr;
  }
  auto parsed = ParseClip(SceneDoc::From(j).root(), err);
  if (!parsed) return err = "resources/" + file + ": " + err, nullptr;
  // ParseClip returns a const clip, so a copy is made to record its source. WriteStates writes
  // that path for a clip from a file, and a summary for one without it.
  auto clip = std::make_shared<AnimClip>(*parsed);
  clip->source = std::string(path);
  cache.emplace(std::string(path), clip);
  return clip;
}

// States that hold a clip keep it through their shared_ptr; only later loads read the file again.
void Animator::ClearClipCache() { ClipCache().clear(); }

}  // namespace velmo
