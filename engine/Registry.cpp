/*
 * Converts scene values into typed fields and serves the by-name lookup of classes, members and
 * operations. The FieldTraits readers check a value's shape and either fill the field or return
 * false with a reason in err; those for assets also consult the ReadContext. Static, Member and
 * Call find the class first, then run the function registered under the second name. ParseArg
 * builds from text the ArgValue that Call takes. The registry takes no lock, so registration must
 * be over before other threads look anything up.
 */
#include "engine/Describe.h"

#include <charconv>
#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace velmo {

namespace {
// `out` must have room for maxN floats. Slots beyond the list's end are left alone, so the
// caller's initial values act as defaults: [1, 2] read as a Vec3 gives z = 0. A bad entry can
// leave earlier slots written; the callers pass a local array, so their field is unchanged on
// failure.
bool ReadFloats(const SceneValue& j, float* out, size_t minN, size_t maxN, std::string& err) {
  if (!j.is_array() || j.size() < minN || j.size() > maxN) {
    err =
        "expected a list of " + std::to_string(minN) + (minN == maxN ? "" : " to " + std::to_string(maxN)) + " numbers";
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    // The comma expression sets err, then returns false; the readers below use the same form.
    if (!j[i].is_number()) return err = "expected numbers", false;
    out[i] = j[i].get<float>();
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool FieldTraits<Vec2>::Read(const SceneValue& j, Vec2& v, ReadContext&, std::string& err) {
  float f[2] = {0, 0};
  if (!ReadFloats(j, f, 2, 2, err)) return false;
  v = {f[0], f[1]};
  return true;
}

bool FieldTraits<Vec3>::Read(const SceneValue& j, Vec3& v, ReadContext&, std::string& err) {
  float f[3] = {0, 0, 0};
  if (!ReadFloats(j, f, 2, 3, err)) return false;
  v = {f[0], f[1], f[2]};
  return true;
}

bool FieldTraits<Color>::Read(const SceneValue& j, Color& v, ReadContext&, std::string& err) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s.size() != 7 && s.size() != 9) return err = "expected #rrggbb or #rrggbbaa", false;
    if (s[0] != '#') return err = "expected #rrggbb or #rrggbbaa", false;
    float c[4] = {1, 1, 1, 1};
    // i steps over the digit pairs after '#', k over the channels. "#ff8000" gives 1, 128/255
    // (about 0.502) and 0, and alpha keeps its initial 1 because there is no fourth pair.
    for (size_t i = 1, k = 0; i + 1 < s.size(); i += 2, ++k) {
      int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
      if (hi < 0 || lo < 0) return err = "bad hex digit in colour", false;
      c[k] = (hi * 16 + lo) / 255.0f;
    }
    v = {c[0], c[1], c[2], c[3]};
    return true;
  }
  // List channels are stored as given, not divided by 255 as hex pairs are; with three numbers
  // alpha stays 1.
  float f[4] = {1, 1, 1, 1};
  if (!ReadFloats(j, f, 3, 4, err)) return false;
  v = {f[0], f[1], f[2], f[3]};
  return true;
}

bool FieldTraits<SpriteRef>::Read(const SceneValue& j, SpriteRef& v, ReadContext& ctx, std::string& err) {
  if (j.is_null()) return v = {}, true;
  if (!j.is_string()) return err = "expected a picture name", false;
  std::string name = j.get<std::string>();
  // Not a reason to refuse the file: one missing picture would otherwise stop a whole scene.
  if (!name.empty() && !ctx.PictureExists(name)) ctx.MissingPicture(name);
  v.name = std::move(name);
  return true;
}

void ReadContext::MissingPicture(const std::string& name) { Resources::ReportMissingPicture(name, ""); }

bool FieldTraits<AudioClipRef>::Read(const SceneValue& j, AudioClipRef& v, ReadContext& ctx, std::string& err) {
  if (j.is_null()) return v = {}, true;
  if (!j.is_string()) return err = "expected a sound name", false;
  std::string name = j.get<std::string>();
  double len = 0;
  // Unlike a missing picture, a missing sound refuses the value, and v keeps its old contents. An
  // empty name skips the lookup and leaves the length at 0.
  if (!name.empty() && !ctx.SoundExists(name, &len)) return err = "no sound named '" + name + "'", false;
  v.name = std::move(name);
  v.length = len;
  return true;
}

bool FieldTraits<TemplateRef>::Read(const SceneValue& j, TemplateRef& v, ReadContext& ctx, std::string& err) {
  if (j.is_null()) return v = {}, true;
  if (!j.is_string()) return err = "expected a template path", false;
  v.path = j.get<std::string>();
  if (v.path.empty()) return v.proto = nullptr, true;
  // err goes along so that the loader can give the reason; a null prototype for a non-empty path
  // counts as failure.
  v.proto = ctx.LoadTemplate(v.path, err);
  return v.proto != nullptr;
}

bool FieldReader::operator()(Component& c, const Json& j, ReadContext& ctx, std::string& err) const {
  // The temporary SceneDoc lives until fn returns, so a reader must not keep a reference into it.
  return fn(c, SceneDoc::From(j).root(), ctx, err);
}

Json PathJson(const GameObject* go) { return go ? Json(go->Path()) : Json(); }

std::string ArgValue::Text() const {
  switch (kind) {
    case ArgKind::None: return {};
    case ArgKind::Int: return std::to_string(i);
    case ArgKind::Float: {
      char buf[32];
      // to_chars writes the shortest text that reads back as the same float, whatever the locale.
      // It adds no terminator, so the string ends at r.ptr.
      auto r = std::to_chars(buf, buf + sizeof buf, f);
      return std::string(buf, r.ptr);
    }
    case ArgKind::String: return "\"" + s + "\"";
    case ArgKind::Bool: return b ? "true" : "false";
    case ArgKind::Object: return obj ? obj->Path() : "null";
  }
  return {};
}

const FieldInfo* ClassInfo::FindField(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* ClassInfo::FindOp(std::string_view n) const {
  for (auto& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

Registry& Registry::Get() {
  static Registry r;
  return r;
}

ClassInfo& Registry::NewClass(std::string_view name) {
  auto [it, fresh] = classes_.try_emplace(std::string(name));
  // try_emplace leaves an existing entry as it was, so the first registration is intact when this
  // throws.
  if (!fresh) throw RegistryError("class " + std::string(name) + " is registered twice");
  it->second.name = std::string(name);
  // The key views it->first, not `name`, whose characters belong to the caller and may be gone
  // after this call.
  byName_.emplace(std::string_view(it->first), &it->second);
  return it->second;
}

void Registry::AddModule(std::string_view name, void (*registerClasses)(Registry&)) {
  if (HasModule(name)) return;
  // Recorded before the callback runs, so a module that asks for itself again, directly or through
  // another module, returns at once instead of recursing.
  modules_.emplace_back(name);
  registerClasses(*this);
}

bool Registry::HasModule(std::string_view name) const {
  for (auto& m : modules_)
    if (m == name) return true;
  return false;
}

void Registry::ResetClassWide() {
  for (auto& [_, c] : classes_)
    for (auto& reset : c.resets) reset();
}

const ClassInfo* Registry::Find(std::string_view className) const {
  auto it = byName_.find(className);
  return it == byName_.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> Registry::All() const {
  std::vector<const ClassInfo*> out;
  // Classes come out in name order, since classes_ is sorted; the pointers stay good as more
  // classes are added.
  for (auto& [_, c] : classes_) out.push_back(&c);
  return out;
}

std::optional<Json> Registry::Static(std::string_view classDotField) const {
  // Splits at the first dot, so "A.b.c" means field "b.c" of class "A".
  auto dot = classDotField.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const ClassInfo* c = Find(classDotField.substr(0, dot));
  if (!c) return std::nullopt;
  auto it = c->statics.find(classDotField.substr(dot + 1));
  if (it == c->statics.end()) return std::nullopt;
  return it->second();
}

std::optional<Json> Registry::Member(const Component& comp, std::string_view member) const {
  const ClassInfo* c = Find(comp.ClassName());
  if (!c) return std::nullopt;
  const FieldInfo* f = c->FindField(member);
  // A field without a write function can't be read back and gives nullopt, just like an unknown
  // name.
  if (!f || !f->write) return std::nullopt;
  return f->write(comp);
}

bool Registry::Call(Component& comp, std::string_view method, const ArgValue& arg, std::string& err) const {
  const ClassInfo* c = Find(comp.ClassName());
  if (!c) return err = "class " + std::string(comp.ClassName()) + " is not registered", false;
  const OpInfo* op = c->FindOp(method);
  if (!op) return err = c->name + " has no operation " + std::string(method), false;
  ArgValue v = arg;
  // An int 3 reaches a float operation as 3.0; a float 3.0 reaches an int operation as 3, while
  // 2.5 is refused. NaN fails the range comparison, so it is refused too. An operation without an
  // argument drops whatever it was given.
  if (op->arg != arg.kind) {
    // Numbers convert between int and float as an inspector would; nothing else converts.
    if (op->arg == ArgKind::Float && arg.kind == ArgKind::Int) v.f = static_cast<float>(arg.i), v.kind = ArgKind::Float;
    else if (op->arg == ArgKind::Int && arg.kind == ArgKind::Float && std::fabs(arg.f) < 2147483648.0f &&
             std::trunc(arg.f) == arg.f)  // whole and inside int's range (the cast is undefined beyond it)
      v.i = static_cast<int>(arg.f), v.kind = ArgKind::Int;
    else if (op->arg == ArgKind::None) v = {};
    else return err = c->name + "." + op->name + " takes a different argument", false;
  }
  // Here v.kind equals op->arg, so the operation can read the matching member without checking the
  // kind.
  op->call(comp, v);
  return true;
}

std::optional<ArgValue> ParseArg(ArgKind kind, std::string_view text, std::string& err) {
  ArgValue v;
  v.kind = kind;
  std::string t(text);
  switch (kind) {
    case ArgKind::None: return v;
    case ArgKind::Int: {
      auto r = std::from_chars(t.data(), t.data() + t.size(), v.i);
      // The whole text must be used up: "12a" stops at the 'a' and fails. Empty text and numbers
      // beyond int's range fail through r.ec.
      if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return err = "expected an integer: " + t, std::nullopt;
      return v;
    }
    case ArgKind::Float: {
      // from_chars, not strtof: the decimal point must not depend on the process locale.
      const char* first = t.data();
      // from_chars refuses a leading plus, so "+0.5" is read from the 0. A lone "+" is not skipped
      // and fails in the parse.
      if (t.size() > 1 && *first == '+') ++first;
      auto r = std::from_chars(first, t.data() + t.size(), v.f);
      // from_chars accepts "inf" and "nan"; isfinite turns them away.
      if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v.f))
        return err = "expected a number: " + t, std::nullopt;
      return v;
    }
    case ArgKind::Bool:
      if (t == "true" || t == "True" || t == "1") return v.b = true, v;
      if (t == "false" || t == "False" || t == "0") return v.b = false, v;
      return err = "expected true or false: " + t, std::nullopt;
    case ArgKind::String: v.s = t; return v;
    case ArgKind::Object: return v;  // the caller resolves the path
  }
  return std::nullopt;
}

}  // namespace velmo
