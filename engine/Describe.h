// Describing classes to the registry: the builder, the value conversions (FieldTraits) and JSON.
// - Included by the .cpp files that describe classes and by the loaders; headers that game code
//   includes stay on engine/Registry.h, which does not parse JSON.
// - In a describe function, VELMO_FIELD(speed) is .field("speed", &Self::speed) and so on: each name is
//   written once, from the member (Self is the class VELMO_CLASS declares).
#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Registry.h"

namespace velmo {

template <>
struct FieldTraits<bool> {
  static bool Read(const SceneValue& j, bool& v, ReadContext&, std::string& err) {
    if (j.is_boolean()) return v = j.get<bool>(), true;
    if (j.is_number_integer() && (j.get<int64_t>() == 0 || j.get<int64_t>() == 1)) return v = j.get<int>() == 1, true;
    return err = "expected true or false", false;
  }
  static Json Write(const bool& v) { return v; }
};

// Integers: whole numbers only ("3" and 3.0, not 3.5), and only in T's range (no silent wrap-around).
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static bool Read(const SceneValue& j, T& v, ReadContext&, std::string& err) {
    if (j.is_number_unsigned()) {
      const auto u = j.get<uint64_t>();
      if (!std::in_range<T>(u)) return err = "integer out of range: " + j.dump(), false;
      return v = static_cast<T>(u), true;
    }
    if (j.is_number_integer()) {
      const auto i = j.get<int64_t>();
      if (!std::in_range<T>(i)) return err = "integer out of range: " + j.dump(), false;
      return v = static_cast<T>(i), true;
    }
    if (j.is_number_float()) {
      const double d = j.get<double>();
      // Beyond 2^53 doubles are not exact integers any more; casting them would also be undefined.
      if (std::trunc(d) != d) return err = "expected an integer", false;
      if (!(std::fabs(d) < 9007199254740992.0) || !std::in_range<T>(static_cast<int64_t>(d)))
        return err = "integer out of range: " + j.dump(), false;
      return v = static_cast<T>(d), true;
    }
    return err = "expected an integer", false;
  }
  static Json Write(const T& v) { return v; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static bool Read(const SceneValue& j, T& v, ReadContext&, std::string& err) {
    if (j.is_number()) return v = j.get<T>(), true;
    return err = "expected a number", false;
  }
  static Json Write(const T& v) { return v; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  static bool Read(const SceneValue& j, T& v, ReadContext&, std::string& err) {
    if (j.is_number_integer()) return v = static_cast<T>(j.get<int>()), true;
    return err = "expected an integer", false;
  }
  static Json Write(const T& v) { return static_cast<int>(v); }
};

template <>
struct FieldTraits<std::string> {
  static bool Read(const SceneValue& j, std::string& v, ReadContext&, std::string& err) {
    if (j.is_string()) return v = j.get<std::string>(), true;
    return err = "expected a text", false;
  }
  static Json Write(const std::string& v) { return v; }
};

template <>
struct FieldTraits<Vec2> {
  static bool Read(const SceneValue& j, Vec2& v, ReadContext&, std::string& err);
  static Json Write(const Vec2& v) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldTraits<Vec3> {
  static bool Read(const SceneValue& j, Vec3& v, ReadContext&, std::string& err);
  static Json Write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
};
// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Color> {
  static bool Read(const SceneValue& j, Color& v, ReadContext&, std::string& err);
  static Json Write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};
template <>
struct FieldTraits<SpriteRef> {
  static bool Read(const SceneValue& j, SpriteRef& v, ReadContext& ctx, std::string& err);
  static Json Write(const SpriteRef& v) { return v.name.empty() ? Json() : Json(v.name); }
  // Value types that hold pictures or templates say so with a Pictures like this one (a scene's
  // pictures are made ready before the frames that show them).
  static void Pictures(const SpriteRef& v, AssetVisitor& out) {
    if (!v.name.empty()) out.Picture(v.name);
  }
};
template <>
struct FieldTraits<AudioClipRef> {
  static bool Read(const SceneValue& j, AudioClipRef& v, ReadContext& ctx, std::string& err);
  static Json Write(const AudioClipRef& v) { return v.name.empty() ? Json() : Json(v.name); }
};
template <>
struct FieldTraits<TemplateRef> {
  static bool Read(const SceneValue& j, TemplateRef& v, ReadContext& ctx, std::string& err);
  static Json Write(const TemplateRef& v) { return v.path.empty() ? Json() : Json(v.path); }
  static void Pictures(const TemplateRef& v, AssetVisitor& out) {
    if (v.proto) out.Template(*v.proto);
  }
};

// Path of an object for tools: "Root/Child" within its scene, null when none.
Json PathJson(const GameObject* go);

// Reference to an object by path; null/"" is none.
template <>
struct FieldTraits<Handle<GameObject>> {
  static bool Read(const SceneValue& j, Handle<GameObject>& v, ReadContext& ctx, std::string& err) {
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return v.reset(), true;
    if (!j.is_string()) return err = "expected an object path", false;
    Handle<GameObject>* slot = &v;
    ctx.ResolveLater(j.get<std::string>(), [slot](GameObject* go, std::string& e) {
      if (!go) return e = "no object at this path", false;
      *slot = go;
      return true;
    });
    return true;
  }
  static Json Write(const Handle<GameObject>& v) { return PathJson(v.get()); }
};

// Reference to a component of type C on the object at a path.
template <class C>
struct FieldTraits<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static bool Read(const SceneValue& j, Handle<C>& v, ReadContext& ctx, std::string& err) {
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return v.reset(), true;
    if (!j.is_string()) return err = "expected an object path", false;
    Handle<C>* slot = &v;
    ctx.ResolveLater(j.get<std::string>(), [slot](GameObject* go, std::string& e) {
      if (!go) return e = "no object at this path", false;
      C* c = go->GetComponent<C>();
      if (!c) return e = "the object at this path has no " + std::string(C::kClassName), false;
      *slot = c;
      return true;
    });
    return true;
  }
  static Json Write(const Handle<C>& v) { return v ? PathJson(v->gameObject()) : Json(); }
};

namespace detail {
// Reads j's elements into the first j.size() elements of `out` (sized by the caller), each error
// prefixed with its index.
template <class T, class It>
bool ReadElements(const SceneValue& j, It out, ReadContext& ctx, std::string& err) {
  for (size_t i = 0; i < j.size(); ++i, ++out) {
    ctx.PushIndex(i);
    const bool ok = FieldTraits<T>::Read(j[i], *out, ctx, err);
    ctx.PopIndex();
    if (!ok) return err = "[" + std::to_string(i) + "] " + err, false;
  }
  return true;
}
template <class T, class List>
Json WriteElements(const List& v) {
  Json a = Json::array();
  for (auto& e : v) a.push_back(FieldTraits<T>::Write(e));
  return a;
}
}  // namespace detail

template <class T>
struct FieldTraits<std::vector<T>> {
  static bool Read(const SceneValue& j, std::vector<T>& v, ReadContext& ctx, std::string& err) {
    if (!j.is_array()) return err = "expected a list", false;
    v.clear();
    v.resize(j.size());  // sized first: deferred reference fix-ups keep pointers into the elements
    return detail::ReadElements<T>(j, v.begin(), ctx, err);
  }
  // Lists of values that hold references (bindings) are fixed up element by element after a copy.
  static void Remap(std::vector<T>& v, const RemapFn& map) requires requires(T& e, const RemapFn& m) {
    FieldTraits<T>::Remap(e, m);
  }
  {
    for (auto& e : v) FieldTraits<T>::Remap(e, map);
  }
  static void Pictures(const std::vector<T>& v, AssetVisitor& out) requires requires(const T& e, AssetVisitor& o) {
    FieldTraits<T>::Pictures(e, o);
  }
  {
    for (const auto& e : v) FieldTraits<T>::Pictures(e, out);
  }
  static Json Write(const std::vector<T>& v) { return detail::WriteElements<T>(v); }
};

// std::vector<bool> packs its bits, so its elements cannot be read through bool&.
template <>
struct FieldTraits<std::vector<bool>> {
  static bool Read(const SceneValue& j, std::vector<bool>& v, ReadContext& ctx, std::string& err) {
    if (!j.is_array()) return err = "expected a list", false;
    std::vector<bool> out(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      bool b = false;
      if (!FieldTraits<bool>::Read(j[i], b, ctx, err)) return err = "[" + std::to_string(i) + "] " + err, false;
      out[i] = b;
    }
    v = std::move(out);
    return true;
  }
  static Json Write(const std::vector<bool>& v) {
    Json a = Json::array();
    for (bool b : v) a.push_back(b);
    return a;
  }
};

template <class T, size_t N>
struct FieldTraits<std::array<T, N>> {
  static bool Read(const SceneValue& j, std::array<T, N>& v, ReadContext& ctx, std::string& err) {
    if (!j.is_array() || j.size() > N) return err = "expected a list of at most " + std::to_string(N), false;
    return detail::ReadElements<T>(j, v.begin(), ctx, err);
  }
  static Json Write(const std::array<T, N>& v) { return detail::WriteElements<T>(v); }
};

// Does T have a FieldTraits::Read (some members are only readable)?
template <class T, class = void>
struct HasRead : std::false_type {};
template <class T>
struct HasRead<T,
               std::void_t<decltype(FieldTraits<T>::Read(std::declval<const SceneValue&>(), std::declval<T&>(),
                                                         std::declval<ReadContext&>(), std::declval<std::string&>()))>>
    : std::true_type {};

template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {};
template <class T>
struct IsHandle<std::vector<Handle<T>>> : std::true_type {};
template <class T>
struct IsHandleVector : std::false_type {};
template <class T>
struct IsHandleVector<std::vector<Handle<T>>> : std::true_type {};

// Value types that hold object references inside (a Binding's target) give their FieldTraits a
// static Remap(T&, const RemapFn&), so a copied tree's references point into the copy.
template <class T, class = void>
struct HasRemap : std::false_type {};
template <class T>
struct HasRemap<T, std::void_t<decltype(FieldTraits<T>::Remap(std::declval<T&>(), std::declval<const RemapFn&>()))>>
    : std::true_type {};

// Whether FieldTraits<T> names the pictures and templates a value holds (Pictures(const T&, AssetVisitor&)).
template <class T, class = void>
struct HasPictures : std::false_type {};
template <class T>
struct HasPictures<
    T, std::void_t<decltype(FieldTraits<T>::Pictures(std::declval<const T&>(), std::declval<AssetVisitor&>()))>>
    : std::true_type {};

template <class A>
ArgKind ArgKindOf() {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
  else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) return ArgKind::Int;
  else if constexpr (std::is_floating_point_v<D>) return ArgKind::Float;
  else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) return ArgKind::String;
  else if constexpr (std::is_same_v<D, GameObject*>) return ArgKind::Object;
  else static_assert(sizeof(D) == 0, "operations take no argument or one int, float, string, bool or object");
}

template <class A>
std::remove_cvref_t<A> ArgAs(const ArgValue& v) {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, bool>) return v.b;
  else if constexpr (std::is_integral_v<D>) return static_cast<D>(v.i);
  else if constexpr (std::is_enum_v<D>) return static_cast<D>(v.i);
  else if constexpr (std::is_floating_point_v<D>) return static_cast<D>(v.f);
  else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) return D(v.s);
  else return v.obj;
}

template <class T>
class ClassBuilder {
 public:
  using Class = T;
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  // A field scene files may set; readable by tools. `member` may belong to a base class of T.
  template <class F, class C>
  ClassBuilder& field(std::string name, F C::*member) {
    static_assert(HasRead<F>::value, "a settable field needs FieldTraits<F>::Read; use member() for read-only state");
    return add(std::move(name), member, true);
  }
  // Run-time state: readable by tools, not settable from files.
  template <class F, class C>
  ClassBuilder& member(std::string name, F C::*member) {
    return add(std::move(name), member, false);
  }
  // A member read through a function (computed state).
  template <class G>
  ClassBuilder& getter(std::string name, G fn) {
    checkField(name);
    FieldInfo f;
    f.name = std::move(name);
    f.write = [fn](const Component& c) { return Json(fn(static_cast<const T&>(c))); };
    info_.fields.push_back(std::move(f));
    return *this;
  }
  // A settable field with its own reader (nested data such as animator states).
  ClassBuilder& custom(std::string name, std::function<bool(T&, const SceneValue&, ReadContext&, std::string&)> read,
                       std::function<Json(const T&)> write) {
    checkField(name);
    FieldInfo f;
    f.name = std::move(name);
    f.settable = true;
    f.read.fn = [read](Component& c, const SceneValue& j, ReadContext& ctx, std::string& err) {
      return read(static_cast<T&>(c), j, ctx, err);
    };
    if (write) f.write = [write](const Component& c) { return write(static_cast<const T&>(c)); };
    info_.fields.push_back(std::move(f));
    return *this;
  }
  // A class-wide field, read as "Class.field". Its value now is its start value: the runtime reset
  // (Runtime::Reset, which a fresh start, the harness and the tests use) puts it back.
  template <class F>
  ClassBuilder& staticField(std::string name, F* ptr) {
    if (info_.statics.count(name)) throw RegistryError(info_.name + "." + name + " is registered twice");
    state(ptr);
    info_.statics[std::move(name)] = [ptr]() -> Json {
      if constexpr (std::is_pointer_v<F>) {
        using P = std::remove_cv_t<std::remove_pointer_t<F>>;
        if constexpr (std::is_base_of_v<Component, P>) return *ptr ? PathJson((*ptr)->gameObject()) : Json();
        else if constexpr (std::is_same_v<P, GameObject>) return PathJson(*ptr);
        else return *ptr != nullptr;
      } else {
        return FieldTraits<F>::Write(*ptr);
      }
    };
    return *this;
  }
  // Class-wide state that tools do not read (hooks, caches): only reset with the runtime, to the value
  // it has now.
  template <class F>
  ClassBuilder& state(F* ptr) {
    static_assert(std::is_copy_assignable_v<F>, "class-wide state is reset by copying its start value back");
    info_.resets.push_back([ptr, start = *ptr] { *ptr = start; });
    return *this;
  }
  // Bindable operations: no argument or one (int, float, string, bool or object); the method may be
  // const and may belong to a base class of T. A returned value is ignored.
  template <class R, class C>
  ClassBuilder& op(std::string name, R (C::*fn)()) {
    return addOp0<C>(std::move(name), fn);
  }
  template <class R, class C>
  ClassBuilder& op(std::string name, R (C::*fn)() const) {
    return addOp0<C>(std::move(name), fn);
  }
  template <class R, class C, class A>
  ClassBuilder& op(std::string name, R (C::*fn)(A)) {
    return addOp1<C, A>(std::move(name), fn);
  }
  template <class R, class C, class A>
  ClassBuilder& op(std::string name, R (C::*fn)(A) const) {
    return addOp1<C, A>(std::move(name), fn);
  }

 private:
  void checkField(const std::string& name) const {
    if (info_.FindField(name)) throw RegistryError(info_.name + "." + name + " is registered twice");
  }
  void checkOp(const std::string& name) const {
    if (info_.FindOp(name)) throw RegistryError("operation " + info_.name + "." + name + " is registered twice");
  }
  template <class C, class Fn>
  ClassBuilder& addOp0(std::string name, Fn fn) {
    checkOp(name);
    static_assert(std::is_base_of_v<C, T>, "the operation must belong to the class or one of its bases");
    info_.ops.push_back(
        {std::move(name), ArgKind::None, [fn](Component& c, const ArgValue&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  template <class C, class A, class Fn>
  ClassBuilder& addOp1(std::string name, Fn fn) {
    checkOp(name);
    static_assert(std::is_base_of_v<C, T>, "the operation must belong to the class or one of its bases");
    info_.ops.push_back({std::move(name), ArgKindOf<A>(),
                         [fn](Component& c, const ArgValue& v) { (static_cast<T&>(c).*fn)(ArgAs<A>(v)); }});
    return *this;
  }
  template <class F, class C>
  ClassBuilder& add(std::string name, F C::*member, bool settable) {
    checkField(name);
    static_assert(std::is_base_of_v<C, T>, "the field must belong to the class or one of its bases");
    static_assert(!std::is_function_v<F>, "field/member take data members; bind methods with op()");
    FieldInfo f;
    f.name = std::move(name);
    f.settable = settable;
    if constexpr (HasRead<F>::value) {
      f.read.fn = [member](Component& c, const SceneValue& j, ReadContext& ctx, std::string& err) {
        return FieldTraits<F>::Read(j, static_cast<T&>(c).*member, ctx, err);
      };
    }
    f.write = [member](const Component& c) { return FieldTraits<F>::Write(static_cast<const T&>(c).*member); };
    info_.fields.push_back(std::move(f));
    if constexpr (HasPictures<F>::value)
      info_.assets.push_back([member](const Component& c, AssetVisitor& v) {
        FieldTraits<F>::Pictures(static_cast<const T&>(c).*member, v);
      });
    if constexpr (IsHandle<F>::value) {
      info_.remaps.push_back([member](Component& c, const std::function<Object*(Object*)>& map) {
        auto& v = static_cast<T&>(c).*member;
        if constexpr (IsHandleVector<F>::value) {
          for (auto& h : v) Remap(h, map);
        } else {
          Remap(v, map);
        }
      });
    } else if constexpr (HasRemap<F>::value) {
      info_.remaps.push_back(
          [member](Component& c, const RemapFn& map) { FieldTraits<F>::Remap(static_cast<T&>(c).*member, map); });
    }
    return *this;
  }
  template <class H>
  static void Remap(H& h, const std::function<Object*(Object*)>& map) {
    if (auto* o = h.get()) h = static_cast<decltype(h.get())>(map(o));
  }
  ClassInfo& info_;
};

template <class T>
ClassBuilder<T> Registry::Add() {
  ClassInfo& info = NewClass(T::kClassName);
  if constexpr (std::is_default_constructible_v<T>) info.create = [] { return std::make_unique<T>(); };
  if constexpr (std::is_copy_constructible_v<T>)
    info.clone = [](const Component& c) { return std::make_unique<T>(static_cast<const T&>(c)); };
  return ClassBuilder<T>(info);
}

template <class T>
ClassBuilder<T> Registry::AddPlain(std::string_view name) {
  return ClassBuilder<T>(NewClass(name));
}

template <class... T>
void Registry::Describe() {
  (
      [this] {
        ClassBuilder<T> b = Add<T>();
        T::Describe(b);
      }(),
      ...);
}

template <class T>
void Registry::DescribePlain(std::string_view name) {
  ClassBuilder<T> b = AddPlain<T>(name);
  T::Describe(b);
}

template <class T>
ClassBuilder<T> Registry::Extend(std::string_view className) {
  auto it = classes_.find(className);
  if (it == classes_.end())
    throw RegistryError("class " + std::string(className) + " is extended but was never registered");
  return ClassBuilder<T>(it->second);
}

}  // namespace velmo

// Each name once, from the member: c.VELMO_FIELD(speed).VELMO_OP(Open)
#define VELMO_FIELD(m) field(#m, &Self::m)
#define VELMO_MEMBER(m) member(#m, &Self::m)
#define VELMO_STATIC(m) staticField(#m, &Self::m)
#define VELMO_STATE(m) state(&Self::m)
#define VELMO_OP(m) op(#m, &Self::m)
