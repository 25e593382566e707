#include "engine/SceneLoader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/AssetMounts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "engine/Describe.h"
#include "engine/Resources.h"
#include "engine/SceneExpr.h"

namespace velmo {

namespace fs = std::filesystem;

namespace {

using Roots = std::vector<std::unique_ptr<GameObject>>;

constexpr long long kMaxRepeat = 10000;
constexpr size_t kMaxObjects = 100000;  // per file: nested repeats multiply, and a typo must not eat memory
// Entries tried per file, built or not: a repeat of wrong entries inside a repeat makes no object but
// would still take count x count tries. A file that loads tries no more entries than it makes objects.
constexpr size_t kMaxEntries = kMaxObjects;
constexpr size_t kMaxErrors = 1000;  // problems listed per file; past that the file is not read further
constexpr int kMaxDepth = 128;       // hierarchy levels and JSON nesting the loader walks recursively
constexpr int kMaxJsonDepth = 256;   // nesting of a whole file

// ---------------------------------------------------------------- repeats

using expr::Env;
using expr::FormatNum;
using expr::Num;
using Value = SceneValue;

bool Subst(const Value& in, const Env& env, SceneArena& arena, Value& out, std::string& err) {
  return expr::SubstValue(in, env, kMaxDepth, arena, out, err);
}

bool IsIdentifier(std::string_view s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

bool ReadRepeat(const Value& rule, std::string& var, Num& from, long long& count, std::string& err) {
  if (!rule.is_object()) return err = "expected {\"var\": \"i\", \"from\": 1, \"count\": 60}", false;
  for (const auto& [k, _] : rule.members())
    if (k != "var" && k != "from" && k != "count") return err = "unknown repeat key '" + std::string(k) + "'", false;
  auto v = rule.find("var");
  if (v == rule.end() || !v->is_string() || !IsIdentifier(v->str()))
    return err = "\"var\" must be a variable name such as \"i\"", false;
  var = std::string(v->str());
  from = {};
  if (auto f = rule.find("from"); f != rule.end()) {
    if (f->is_number_integer()) from.i = f->get<long long>();
    else if (f->is_number_float() && std::isfinite(f->get<double>())) from = {false, 0, f->get<double>()};
    else return err = "\"from\" must be a number", false;
    if (from.isInt && (from.i > LLONG_MAX / 2 || from.i < LLONG_MIN / 2)) return err = "\"from\" is too large", false;
  }
  auto c = rule.find("count");
  if (c == rule.end() || !c->is_number_integer()) return err = "\"count\" must be a whole number", false;
  count = c->is_number_unsigned() && c->get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX)
              ? LLONG_MAX
              : c->get<long long>();
  if (count < 0) return err = "\"count\" must not be negative", false;
  if (count > kMaxRepeat) return err = "repeat count " + std::to_string(count) + " is over 10000", false;
  return true;
}

// ---------------------------------------------------------------- small readers

// Inside a repeat "{i}" becomes a number; where a text is wanted (a label, a name) its text stands in.
std::string NumberText(const Value& j) {
  if (j.is_number_unsigned()) return std::to_string(j.get<unsigned long long>());
  if (j.is_number_integer()) return std::to_string(j.get<long long>());
  return FormatNum({false, 0, j.get<double>()});
}

// `j` with every number turned into its text, into `out`; false (and `out` unset) when it holds none.
bool NumbersToText(const Value& j, SceneArena& arena, Value& out) {
  if (j.is_number()) return out = Value::Text(arena, NumberText(j)), true;
  bool changed = false;
  if (j.is_array()) {
    std::vector<Value> items(j.items().begin(), j.items().end());
    for (auto& e : items) changed = NumbersToText(e, arena, e) || changed;
    if (changed) out = Value::Array(arena, items);
  } else if (j.is_object()) {
    std::vector<SceneMember> members(j.members().begin(), j.members().end());
    for (auto& m : members) changed = NumbersToText(m.value, arena, m.value) || changed;
    if (changed) out = Value::Object(arena, members);
  }
  return changed;
}

bool TextOf(const Value& j, bool lenient, std::string& out) {
  if (j.is_string()) return out.assign(j.str()), true;
  if (!lenient || !j.is_number()) return false;
  out = NumberText(j);
  return true;
}

bool ReadFloats(const Value& j, size_t minN, size_t maxN, float* out, std::string& err) {
  if (!j.is_array() || j.size() < minN || j.size() > maxN) {
    err =
        "expected a list of " + std::to_string(minN) + (minN == maxN ? "" : " or " + std::to_string(maxN)) + " numbers";
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return err = "expected numbers", false;
    out[i] = j[i].get<float>();
    if (!std::isfinite(out[i])) return err = "number out of range", false;
  }
  return true;
}

bool CheckName(const Value& j, bool lenient, std::string& n, std::string& err) {
  if (!TextOf(j, lenient, n)) return err = "expected a text", false;
  if (n.empty()) return err = "a name must not be empty", false;
  if (n.find('/') != std::string::npos) return err = "a name must not contain '/' ('" + n + "')", false;
  return true;
}

size_t CountTree(const GameObject& g) {
  size_t n = 1;
  for (auto& c : g.children()) n += CountTree(*c);
  return n;
}

// "[0] [2] expected a number" -> idx "[0][2]", err "expected a number": list positions go in the field.
void SplitIndex(std::string& err, std::string& idx) {
  while (err.size() > 2 && err[0] == '[') {
    const size_t close = err.find("] ");
    if (close == std::string::npos || close < 2) break;
    const std::string inner = err.substr(1, close - 1);
    if (!std::all_of(inner.begin(), inner.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
      break;
    idx += err.substr(0, close + 1);
    err.erase(0, close + 2);
  }
}

// The keys an object entry may have; the first eight are the object's own (an override's too).
enum Key {
  kName,
  kTag,
  kLayer,
  kActive,
  kPosition,
  kRotation,
  kScale,
  kRect,
  kComponents,
  kChildren,
  kTemplate,
  kOverrides,
  kRepeat,
  kKeyCount,
  kUnknown = kKeyCount
};
constexpr int kObjectKeyCount = kRect + 1;

Key Classify(std::string_view k) {
  static constexpr std::string_view names[kKeyCount] = {"name",     "tag",       "layer", "active",     "position",
                                                        "rotation", "scale",     "rect",  "components", "children",
                                                        "template", "overrides", "repeat"};
  if (k.size() < 3 || k.size() > 10) return kUnknown;  // the shortest and longest names
  for (int i = 0; i < kKeyCount; ++i)
    if (names[i] == k) return static_cast<Key>(i);
  return kUnknown;
}

// Per member of an entry: its key, and whether a repeat's variables could change its value. The
// same for every copy of a repeated entry, so worked out once for all of them.
struct EntryPlan {
  std::vector<Key> keys;
  std::vector<bool> needsSubst;
  void Make(const SceneValue& raw, bool inRepeat, int maxDepth) {
    keys.clear();
    needsSubst.clear();
    for (const auto& [key, value] : raw.members()) {
      keys.push_back(Classify(key));
      needsSubst.push_back(inRepeat && key != "children" && key != "repeat" && expr::NeedsSubst(value, maxDepth));
    }
  }
};

// The values of one entry (or override) by key, found in one pass over it.
struct Keys {
  const Value* v[kKeyCount] = {};
  const Value* operator[](Key k) const { return v[k]; }
};

// A mounted file is named "mount:" + its path under the assets root (SceneFile, TemplateFile).
constexpr std::string_view kMounted = "mount:";

// Only a regular file is read (a folder of that name is no file).
std::optional<std::string> ReadFile(const std::string& path) {
  if (path.starts_with(kMounted)) return AssetMounts::Read(std::string_view(path).substr(kMounted.size()));
  // Plain reads: a stream would allocate and fill a buffer of its own first.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::string text;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (ok) text.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (ok && got < text.size()) {
    const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // shorter than it said: what was there
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  text.resize(got);
  return text;
}

// The deepest nesting of lists and objects outside texts and comments, as far as the text can be
// followed (an unterminated comment ends it): a text nested past the limit is refused for that,
// whatever else is wrong with it.
int NestingDepth(const std::string& t) {
  int depth = 0, level = 0;
  const size_t n = t.size();
  for (size_t i = 0; i < n; ++i) {
    const char c = t[i];
    if (c == '/' && i + 1 < n && t[i + 1] == '/') {
      while (i < n && t[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < n && t[i + 1] == '*') {
      const size_t end = t.find("*/", i + 2);
      if (end == std::string::npos) break;
      i = end + 1;
    } else if (c == '"') {
      size_t j = i + 1;
      while (j < n && t[j] != '"') j += t[j] == '\\' ? 2 : 1;
      i = j;
    } else if (c == '[' || c == '{') {
      depth = std::max(depth, ++level);
    } else if (c == ']' || c == '}') {
      --level;
    }
  }
  return depth;
}

size_t CountOf(const std::string& t, char c) {
  size_t n = 0;
  for (const char* p = t.data(); (p = static_cast<const char*>(std::memchr(p, c, t.data() + t.size() - p))); ++p) ++n;
  return n;
}

// Why the JSON reader refuses a text, read without building a document and without throwing: most
// refused texts are fuzz inputs, and a throw costs more than the read.
class RefusalOnly final : public nlohmann::json_sax<Json> {
 public:
  std::string message;
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    message = e.what();
    return false;
  }
};

// Our reader first; what it does not take, the JSON reader judges, in its words at the author's
// line and column (and what it takes after all, it reads).
bool ParseDoc(std::string text, const std::string& file, SceneDoc& doc, std::vector<LoadError>& errors) {
  if (doc.Parse(std::move(text), kMaxJsonDepth)) return true;
  const std::string& t = doc.text();
  // Copies and texts of values recurse: a file nested absurdly deep is refused before it is read.
  // (Fewer brackets than the limit cannot nest past it: most refused texts need no count.)
  if (CountOf(t, '[') + CountOf(t, '{') > kMaxJsonDepth && NestingDepth(t) > kMaxJsonDepth) {
    errors.push_back({file, "", "", "lists and objects nested more than " + std::to_string(kMaxJsonDepth) + " deep"});
    return false;
  }
  RefusalOnly why;
  if (Json::sax_parse(t, &why, Json::input_format_t::json, true, true)) {
    doc.Assign(Json::parse(t, nullptr, false, true));
    return true;
  }
  // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." -> from "parse error".
  std::string msg = why.message;
  if (msg.rfind("[json.exception.", 0) == 0)
    if (const size_t close = msg.find("] "); close != std::string::npos) msg.erase(0, close + 2);
  errors.push_back({file, "", "", "not valid JSON: " + msg});
  return false;
}

// Templates being built right now, outermost first: one that shows up twice includes itself.
std::vector<std::string>& TemplateStack() {
  static std::vector<std::string> stack;
  return stack;
}

// ---------------------------------------------------------------- one file

// Names an entry in errors before its object exists: "Parent/Name", or "Parent/children[3]" when the
// entry has no usable name. Worked out only when an error is reported.
struct Where {
  const GameObject* parent = nullptr;
  const Value* raw = nullptr;
  size_t index = 0;
  const char* list = "objects";
  std::string Text() const {
    std::string p = parent ? parent->Path() + "/" : std::string();
    if (raw && raw->is_object())
      if (auto n = raw->find("name"); n != raw->end() && n->is_string()) return p.append(n->str());
    return p + list + "[" + std::to_string(index) + "]";
  }
};

// Builds the objects of one file (a scene or a template) and resolves the references written in it:
// paths of a scene start at its roots, paths of a template at the template's root ("" is the root).
// Error texts (object paths, field labels) are made only when there is an error: a clean file of
// thousands of objects pays for none of them.
class FileReader final : public ReadContext {
 public:
  FileReader(std::string file, bool isTemplate, std::vector<LoadError>& errors)
      : file_(std::move(file)), isTemplate_(isTemplate), errors_(errors), errorsBefore_(errors.size()) {}

  bool failed() const { return errors_.size() > errorsBefore_; }

  void Error(std::string path, std::string field, std::string message) {
    if (errors_.size() - errorsBefore_ >= kMaxErrors) {
      if (!errorsCut_)
        errors_.push_back(
            {file_, "", "", "more than " + std::to_string(kMaxErrors) + " problems; the rest are not listed"});
      errorsCut_ = tooMany_ = true;
      return;
    }
    errors_.push_back({file_, std::move(path), std::move(field), std::move(message)});
  }
  void Error(const GameObject& g, std::string field, std::string message) {
    Error(g.Path(), std::move(field), std::move(message));
  }
  void Error(const Where& w, std::string field, std::string message) {
    Error(w.Text(), std::move(field), std::move(message));
  }

  // An entry of "objects" or "children".
  // BuildOne passes over the entry's "repeat": each copy is one object.
  void BuildEntry(const Value& raw, const Env& env, GameObject* parent, Roots& roots, const Where& where, int depth) {
    if (tooMany_) return;
    if (depth > kMaxDepth) return Error(where, "", "objects nested too deeply (over 128 levels)");
    if (!raw.is_object()) return Error(where, "", "expected an object {...}");
    const auto rep = raw.find("repeat");
    if (rep == raw.end()) return BuildOne(raw, env, parent, roots, where, depth);
    const SceneArena::Mark mark = arena_.Here();
    Value rule = *rep;
    std::string err, var;
    Num from;
    long long count = 0;
    if (!env.empty() && !Subst(*rep, env, arena_, rule, err)) return Error(where, "repeat", err);
    if (!ReadRepeat(rule, var, from, count, err)) return Error(where, "repeat", err);
    arena_.Rewind(mark);
    const Value& entry = raw;
    EntryPlan plan;
    plan.Make(entry, true, kMaxDepth);
    Env inner = env;
    inner.push_back({var, from});
    for (long long k = 0; k < count && !tooMany_; ++k) {
      Num v = from;
      if (v.isInt) v.i += k;
      else v.d += static_cast<double>(k);
      inner.back().value = v;
      BuildOne(entry, inner, parent, roots, where, depth, &plan);
    }
  }

  void ResolveAll(const Roots& roots) {
    for (size_t i = 0; i < pending_.size(); ++i) {
      Pending& p = pending_[i];
      std::string err;
      if (p.fn(Lookup(p.path, roots), err)) continue;
      std::string field = p.cls->name + "." + p.field->name;
      for (uint8_t k = 0; k < p.depth; ++k) field += "[" + std::to_string(p.index[k]) + "]";
      Error(*p.obj, std::move(field), (err.empty() ? std::string("cannot be resolved") : err) + " ('" + p.path + "')");
    }
    pending_.clear();
  }

  // --- ReadContext
  void ResolveLater(std::string path, std::function<bool(GameObject*, std::string& err)> fn) override {
    Pending p{std::move(path), std::move(fn), cur_.obj, cur_.cls, cur_.field};
    for (size_t i : index_)
      if (p.depth < p.index.size()) p.index[p.depth++] = static_cast<uint32_t>(i);
    pending_.push_back(std::move(p));
  }
  const GameObject* LoadTemplate(const std::string& path, std::string& err) override {
    const GameObject* proto = Resources::LoadTemplate(path, errors_);
    if (!proto) err = "template '" + path + "' could not be loaded";
    return proto;
  }
  bool PictureExists(const std::string& name) override { return Resources::PictureExists(name); }
  void MissingPicture(const std::string& name) override {
    std::string where = file_;
    if (cur_.obj) where += ": " + cur_.obj->Path();
    if (cur_.cls && cur_.field) where += ": " + cur_.cls->name + "." + cur_.field->name;
    Resources::ReportMissingPicture(name, where);
  }
  bool SoundExists(const std::string& name, double* length) override {
    const auto len = Resources::SoundLength(name);
    if (!len) return false;
    if (length) *length = *len;
    return true;
  }
  void PushIndex(size_t index) override { index_.push_back(index); }
  void PopIndex() override {
    if (!index_.empty()) index_.pop_back();
  }

 private:
  // What is being read now, for references queued by the read.
  struct Current {
    const GameObject* obj = nullptr;
    const ClassInfo* cls = nullptr;
    const FieldInfo* field = nullptr;
  };
  struct Pending {
    std::string path;
    std::function<bool(GameObject*, std::string&)> fn;
    const GameObject* obj = nullptr;  // alive until the build ends; its path is made only for an error
    const ClassInfo* cls = nullptr;
    const FieldInfo* field = nullptr;
    std::array<uint32_t, 4> index{};  // list positions, outermost first
    uint8_t depth = 0;
  };

  GameObject* Lookup(std::string_view path, const Roots& roots) const {
    if (isTemplate_) {
      if (roots.empty()) return nullptr;
      GameObject* root = roots.front().get();
      return path.empty() ? root : root->Find(path);
    }
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto& r : roots)
      if (r->name == first) return rest.empty() ? r.get() : r->Find(rest);
    return nullptr;
  }

  bool CountObjects(size_t n, const Where& where) {
    objects_ += n;
    if (objects_ <= kMaxObjects) return true;
    tooMany_ = true;
    Error(where, "", "more than " + std::to_string(kMaxObjects) + " objects in one file");
    return false;
  }

  void BuildOne(const Value& raw, const Env& env, GameObject* parent, Roots& roots, const Where& where, int depth,
                const EntryPlan* plan = nullptr) {
    if (++entries_ > kMaxEntries) {
      tooMany_ = true;
      return Error(where, "", "more than " + std::to_string(kMaxEntries) + " entries in one file (repeats multiply)");
    }
    // What this entry expands lives until the entry and its children are built.
    struct Rewind {
      SceneArena& a;
      SceneArena::Mark m;
      ~Rewind() { a.Rewind(m); }
    } rewind{arena_, arena_.Here()};
    // Inside a repeat every text of the entry is expanded; children are expanded as they are built,
    // with the same variables, so a nested repeat can use the outer variable.
    // Only values that name a variable are copied to be expanded; the rest are read where they stand.
    const bool lenient = !env.empty();
    EntryPlan own;
    if (!plan) {
      own.Make(raw, lenient, kMaxDepth);
      plan = &own;
    }
    const std::span<const SceneMember> members = raw.members();
    Value expanded[kKeyCount];
    bool isExpanded[kKeyCount] = {};
    if (lenient) {
      for (size_t i = 0; i < members.size(); ++i) {
        if (!plan->needsSubst[i]) continue;
        Value v;
        std::string err;
        if (!Subst(members[i].value, env, arena_, v, err)) return Error(where, std::string(members[i].key), err);
        if (const Key k = plan->keys[i]; k != kUnknown) expanded[k] = v, isExpanded[k] = true;
      }
    }
    Keys keys;
    for (size_t i = 0; i < members.size(); ++i) {
      const Key k = plan->keys[i];
      if ((lenient && k == kChildren) || k == kRepeat) continue;
      if (k == kUnknown) {
        Error(where, "", "unknown key '" + std::string(members[i].key) + "'");
        continue;
      }
      keys.v[k] = isExpanded[k] ? &expanded[k] : &members[i].value;
    }
    const auto kids = raw.find("children");
    if (kids != raw.end()) keys.v[kChildren] = &*kids;

    std::unique_ptr<GameObject> made;
    const Value* tmpl = keys[kTemplate];
    if (tmpl) {
      if (!tmpl->is_string() || tmpl->str().empty()) return Error(where, "template", "expected a template path");
      const std::string_view tpath = tmpl->str();
      if (failedTemplates_.count(tpath)) return;  // reported at its first use in this file
      const GameObject* proto = Resources::LoadTemplate(tpath, errors_);
      if (!proto) {
        failedTemplates_.emplace(tpath);
        return Error(where, "template", "template '" + std::string(tpath) + "' could not be loaded");
      }
      if (!CountObjects(CountTree(*proto), where)) return;
      made = proto->CloneTree();
    } else {
      std::string err, name;
      if (!keys[kName]) return Error(where, "name", "an object needs a \"name\"");
      if (!CheckName(*keys[kName], lenient, name, err)) return Error(where, "name", err);
      if (!CountObjects(1, where)) return;
      made = std::make_unique<GameObject>(std::move(name));
      keys.v[kName] = nullptr;  // already applied
    }
    GameObject* g = made.get();
    // Placed under its parent first: a UI object's position is relative to its parent's rectangle.
    if (parent) parent->AddChild(std::move(made));
    else roots.push_back(std::move(made));

    ApplyObjectKeys(*g, keys, lenient);
    if (!tmpl && keys[kOverrides]) Error(*g, "overrides", "overrides apply to template instances only");
    if (keys[kComponents]) AddComponents(*g, *keys[kComponents], lenient);
    if (const Value* children = keys[kChildren]) {
      if (!children->is_array()) {
        Error(*g, "children", "expected a list");
      } else {
        for (size_t i = 0; i < children->size() && !tooMany_; ++i)
          BuildEntry((*children)[i], env, g, roots, Where{g, &(*children)[i], i, "children"}, depth + 1);
      }
    }
    if (tmpl && keys[kOverrides]) ApplyOverrides(*g, *keys[kOverrides], lenient);
  }

  // name, tag, layer, active, position, rotation, scale, rect: of an entry or of an override.
  void ApplyObjectKeys(GameObject& g, const Keys& keys, bool lenient) {
    std::string err, text;
    if (const Value* n = keys[kName]) {
      if (CheckName(*n, lenient, text, err)) g.name = text;
      else Error(g, "name", err);
    }
    if (const Value* t = keys[kTag]) {
      if (TextOf(*t, lenient, text)) g.tag = text;
      else Error(g, "tag", "expected a text");
    }
    if (const Value* l = keys[kLayer]) {
      if (l->is_number_integer() && l->get<long long>() >= INT_MIN && l->get<long long>() <= INT_MAX)
        g.layer = l->get<int>();
      else Error(g, "layer", "expected an integer");
    }
    if (const Value* a = keys[kActive]) {
      // A detached tree: no hooks run here; they run when the scene attaches the roots.
      if (a->is_boolean()) g.SetActive(a->get<bool>());
      else Error(g, "active", "expected true or false");
    }
    const Value* rect = keys[kRect];
    if (rect && !rect->is_object()) {
      Error(g, "rect", "expected {\"anchorMin\", \"anchorMax\", \"pivot\", \"pos\", \"size\"}");
      rect = nullptr;
    }
    if (rect && !g.hasRect()) {
      // Becoming a UI object keeps its local x/y as the anchored position (0, 0 for a new object).
      const Vec3 lp = g.localPosition();
      g.rect().anchoredPosition = {lp.x, lp.y};
    }
    if (const Value* p = keys[kPosition]) {
      float f[3] = {0, 0, 0};
      if (ReadFloats(*p, 2, 3, f, err)) g.setLocalPosition({f[0], f[1], p->size() == 3 ? f[2] : g.localPosition().z});
      else Error(g, "position", err);
    }
    if (const Value* r = keys[kRotation]) {
      float f[3] = {0, 0, 0};
      if (ReadFloats(*r, 3, 3, f, err)) g.setLocalEulerAngles({f[0], f[1], f[2]});
      else Error(g, "rotation", err);
    }
    if (const Value* s = keys[kScale]) {
      float f[3] = {1, 1, 1};
      if (ReadFloats(*s, 2, 3, f, err)) g.setLocalScale({f[0], f[1], s->size() == 3 ? f[2] : g.localScale().z});
      else Error(g, "scale", err);
    }
    if (rect) {
      // After "position": the rectangle's own "pos" is the more exact word for a UI object.
      RectTransform& rt = g.rect();
      for (auto it = rect->begin(); it != rect->end(); ++it) {
        Vec2* slot = it.key() == "anchorMin"   ? &rt.anchorMin
                     : it.key() == "anchorMax" ? &rt.anchorMax
                     : it.key() == "pivot"     ? &rt.pivot
                     : it.key() == "pos"       ? &rt.anchoredPosition
                     : it.key() == "size"      ? &rt.sizeDelta
                                               : nullptr;
        if (!slot) {
          Error(g, "rect." + std::string(it.key()), "unknown rect key (anchorMin, anchorMax, pivot, pos, size)");
          continue;
        }
        float f[2] = {0, 0};
        if (ReadFloats(it.value(), 2, 2, f, err)) *slot = {f[0], f[1]};
        else Error(g, "rect." + std::string(it.key()), err);
      }
      g.MarkChanged();
    }
  }

  void AddComponents(GameObject& g, const Value& list, bool lenient) {
    if (!list.is_array()) return Error(g, "components", "expected a list");
    for (size_t i = 0; i < list.size(); ++i) {
      const Value& cj = list[i];
      auto slot = [i] { return "components[" + std::to_string(i) + "]"; };
      if (!cj.is_object()) {
        Error(g, slot(), "expected {\"type\": \"ClassName\", ...}");
        continue;
      }
      const auto t = cj.find("type");
      if (t == cj.end() || !t->is_string()) {
        Error(g, slot(), "a component needs \"type\"");
        continue;
      }
      const std::string_view type = t->str();
      const ClassInfo* info = Registry::Get().Find(type);
      if (!info) {
        Error(g, slot(), "unknown component type '" + std::string(type) + "'");
        continue;
      }
      if (!info->create) {
        Error(g, slot(), std::string(type) + " cannot be created from a file");
        continue;
      }
      std::unique_ptr<Component> made = info->create();
      Component* c = made.get();
      g.AttachCopy(std::move(made));  // detached object: no hooks yet
      for (auto it = cj.begin(); it != cj.end(); ++it)
        if (it.key() != "type") SetField(*c, *info, it.key(), it.value(), g, lenient);
    }
  }

  void SetField(Component& c, const ClassInfo& info, std::string_view name, const Value& value, const GameObject& g,
                bool lenient) {
    auto label = [&] { return info.name + "." + std::string(name); };
    const FieldInfo* f = info.FindField(name);
    if (!f && name == "enabled") {
      // Every component has its own enabled flag; a class may still register a field of that name.
      if (value.is_boolean()) c.setEnabled(value.get<bool>());
      else Error(g, label(), "expected true or false");
      return;
    }
    if (!f) return Error(g, label(), info.name + " has no field '" + std::string(name) + "'");
    if (!f->settable || !f->read) return Error(g, label(), "cannot be set from a file (read-only)");
    // A second read would reallocate a list whose elements deferred references still point into.
    if (!setFields_.insert({&c, f}).second) return Error(g, label(), "set twice in this file");
    cur_ = {&g, &info, f};
    index_.clear();
    std::string err;
    const size_t queued = pending_.size();
    bool ok = Read(*f, c, value, err);
    if (!ok) pending_.resize(queued);  // a failed read may have queued references into what it left behind
    if (!ok && lenient) {
      Value alt;
      std::string altErr;
      index_.clear();
      if (NumbersToText(value, arena_, alt) && Read(*f, c, alt, altErr)) ok = true;
      else pending_.resize(queued);
    }
    cur_ = {};
    if (!ok) {
      std::string idx;
      SplitIndex(err, idx);
      Error(g, label() + idx, err.empty() ? "value does not fit" : err);
    }
  }

  // A class's own reader may throw on a value it did not expect; that is a bad value, not a crash.
  bool Read(const FieldInfo& f, Component& c, const Value& value, std::string& err) {
    try {
      return f.read(c, value, *this, err);
    } catch (const std::exception& e) {
      err = std::string("value does not fit (") + e.what() + ")";
      return false;
    }
  }

  void ApplyOverrides(GameObject& inst, const Value& ov, bool lenient) {
    if (!ov.is_object()) return Error(inst, "overrides", "expected {\"path inside the instance\": {...}}");
    // Every target is found before anything changes, so renaming one does not hide another.
    std::vector<std::pair<GameObject*, const Value*>> targets;
    for (auto it = ov.begin(); it != ov.end(); ++it) {
      GameObject* t = it.key().empty() ? &inst : inst.Find(it.key());
      if (!t) {
        Error(inst, "overrides[\"" + std::string(it.key()) + "\"]", "no object at this path inside the instance");
        continue;
      }
      if (!it.value().is_object()) {
        Error(*t, "overrides[\"" + std::string(it.key()) + "\"]", "expected {\"key\": value, ...}");
        continue;
      }
      targets.emplace_back(t, &it.value());
    }
    for (auto [t, changes] : targets) {
      Keys keys;
      for (auto it = changes->begin(); it != changes->end(); ++it) {
        const std::string_view key = it.key();
        if (const Key k = Classify(key); k < kObjectKeyCount) {
          keys.v[k] = &it.value();
          continue;
        }
        const size_t dot = key.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == key.size()) {
          Error(*t, std::string(key), "unknown override key (an object key or \"Class.field\")");
          continue;
        }
        const std::string_view cls = key.substr(0, dot);
        const ClassInfo* info = Registry::Get().Find(cls);
        if (!info) {
          Error(*t, std::string(key), "unknown component type '" + std::string(cls) + "'");
          continue;
        }
        Component* c = t->GetComponent(cls);
        if (!c) {
          Error(*t, std::string(key), "this object has no " + std::string(cls));
          continue;
        }
        SetField(*c, *info, key.substr(dot + 1), it.value(), *t, lenient);
      }
      ApplyObjectKeys(*t, keys, lenient);
    }
  }

  std::string file_;
  bool isTemplate_ = false;
  SceneArena arena_;  // values expanded in repeats and numbers read as texts
  std::vector<LoadError>& errors_;
  size_t errorsBefore_ = 0;
  std::vector<Pending> pending_;
  Current cur_;
  std::vector<size_t> index_;
  struct PairHash {
    size_t operator()(const std::pair<const Component*, const FieldInfo*>& p) const {
      return std::hash<const void*>()(p.first) * 31 + std::hash<const void*>()(p.second);
    }
  };
  std::unordered_set<std::pair<const Component*, const FieldInfo*>, PairHash> setFields_;
  std::set<std::string, std::less<>> failedTemplates_;
  size_t objects_ = 0;
  size_t entries_ = 0;
  bool tooMany_ = false;    // over a limit: nothing more is built
  bool errorsCut_ = false;  // kMaxErrors reached and said so
};

}  // namespace

std::string LoadError::ToString() const {
  std::string s = file;
  for (const std::string* part : {&path, &field, &message}) {
    if (part->empty()) continue;
    if (!s.empty()) s += ": ";
    s += *part;
  }
  return s;
}

std::string SceneLoader::SceneFile(const std::string& name) {
  if (!Resources::IsSafePath(name)) return {};
  if (const std::string m = "scenes/" + name + ".scene"; AssetMounts::Has(m)) return std::string(kMounted) + m;
  const fs::path p = fs::path(Resources::Root()) / "scenes" / (name + ".scene");
  std::error_code ec;
  return fs::is_regular_file(p, ec) ? p.string() : std::string();
}

std::string SceneLoader::TemplateFile(const std::string& resourcePath) {
  if (!Resources::IsSafePath(resourcePath)) return {};
  if (const std::string m = "resources/" + resourcePath + ".prefab"; AssetMounts::Has(m))
    return std::string(kMounted) + m;
  const fs::path p = fs::path(Resources::Root()) / "resources" / (resourcePath + ".prefab");
  std::error_code ec;
  return fs::is_regular_file(p, ec) ? p.string() : std::string();
}

std::shared_ptr<SceneBuild> SceneLoader::Parse(const std::string& name) {
  // A file on disk is opened straight away; the checks that name what is wrong run only when that fails.
  if (Resources::IsSafePath(name)) {
    const std::string rel = "scenes/" + name + ".scene";
    if (!AssetMounts::Has(rel))
      if (auto text = ReadFile((fs::path(Resources::Root()) / rel).string())) return ParseText(name, std::move(*text));
  }
  const std::string full = SceneFile(name);
  std::optional<std::string> text;
  if (!full.empty()) text = ReadFile(full);
  if (text) return ParseText(name, std::move(*text));
  auto b = std::make_shared<SceneBuild>();
  b->name = name;
  b->file = "scenes/" + name + ".scene";
  b->errors.push_back({b->file, "", "",
                       !full.empty()                 ? "the file cannot be read"
                       : Resources::IsSafePath(name) ? "no such scene file"
                                                     : "not a valid scene name"});
  return b;
}

std::shared_ptr<SceneBuild> SceneLoader::ParseText(const std::string& name, std::string text) {
  auto b = std::make_shared<SceneBuild>();
  b->name = name;
  b->file = "scenes/" + name + ".scene";
  b->parsed = ParseDoc(std::move(text), b->file, b->doc, b->errors);
  return b;
}

bool SceneLoader::Build(SceneBuild& build, std::vector<std::unique_ptr<GameObject>>& roots,
                        std::vector<LoadError>& errors) {
  roots.clear();
  if (!build.parsed || !build.errors.empty()) {
    errors.insert(errors.end(), build.errors.begin(), build.errors.end());
    if (build.errors.empty()) errors.push_back({build.file, "", "", "the file was not parsed"});
    return false;
  }
  FileReader reader(build.file, false, errors);
  const Value& doc = build.doc.root();
  if (!doc.is_object()) {
    reader.Error("", "", "a scene file holds {\"objects\": [...]}");
    return false;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "objects" && it.key() != "buildIndex")
      reader.Error("", std::string(it.key()), "unknown key in a scene file");
  if (const auto bi = doc.find("buildIndex"); bi != doc.end() && !bi->is_number_integer())
    reader.Error("", "buildIndex", "expected an integer");
  const auto objects = doc.find("objects");
  if (objects == doc.end() || !objects->is_array()) {
    reader.Error("", "objects", "a scene file needs \"objects\": [...]");
  } else {
    for (size_t i = 0; i < objects->size(); ++i)
      reader.BuildEntry((*objects)[i], {}, nullptr, roots, Where{nullptr, &(*objects)[i], i, "objects"}, 0);
  }
  reader.ResolveAll(roots);
  if (reader.failed()) {
    roots.clear();
    return false;
  }
  return true;
}

std::unique_ptr<GameObject> SceneLoader::BuildTemplate(const std::string& resourcePath,
                                                       std::vector<LoadError>& errors) {
  const std::string file = "resources/" + resourcePath + ".prefab";
  const std::string full = TemplateFile(resourcePath);
  if (full.empty()) {
    errors.push_back(
        {file, "", "", Resources::IsSafePath(resourcePath) ? "no such template file" : "not a valid resource path"});
    return nullptr;
  }
  auto text = ReadFile(full);
  if (!text) {
    errors.push_back({file, "", "", "the file cannot be read"});
    return nullptr;
  }
  SceneDoc doc;
  if (!ParseDoc(std::move(*text), file, doc, errors)) return nullptr;
  return BuildTemplateDoc(resourcePath, doc.root(), errors);
}

std::unique_ptr<GameObject> SceneLoader::BuildTemplateDoc(const std::string& resourcePath, const SceneValue& doc,
                                                          std::vector<LoadError>& errors) {
  const std::string file = "resources/" + resourcePath + ".prefab";
  auto& stack = TemplateStack();
  if (std::find(stack.begin(), stack.end(), resourcePath) != stack.end()) {
    std::string chain;
    for (auto it = std::find(stack.begin(), stack.end(), resourcePath); it != stack.end(); ++it) chain += *it + " -> ";
    errors.push_back({file, "", "template", "template cycle: " + chain + resourcePath});
    return nullptr;
  }
  stack.push_back(resourcePath);
  struct Pop {
    std::vector<std::string>& s;
    ~Pop() { s.pop_back(); }
  } pop{stack};

  FileReader reader(file, true, errors);
  if (!doc.is_object()) {
    reader.Error("", "", "a template file holds one object {...}");
    return nullptr;
  }
  if (doc.contains("repeat")) {
    reader.Error("", "repeat", "the root of a template cannot repeat");
    return nullptr;
  }
  Roots roots;
  reader.BuildEntry(doc, {}, nullptr, roots, Where{nullptr, &doc, 0, "root"}, 0);
  reader.ResolveAll(roots);
  if (reader.failed() || roots.size() != 1) return nullptr;
  return std::move(roots.front());
}

}  // namespace velmo
