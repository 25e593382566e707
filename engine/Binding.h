// Bindings: the operation a button click, a slider change or an animation event calls, as a file wrote
// it: {"target": "Canvas/Menu", "call": "MenuManager.ShowMenu", "arg": 3}.
// - A Binding holds its target (and an object argument) by handle: once that object is gone, Invoke
//   logs one line and returns false instead of touching freed memory.
// - Read and validated by FieldTraits<Binding> while a file loads (class, operation and argument kind
//   at once, the target's component when its path resolves); invoked on the main thread.
#pragma once

#include <string>

#include "engine/Registry.h"

namespace velmo {

struct Binding {
  Handle<GameObject> target;
  std::string className;
  std::string method;
  ArgValue arg;                  // kind None: no fixed argument (a slider passes its value instead)
  Handle<GameObject> argObject;  // the object argument when arg.kind is Object; empty = none given

  // Calls the operation on the target's component of className with the fixed argument.
  bool Invoke() const;
  // The same, with `dynamicArg` standing in when the binding has no fixed argument (sliders).
  bool Invoke(const ArgValue& dynamicArg) const;
  // "Class.Method" or "Class.Method(arg)", as the driver lists bindings.
  std::string Text() const;
};

template <>
struct FieldTraits<Binding> {
  static bool Read(const SceneValue& j, Binding& v, ReadContext& ctx, std::string& err);
  static Json Write(const Binding& v);
  static void Remap(Binding& v, const RemapFn& map);
};

}  // namespace velmo
