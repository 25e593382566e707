// The registry of component classes: factories, scene-settable fields, read-only members, class-wide
// fields and bindable operations, all by name.
// - Scene files create components and set fields through it; buttons, sliders and animation events
//   call operations through it; the driver and tests read `Class.field` and members through it.
// - Each class describes itself once, in its own .cpp: `void Foo::Describe(ClassBuilder<Foo>& c)`
//   (declared by VELMO_CLASS) lists its fields, members, class-wide fields and operations; one module
//   file per folder lists its classes (`r.Describe<Foo, Bar>()`). The builder, the value conversions
//   (FieldTraits) and JSON live in engine/Describe.h, which only describe functions and loaders include.
// - Misuse stops start-up: a class, field or operation registered twice, or an extension of a class
//   that was never registered, throws RegistryError naming it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/GameObject.h"
#include "engine/Refs.h"
#include "engine/SceneValue.h"

namespace velmo {

using Json = nlohmann::json;

// A registration mistake (a name registered twice, an unknown class extended): a programmer error that
// stops start-up with a message naming the class and field.
class RegistryError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// What reading a field from a file may need: deferred path resolution and error reporting.
class ReadContext {
 public:
  virtual ~ReadContext() = default;
  // Queue `fn` to run once the whole tree is built; it receives the object at `path` (null if absent).
  virtual void ResolveLater(std::string path, std::function<bool(GameObject*, std::string& err)> fn) = 0;
  virtual const GameObject* LoadTemplate(const std::string& path, std::string& err) = 0;
  virtual bool PictureExists(const std::string& name) = 0;
  // A picture field names a picture that does not exist: the field keeps the name and the painter
  // draws a plain rectangle, so this only reports it (once per picture, Resources::ReportMissingPicture).
  virtual void MissingPicture(const std::string& name);
  virtual bool SoundExists(const std::string& name, double* length) = 0;
  // The element of a list field being read, so a deferred error can name "field[2]" (the loader keeps
  // a stack; other readers may ignore it).
  virtual void PushIndex(size_t /*index*/) {}
  virtual void PopIndex() {}
};

// Maps an object of a copied tree to its copy (objects outside the copy map to themselves).
using RemapFn = std::function<Object*(Object*)>;

// Maps a value type from a file's values and to JSON. Read returns false with `err` set when the value does not fit.
// The specialisations for the built-in types are in engine/Describe.h.
template <class T, class Enable = void>
struct FieldTraits;

// Argument of a bound operation.
enum class ArgKind { None, Int, Float, String, Bool, Object };
struct ArgValue {
  ArgKind kind = ArgKind::None;
  int i = 0;
  float f = 0;
  bool b = false;
  std::string s;
  GameObject* obj = nullptr;
  std::string Text() const;  // as a binding lists it: 3, 0.5, "abc", true, Path
};

// Reads a field from a value of a file; a JSON value (tools, tests) goes through the same reader.
struct FieldReader {
  std::function<bool(Component&, const SceneValue&, ReadContext&, std::string&)> fn;
  explicit operator bool() const { return static_cast<bool>(fn); }
  bool operator()(Component& c, const SceneValue& v, ReadContext& ctx, std::string& err) const {
    return fn(c, v, ctx, err);
  }
  bool operator()(Component& c, const Json& j, ReadContext& ctx, std::string& err) const;
};

struct FieldInfo {
  std::string name;
  bool settable = false;  // scene files may set it
  FieldReader read;
  std::function<Json(const Component&)> write;
};

// Told the pictures and templates a component's fields name (what a scene can come to show).
class AssetVisitor {
 public:
  virtual ~AssetVisitor() = default;
  virtual void Picture(const std::string& name) = 0;
  virtual void Template(const GameObject& proto) = 0;
};

struct OpInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const ArgValue&)> call;
};

struct ClassInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::function<std::unique_ptr<Component>(const Component&)> clone;
  std::vector<FieldInfo> fields;  // in registration order
  std::vector<OpInfo> ops;
  std::map<std::string, std::function<Json()>, std::less<>> statics;  // class-wide fields
  // Remaps object references after a tree copy (old object -> copy); set when a field holds handles.
  std::vector<std::function<void(Component&, const std::function<Object*(Object*)>&)>> remaps;
  // Hand the pictures and templates of its picture and template fields to a visitor.
  std::vector<std::function<void(const Component&, AssetVisitor&)>> assets;
  // Put the class-wide state back to its start values (Registry::ResetClassWide).
  std::vector<std::function<void()>> resets;

  const FieldInfo* FindField(std::string_view n) const;
  const OpInfo* FindOp(std::string_view n) const;
};

template <class T>
class ClassBuilder;

class Registry {
 public:
  static Registry& Get();

  // Registers T (its factory and copy) and returns the builder for its fields and operations; a class
  // registered twice throws RegistryError. Defined in engine/Describe.h.
  template <class T>
  ClassBuilder<T> Add();
  // Registers T and runs its describe function (T::Describe(ClassBuilder<T>&), declared by VELMO_CLASS).
  template <class... T>
  void Describe();
  // Registers a class that has class-wide fields only and no component (a plain store or service):
  // `name` is how tools read its fields ("Name.field").
  template <class T>
  ClassBuilder<T> AddPlain(std::string_view name);
  // AddPlain, then T::Describe(ClassBuilder<T>&) (a plain class declares its own).
  template <class T>
  void DescribePlain(std::string_view name);
  // Extends a class registered earlier (a subclass adding its base's fields, say); throws RegistryError
  // when `className` was never registered.
  template <class T>
  ClassBuilder<T> Extend(std::string_view className);

  // Runs `registerClasses` the first time module `name` is asked for; later calls do nothing, so every
  // entry point (start-up, the harness, a test) can ask for the modules it needs.
  void AddModule(std::string_view name, void (*registerClasses)(Registry&));
  bool HasModule(std::string_view name) const;
  // Every registered class-wide field and state back to its start value (Runtime::Reset calls it; a
  // scene load never does: class-wide state outlives scenes).
  void ResetClassWide();

  const ClassInfo* Find(std::string_view className) const;
  std::vector<const ClassInfo*> All() const;
  // "Class.field" of a class-wide field; nullopt if not registered.
  std::optional<Json> Static(std::string_view classDotField) const;
  // Reads a registered member of a live component; nullopt if not registered.
  std::optional<Json> Member(const Component& c, std::string_view member) const;
  // Calls op `method` ("Method") on component `c` with `arg`; false + err if missing or the argument
  // does not fit the operation's kind.
  bool Call(Component& c, std::string_view method, const ArgValue& arg, std::string& err) const;

 private:
  ClassInfo& NewClass(std::string_view name);

  std::map<std::string, ClassInfo, std::less<>> classes_;
  // The same classes by name for Find, which a scene load asks for every component and binding;
  // the keys view the names held in classes_ (map nodes never move).
  std::unordered_map<std::string_view, const ClassInfo*> byName_;
  std::vector<std::string> modules_;
};

// Parses a driver/test argument text into the kind an operation takes ("3", "0.5", "true", a path).
std::optional<ArgValue> ParseArg(ArgKind kind, std::string_view text, std::string& err);

}  // namespace velmo
