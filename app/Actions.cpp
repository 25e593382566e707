/*
 * Turns JSON arrays into changes of the running game, from stored values, scenes and time to
 * operations called on components found by path. Apply picks the branch by the name in slot 0,
 * checks the arguments and reports failure through its result and err. Run hands the action to the
 * Recorder before it calls Apply, and the shorthands at the end build their arrays and go through
 * Run. StoreChangesOf goes the other way: the change happens first, and its effect on the Store is
 * then recorded as actions without being applied again.
 */
#include "app/Actions.h"

#include <cmath>
#include <map>
#include <memory>
#include <variant>

#include "app/DriverInspect.h"
#include "app/Recorder.h"
#include "burger/play/GlobalVariables.h"
#include "engine/GameObject.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "host/DesktopHost.h"

namespace velmo::act {

using Json = nlohmann::json;

namespace {

// Leaves out untouched on failure; a missing slot and a wrong type look the same to the caller.
bool Str(const Json& a, size_t i, std::string& out) {
  if (a.size() <= i || !a[i].is_string()) return false;
  out = a[i].get<std::string>();
  return true;
}

bool CallOp(const Json& a, std::string& err) {
  std::string path, cls, method, argText;
  // The comma operator assigns err first and then yields false. All four texts are required, so an
  // operation without an argument still needs a text, such as an empty one, in slot 4.
  if (!Str(a, 1, path) || !Str(a, 2, cls) || !Str(a, 3, method) || !Str(a, 4, argText))
    return err = "call needs a path, a class, an operation and an argument text", false;
  GameObject* go = SceneManager::Get().FindPathInclusive(path);
  if (!go) return err = "no object at '" + path + "'", false;
  const ClassInfo* info = Registry::Get().Find(cls);
  if (!info) return err = "no class named " + cls, false;
  Component* c = go->GetComponent(cls);
  if (!c) return err = "'" + path + "' has no " + cls, false;
  const OpInfo* op = info->FindOp(method);
  if (!op) return err = cls + " has no operation " + method, false;
  ArgValue arg;
  auto trimmed = [](std::string t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.erase(t.begin());
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
    return t;
  };
  // Blanks count as no argument here: "  " passes, "3" is refused.
  if (op->arg == ArgKind::None) {
    if (!trimmed(argText).empty()) return err = cls + "." + method + " takes no argument", false;
  } else {
    // Texts are taken exactly as written; the other kinds ignore blanks around them.
    const std::string text = op->arg == ArgKind::String ? argText : trimmed(argText);
    // An empty text is a valid String argument, but for the other kinds it means the argument is
    // missing.
    if (op->arg != ArgKind::String && text.empty()) return err = "missing argument", false;
    auto parsed = ParseArg(op->arg, text, err);
    // The right side is built before the assignment, so what ParseArg left in err survives behind
    // the prefix.
    if (!parsed) return err = cls + "." + method + ": " + err, false;
    arg = *parsed;
    // For this kind the text is a path, and the object it names is looked up only now, at the time
    // of the call.
    if (op->arg == ArgKind::Object) {
      arg.obj = SceneManager::Get().FindPathInclusive(text);
      if (!arg.obj) return err = "no object at '" + text + "'", false;
    }
  }
  return Registry::Get().Call(*c, method, arg, err);
}

}  // namespace

// Each branch checks type and size before it reads a slot, because the JSON library's get throws
// on a wrong type while callers expect false and err. Extra slots are ignored.
bool Apply(const Json& a, std::string& err) {
  std::string name;
  if (!a.is_array() || !Str(a, 0, name)) return err = "an action is a list that starts with its name", false;
  std::string s;
  auto number = [&](size_t i) { return a.size() > i && a[i].is_number(); };
  if (name == "click") {
    if (!Str(a, 1, s)) return err = "click needs a path", false;
    GameObject* go = SceneManager::Get().FindPathInclusive(s);
    if (!go) return err = "no object at '" + s + "'", false;
    std::string why;
    if (!inspect::Click(*go, why)) return err = "'" + s + "' " + why, false;
    return true;
  }
  if (name == "call") return CallOp(a, err);
  if (name == "set-int" || name == "set-float" || name == "set-string") {
    if (!Str(a, 1, s)) return err = name + " needs a key", false;
    if (name == "set-string") {
      std::string v;
      if (!Str(a, 2, v)) return err = "set-string needs a text", false;
      Store::Get().SetString(s, v);
    } else if (name == "set-int") {
      // 3 passes but 3.0 does not, since the JSON library keeps it as a float.
      if (!(a.size() > 2 && a[2].is_number_integer())) return err = "set-int needs a whole number", false;
      Store::Get().SetInt(s, a[2].get<int>());
    } else {
      if (!number(2)) return err = "set-float needs a number", false;
      Store::Get().SetFloat(s, a[2].get<float>());
    }
    return true;
  }
  if (name == "delete") {
    if (!Str(a, 1, s)) return err = "delete needs a key", false;
    Store::Get().DeleteKey(s);
    return true;
  }
  if (name == "save") {
    if (!Store::Get().SaveAndWait())
      return err = std::string("the store could not be saved: ") + Describe(Store::Get().Trouble()) + " (see the log)",
             false;
    return true;
  }
  if (name == "seed") {
    // Parsed from text, 7 is unsigned and passes while -7 fails. An action built in C++ needs an
    // unsigned value here, as a plain int is kept as signed even when positive.
    if (!(a.size() > 1 && a[1].is_number_unsigned())) return err = "seed needs a whole number", false;
    Random::Seed(a[1].get<std::uint32_t>());
    return true;
  }
  if (name == "clock") {
    if (!Str(a, 1, s)) return err = "clock needs a date and time", false;
    auto at = LocalClock::Parse(s);
    if (!at) return err = "expected the date and time as YYYY-MM-DD HH:MM:SS, not '" + s + "'", false;
    if (!LocalClock::Set(*at)) return err = "the clock refused '" + s + "'", false;
    return true;
  }
  if (name == "load") {
    if (!Str(a, 1, s)) return err = "load needs a scene", false;
    // True does not yet mean the scene is active: Autoplay::StartLevel runs a frame and then
    // checks.
    if (!SceneManager::Get().LoadScene(s)) return err = "no scene named '" + s + "'", false;
    return true;
  }
  if (name == "first-scene") {
    if (!Str(a, 1, s)) return err = "first-scene needs a scene", false;
    if (!SceneManager::Get().LoadSceneNow(s)) return err = "the first scene '" + s + "' could not be loaded", false;
    return true;
  }
  if (name == "video") {
    // A missing policy and an unknown name both end as nullopt and share one message.
    auto policy = Str(a, 1, s) ? VideoPolicyFromName(s) : std::nullopt;
    if (!policy) return err = "video takes grant, fail, ask or manual", false;
    DesktopHost::Get().SetVideoPolicy(*policy);
    return true;
  }
  if (name == "timescale") {
    if (!number(1)) return err = "timescale needs a number", false;
    Time::setTimeScale(a[1].get<float>());
    return true;
  }
  if (name == "burger-state") {
    // Repeating the action is harmless: an existing state object is kept and counts as success.
    if (SceneManager::Get().FindObjectOfType<GlobalVariables>()) return true;
    auto go = std::make_unique<GameObject>("GlobalVariables");
    go->AddComponent<GlobalVariables>();
    // The scene takes over ownership. The stored progress is loaded by the component's Start, so
    // Autoplay runs a frame before it reads the stars.
    SceneManager::Get().persistentScene().AddRoot(std::move(go));
    return true;
  }
  if (name == "burger-career") {
    if (!(a.size() > 1 && a[1].is_number_integer())) return err = "burger-career needs a world code", false;
    // Both fields are static, so this needs no state object. Autoplay::PlayLevel compares them to
    // tell whether the wanted level is already loaded.
    GlobalVariables::GameplayMode = 1;
    GlobalVariables::numberOfWorldSelected = a[1].get<int>();
    return true;
  }
  if (name == "pause") {
    if (!(a.size() > 1 && a[1].is_boolean())) return err = "pause needs true or false", false;
    Runtime::Get().Pause(a[1].get<bool>());
    return true;
  }
  if (name == "quit") {
    Runtime::Get().Quit();
    return true;
  }
  return err = "no action named '" + name + "'", false;
}

// An action that fails in Apply has already been handed to the Recorder.
bool Run(const Json& action, std::string& err) {
  Recorder::Act(action);
  return Apply(action, err);
}

namespace {
void RunLogged(const Json& action) {
  std::string err;
  if (!Run(action, err)) Log::Warn("action " + action.dump() + ": " + err);
}
}  // namespace

// Compares the Store before and after. With a=1, b=2, c=3 before and a=1, b=5, d=4 after, b and d
// give set-int, c gives delete and a gives nothing. A value changed and put back within the call
// leaves no trace.
void StoreChangesOf(const std::function<void()>& change) {
  const auto before = Store::Get().All();
  change();
  const auto after = Store::Get().All();
  std::map<std::string, Store::Value> old(before.begin(), before.end());
  for (const auto& [key, value] : after) {
    auto it = old.find(key);
    // Variants are equal only when the type matches too, so int 1 replaced by float 1 counts as a
    // change.
    if (it != old.end() && it->second == value) {
      old.erase(it);
      continue;
    }
    // The key must leave old here as well, or the last loop would record a delete for the value
    // just set.
    if (it != old.end()) old.erase(it);
    // The action name follows the held type, and visit keeps that type in the JSON, so Apply's
    // checks accept the value.
    const char* kind = std::holds_alternative<int>(value)     ? "set-int"
                       : std::holds_alternative<float>(value) ? "set-float"
                                                              : "set-string";
    Recorder::Act(Json::array({kind, key, std::visit([](const auto& x) { return Json(x); }, value)}));
  }
  for (const auto& [key, value] : old) Recorder::Act(Json::array({"delete", key}));
}

void SetInt(const std::string& key, int value) { RunLogged(Json::array({"set-int", key, value})); }
void SetString(const std::string& key, const std::string& value) { RunLogged(Json::array({"set-string", key, value})); }
void Save() { RunLogged(Json::array({"save"})); }
// Logs nothing itself; the caller gets the result and reports it, as Autoplay::StartLevel does.
bool LoadScene(const std::string& name) {
  std::string err;
  return Run(Json::array({"load", name}), err);
}
void TimeScale(float scale) { RunLogged(Json::array({"timescale", scale})); }
void BurgerState() { RunLogged(Json::array({"burger-state"})); }
void BurgerCareer(int worldCode) { RunLogged(Json::array({"burger-career", worldCode})); }

}  // namespace velmo::act
