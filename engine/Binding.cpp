/*
 * Turns the JSON form of a call into a Binding, runs it through the registry and writes it back
 * out. Read checks the call text against the registered classes first and leaves object paths to
 * callbacks that fill the handles later. Invoke then looks the component up by class name on every
 * call, so it holds no component pointer between calls, and reports each failure through the log
 * and a false result.
 */
#include "engine/Binding.h"

#include <cmath>
#include <limits>

#include "engine/Describe.h"
#include "engine/Log.h"

namespace velmo {

namespace {

const char* KindName(ArgKind k) {
  switch (k) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return "an integer";
    case ArgKind::Float: return "a number";
    case ArgKind::String: return "a text";
    case ArgKind::Bool: return "true or false";
    case ArgKind::Object: return "an object path";
  }
  return "?";
}

// Reads a fixed argument for an operation taking `kind`; numbers convert as Registry::Call converts them.
bool ReadArg(const SceneValue& j, ArgKind kind, ArgValue& out) {
  // The kind is set before the value is checked, so a failed read still changes `out`; only the
  // return value tells whether it is usable.
  out = {};
  out.kind = kind;
  switch (kind) {
    case ArgKind::Int: {
      if (!j.is_number()) break;
      const double d = j.get<double>();
      // The range test comes before the cast because converting an out-of-range double to int is
      // undefined. A whole number written as 3.0 passes as 3; 3.5 differs from its truncation and
      // is refused.
      if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max() || d != std::trunc(d)) break;
      return out.i = j.is_number_integer() ? j.get<int>() : static_cast<int>(d), true;
    }
    case ArgKind::Float:
      if (j.is_number()) return out.f = j.get<float>(), true;
      break;
    case ArgKind::String:
      if (j.is_string()) return out.s = j.get<std::string>(), true;
      break;
    case ArgKind::Bool:
      if (j.is_boolean()) return out.b = j.get<bool>(), true;
      break;
    case ArgKind::None:
    case ArgKind::Object: break;  // handled by the caller
  }
  return false;
}

}  // namespace

bool Binding::Invoke() const { return Invoke(ArgValue{}); }

bool Binding::Invoke(const ArgValue& dynamicArg) const {
  GameObject* go = target.get();
  // An object marked for destruction still resolves through its handle until it is deleted, so the
  // flag is tested as well.
  if (!go || go->pendingDestroy()) {
    Log::Warn("binding " + Text() + ": its target object is gone");
    return false;
  }
  Component* c = go->GetComponent(className);
  if (!c) {
    Log::Warn("binding " + Text() + ": '" + go->Path() + "' has no " + className);
    return false;
  }
  // A fixed argument wins over the caller's: with 3 in the file, a slider passing 0.5 still calls
  // with 3.
  ArgValue a = arg.kind == ArgKind::None ? dynamicArg : arg;
  // The object pointer is fetched from the handle into the local copy at each call, so the stored
  // `arg` never keeps a raw pointer that could go stale.
  if (arg.kind == ArgKind::Object) {
    a.obj = argObject.get();
    // Generation 0 is a handle that was never filled, which is a valid "none given" and stays
    // silent. Any other generation that resolves to null had an object once, so it is logged, and
    // the call goes ahead with null.
    if (!a.obj && argObject.id().gen != 0)
      Log::Warn("binding " + Text() + ": its object argument is gone; calling with none");
  }
  std::string err;
  if (!Registry::Get().Call(*c, method, a, err)) {
    Log::Error("binding " + Text() + " on '" + go->Path() + "': " + err);
    return false;
  }
  return true;
}

std::string Binding::Text() const {
  std::string t = className + "." + method;
  switch (arg.kind) {
    case ArgKind::None: return t;
    case ArgKind::Object: {
      const GameObject* o = argObject.get();
      return t + "(" + (o ? o->Path() : std::string("null")) + ")";
    }
    default: return t + "(" + arg.Text() + ")";
  }
}

bool FieldTraits<Binding>::Read(const SceneValue& j, Binding& v, ReadContext& ctx, std::string& err) {
  v = {};
  if (!j.is_object()) return err = "expected a binding {\"target\", \"call\", \"arg\"}", false;
  // Unknown keys are refused, so a misspelt "args" stops the read instead of silently dropping the
  // argument.
  for (const auto& [key, _] : j.members())
    if (key != "target" && key != "call" && key != "arg")
      return err = "unknown binding key '" + std::string(key) + "'", false;
  const auto call = j.find("call");
  if (call == j.end() || !call->is_string()) return err = "a binding needs \"call\": \"Class.Method\"", false;
  const std::string text = call->get<std::string>();
  const size_t dot = text.find('.');
  // Exactly one dot with text on both sides is accepted: "Menu.Show" passes; ".Show", "Menu." and
  // "Menu.Show.Now" fail.
  if (dot == std::string::npos || dot == 0 || dot + 1 == text.size() || text.find('.', dot + 1) != std::string::npos)
    return err = "\"call\" must be \"Class.Method\", not '" + text + "'", false;
  v.className = text.substr(0, dot);
  v.method = text.substr(dot + 1);
  const ClassInfo* info = Registry::Get().Find(v.className);
  if (!info) return err = "unknown class '" + v.className + "'", false;
  const OpInfo* op = info->FindOp(v.method);
  if (!op) return err = v.className + " has no operation " + v.method, false;

  const auto arg = j.find("arg");
  if (op->arg == ArgKind::None) {
    if (arg != j.end() && !arg->is_null()) return err = text + " takes no argument", false;
  } else if (op->arg == ArgKind::Object) {
    // Set even when no path is given, so Invoke passes a null object rather than falling back to
    // the caller's argument.
    v.arg.kind = ArgKind::Object;
    if (arg != j.end() && !arg->is_null()) {
      if (!arg->is_string()) return err = text + " takes an object path, not " + arg->dump(), false;
      if (!arg->get<std::string>().empty()) {
        // The callback writes through this pointer after Read has returned, so the Binding must
        // stay at the same address until the paths are resolved.
        Handle<GameObject>* slot = &v.argObject;
        ctx.ResolveLater(arg->get<std::string>(), [slot](GameObject* go, std::string& e) {
          if (!go) return e = "no object for the argument at this path", false;
          *slot = go;
          return true;
        });
      }
    }
  } else if (arg != j.end() && !arg->is_null()) {
    if (!ReadArg(*arg, op->arg, v.arg))
      return err = text + " takes " + KindName(op->arg) + ", not " + arg->dump(), false;
  }
  // No fixed argument for an operation that takes one: the caller passes it (a slider's value).

  const auto tgt = j.find("target");
  if (tgt == j.end() || !tgt->is_string()) return err = "a binding needs \"target\": an object path", false;
  Handle<GameObject>* slot = &v.target;
  // Captured by value, so the later check does not depend on the Binding's own string.
  std::string cls = v.className;
  ctx.ResolveLater(tgt->get<std::string>(), [slot, cls](GameObject* go, std::string& e) {
    if (!go) return e = "no target object at this path", false;
    if (!go->GetComponent(cls)) return e = "the target object has no " + cls, false;
    *slot = go;
    return true;
  });
  return true;
}

Json FieldTraits<Binding>::Write(const Binding& v) {
  Json j = Json::object();
  j["target"] = PathJson(v.target.get());
  j["call"] = v.className + "." + v.method;
  // Without a fixed argument no "arg" key is written, and reading the result back gives kind None
  // again.
  switch (v.arg.kind) {
    case ArgKind::None: break;
    case ArgKind::Int: j["arg"] = v.arg.i; break;
    case ArgKind::Float: j["arg"] = v.arg.f; break;
    case ArgKind::String: j["arg"] = v.arg.s; break;
    case ArgKind::Bool: j["arg"] = v.arg.b; break;
    case ArgKind::Object: j["arg"] = PathJson(v.argObject.get()); break;
  }
  return j;
}

// Empty and dead handles are left as they are. The casts are unchecked, so `map` must return a
// GameObject, or null, for each GameObject it is given.
void FieldTraits<Binding>::Remap(Binding& v, const RemapFn& map) {
  if (GameObject* t = v.target.get()) v.target = static_cast<GameObject*>(map(t));
  if (GameObject* a = v.argObject.get()) v.argObject = static_cast<GameObject*>(map(a));
}

}  // namespace velmo
