/*
 * Reads one text command per line, carries it out against the running game and writes one JSON
 * object back. Run loops over the input and hands each line to Execute, which splits it with
 * Words, checks the arguments, picks a branch by the command word and fills one answer. Helpers
 * report a bad command by throwing through Fail, and Execute turns that into the error answer, so
 * the branches contain only the successful path. Changes to the game mostly go through Act, while
 * questions read the scene manager, registry and store directly. A scene-loaded callback keeps a
 * count and a name that `load` compares before and after its frame.
 */
#include "app/Driver.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "app/Actions.h"
#include "app/DriverInspect.h"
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
#include "engine/render/Offscreen.h"
#include "host/DesktopHost.h"

namespace velmo {
namespace {

using Answer = nlohmann::ordered_json;  // answers keep "ok" first, as written

// Every command ends: `frames` runs at most this many frames, `advance` at most this many seconds
// (50 million frames at the cafe's 50 fps) and never more frames than `frames`.
constexpr long long kMaxFrames = 100'000'000;
constexpr double kMaxAdvanceSeconds = 1'000'000;

// A command that can't be carried out; its message becomes the answer's "error".
struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Being noreturn, this lets callers go on after a check without an else: past `if (!go) Fail(...)`
// the pointer is known to be set.
[[noreturn]] void Fail(const std::string& why) { throw CommandError(why); }

// The words of one command line. Paths may be double-quoted ("a b/c", with \" and \\ inside) so that
// names with spaces survive; everything else splits on blanks.
class Words {
 public:
  // Only a view is kept, so the command line has to outlive this object; the words handed out are
  // copies.
  explicit Words(std::string_view text) : rest_(text) {}

  bool AtEnd() {
    SkipBlanks();
    return rest_.empty();
  }
  // The next word; fails with "missing <what>" when there is none.
  std::string Next(const char* what) {
    SkipBlanks();
    if (rest_.empty()) Fail(std::string("missing ") + what);
    if (rest_.front() == '"') return Quoted(what);
    // The word ends in front of the blank, which stays in rest_. Rest() counts on that when it
    // removes one blank, so "set-string k  a" (two blanks) yields the value " a".
    size_t n = 0;
    while (n < rest_.size() && !IsBlank(rest_[n])) ++n;
    std::string w(rest_.substr(0, n));
    rest_.remove_prefix(n);
    return w;
  }
  // Everything after the one blank that ends the previous word, kept as written (texts, arguments).
  std::string Rest() {
    if (!rest_.empty() && IsBlank(rest_.front())) rest_.remove_prefix(1);
    std::string r(rest_);
    rest_ = {};
    return r;
  }
  // The rest with blanks around it trimmed; a quoted rest is unquoted (names, tags).
  std::string RestTrimmed(const char* what) {
    SkipBlanks();
    if (!rest_.empty() && rest_.front() == '"') {
      std::string w = Quoted(what);
      // Text after the closing quote is an error here, so `"a b" c` is refused instead of losing
      // the c.
      Done();
      return w;
    }
    while (!rest_.empty() && IsBlank(rest_.back())) rest_.remove_suffix(1);
    if (rest_.empty()) Fail(std::string("missing ") + what);
    return Rest();
  }
  // Fails when anything but blanks is left.
  void Done() {
    if (!AtEnd()) Fail("unexpected text after the command: '" + std::string(rest_) + "'");
  }

 private:
  static bool IsBlank(char c) { return c == ' ' || c == '\t'; }
  void SkipBlanks() {
    while (!rest_.empty() && IsBlank(rest_.front())) rest_.remove_prefix(1);
  }
  // Expects rest_ to begin with the opening quote, hence the scan from index 1. A backslash makes
  // the next character literal whatever it is: \" gives a quote and \n gives a plain n, not a line
  // break.
  std::string Quoted(const char* what) {
    std::string w;
    size_t i = 1;
    for (; i < rest_.size() && rest_[i] != '"'; ++i) {
      if (rest_[i] == '\\' && i + 1 < rest_.size()) ++i;
      w += rest_[i];
    }
    // The scan ran off the end without meeting a closing quote. Without this test the
    // remove_prefix below would go past the end of the view.
    if (i >= rest_.size()) Fail(std::string("unterminated quotes in ") + what);
    rest_.remove_prefix(i + 1);
    return w;
  }
  std::string_view rest_;
};

// from_chars stops at the first character that does not fit, so the end pointer must reach the end
// of the text: "12x" stops at x and is refused, as are an empty word and a leading plus. A number
// too big for long long also gets the "whole number" message, since it fails before the range
// test.
long long ParseInteger(const std::string& text, long long lo, long long hi, const char* what) {
  long long v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size())
    Fail(std::string(what) + " must be a whole number, not '" + text + "'");
  if (v < lo || v > hi)
    Fail(std::string(what) + " must be between " + std::to_string(lo) + " and " + std::to_string(hi));
  return v;
}

double ParseNumber(const std::string& text, const char* what) {
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so a stale ERANGE from
  // earlier code would otherwise refuse a good number.
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  // The end test catches trailing text such as "1.5s"; isfinite catches "inf" and "nan", which
  // strtod itself accepts.
  if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v))
    Fail(std::string(what) + " must be a finite number, not '" + text + "'");
  return v;
}

// Floats read back as the shortest decimal that gives the same float (1.1, not 1.100000023841858).
// Doubles that are not exactly a float (the clocks) keep every digit.
void TidyNumbers(Answer& j) {
  if (j.is_number_float()) {
    const double d = j.get<double>();
    const float f = static_cast<float>(d);
    // A float 0.1 arrives as the double 0.10000000149011612. Casting it to float and back changes
    // nothing, so it is printed as "0.1" and read back as the double 0.1. A double that was 0.1
    // from the start does not survive the round trip and is left alone.
    if (std::isfinite(d) && static_cast<double>(f) == d) {
      char buf[32];
      auto r = std::to_chars(buf, buf + sizeof buf, f);
      // to_chars writes no terminating zero, so the string is built from the range up to r.ptr
      // before strtod reads it.
      j = std::strtod(std::string(buf, r.ptr).c_str(), nullptr);
    }
  } else if (j.is_structured()) {
    for (auto& e : j) TidyNumbers(e);
  }
}

// --- looking things up

GameObject* ObjectAt(const std::string& path) {
  // For commands that need the object to exist; `get` does its own lookup because a missing object
  // is a valid answer there.
  GameObject* go = SceneManager::Get().FindPathInclusive(path);
  if (!go) Fail("no object at '" + path + "'");
  return go;
}

template <class Fn>
void WalkAll(GameObject& g, Fn& fn) {
  // The parent is visited before its children. fn is passed down by reference, so one functor
  // serves the whole walk and keeps its state.
  fn(g);
  for (size_t i = 0; i < g.childCount(); ++i) WalkAll(*g.GetChild(i), fn);
}

// Visits every object of every loaded scene in hierarchy order, inactive ones included.
template <class Fn>
void ForEachObject(Fn fn) {
  for (Scene* s : SceneManager::Get().loadedScenes())
    for (GameObject* r : s->Roots()) WalkAll(*r, fn);
}

Component* ComponentOf(GameObject& go, const std::string& className, const std::string& path) {
  // The class is checked first so that a misspelt class name and an object that merely lacks the
  // component give different errors.
  if (!Registry::Get().Find(className)) Fail("no class named " + className);
  Component* c = go.GetComponent(className);
  if (!c) Fail("'" + path + "' has no " + className);
  return c;
}

std::pair<std::string, std::string> SplitDot(const std::string& text, const char* what) {
  // Splits at the first dot, so "A.b.c" becomes "A" and "b.c". A missing dot, or nothing on one
  // side of it as in ".b" or "A.", is refused.
  const auto dot = text.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
    Fail(std::string("expected ") + what + " as Class.name, not '" + text + "'");
  return {text.substr(0, dot), text.substr(dot + 1)};
}

Answer Vec(Vec3 v) { return Answer::array({v.x, v.y, v.z}); }

Answer StoreValue(const Store::Value& v) {
  // The JSON type follows whichever alternative the variant holds, so a stored integer is answered
  // as a number and a stored string as a string.
  return std::visit([](const auto& x) { return Answer(x); }, v);
}

// --- frames

Answer FrameAnswer() {
  // Reads the clocks at the moment of the call, so a command has to run its frames first and build
  // this answer afterwards.
  Answer a = {{"ok", true}, {"frame", Time::frameCount()}, {"time", Time::time()}, {"realtime", Time::unscaledTime()}};
  // The game asked to close (an exit button): the driver keeps running, but says so.
  if (Runtime::Get().quitRequested()) a["quitRequested"] = true;
  return a;
}

// Passes the fixed step and not measured time, so the same commands advance the game by the same
// amounts however fast the machine is.
void RunFrame() { Runtime::Get().Frame(Time::FrameStep()); }

// A change the command makes from outside the frames, recorded when the run is (app/Actions.h).
void Act(const nlohmann::json& action) {
  std::string err;
  if (!act::Run(action, err)) Fail(err);
}

}  // namespace

// --- the driver

Driver::Driver(std::istream& in, std::FILE* out) : in_(in), out_(out) {
  // The callback captures this, so it must be removed before the driver goes away; the destructor
  // does that with the token.
  sceneLoadedToken_ = SceneManager::Get().AddSceneLoaded([this](Scene& s) {
    ++scenesLoaded_;
    lastLoaded_ = s.name();
  });
}

Driver::~Driver() { SceneManager::Get().RemoveSceneLoaded(sceneLoadedToken_); }

std::FILE* Driver::TakeStdout() {
  // Text still buffered in stdout belongs to the old target. Unflushed, it would come out on
  // stderr after the switch below.
  std::fflush(stdout);
  const int answers = dup(STDOUT_FILENO);
  if (answers < 0) return stdout;  // no spare descriptor: answer on stdout as it is
  // The duplicate made above still refers to the original output, so only later writes to
  // descriptor 1 are diverted.
  dup2(STDERR_FILENO, STDOUT_FILENO);
  std::FILE* f = fdopen(answers, "w");
  if (!f) {
    // No stream could be made from the duplicate, so descriptor 1 is pointed back at the original
    // output and the answers share stdout after all.
    dup2(answers, STDOUT_FILENO);
    close(answers);
    return stdout;
  }
  return f;
}

int Driver::Run() {
  // A reader that goes away must not kill the game before the quit step has saved the store.
  std::signal(SIGPIPE, SIG_IGN);
  std::string line;
  bool channelOpen = true;
  // quitting_ and channelOpen are tested before getline, so no further line is taken from the
  // input once either has ended the session.
  while (!quitting_ && channelOpen && std::getline(in_, line)) {
    Answer answer = Execute(line);
    // Indent -1 keeps the object on one line, and line breaks inside strings are escaped, so the
    // reader can rely on one line per answer. The replace handler substitutes bytes that are not
    // valid UTF-8, where the default would throw out of the loop.
    const std::string text = answer.dump(-1, ' ', false, Answer::error_handler_t::replace) + "\n";
    channelOpen = std::fputs(text.c_str(), out_) != EOF && std::fflush(out_) == 0;
  }
  // After a `quit` command the quit step has already run inside Execute; this covers the other two
  // ways out of the loop.
  if (!quitting_) {
    Log::Info(channelOpen ? "driver: end of input, quitting" : "driver: nobody reads the answers any more, quitting");
    Runtime::Get().Quit();
    quitting_ = true;
  }
  return 0;
}

Answer Driver::Execute(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // tolerate CRLF transcripts
  Answer answer;
  try {
    Words w(line);
    if (w.AtEnd()) Fail("empty command");
    const std::string cmd = w.Next("command");
    // The answer for commands that only act. Queries add keys to it, and commands that run frames
    // replace it with FrameAnswer().
    answer = {{"ok", true}};

    if (cmd == "frames") {
      const long long n = ParseInteger(w.Next("frame count"), 0, kMaxFrames, "the frame count");
      // Arguments are checked to the end of the line before the first frame runs, so a malformed
      // command leaves the game where it was.
      w.Done();
      for (long long i = 0; i < n; ++i) RunFrame();
      answer = FrameAnswer();
    } else if (cmd == "advance") {
      const double s = ParseNumber(w.Next("seconds"), "the seconds");
      w.Done();
      if (s < 0 || s > kMaxAdvanceSeconds)
        Fail("the seconds must be between 0 and " + std::to_string(static_cast<long long>(kMaxAdvanceSeconds)));
      // Whole frames until the unscaled clock has moved by s; the epsilon absorbs the rounding of
      // summed 1/60 steps, so "advance 1" is exactly 60 frames at 60 fps. Never more frames than
      // `frames` may run, whatever the frame rate.
      const double until = Time::unscaledTime() + s - 1e-9;
      // The time is rounded up to whole frames: at 60 fps "advance 0.01" runs one frame. "advance
      // 0" runs none, as the epsilon puts the target just below the current clock.
      for (long long i = 0; Time::unscaledTime() < until && i < kMaxFrames; ++i) RunFrame();
      answer = FrameAnswer();
    } else if (cmd == "scene") {
      w.Done();
      Scene* active = SceneManager::Get().activeScene();
      Answer loaded = Answer::array();
      for (Scene* s : SceneManager::Get().loadedScenes()) loaded.push_back(s->name());
      answer["scene"] = active ? Answer(active->name()) : Answer();
      answer["loaded"] = loaded;
    } else if (cmd == "load") {
      const std::string name = w.RestTrimmed("scene name");
      const uint64_t before = scenesLoaded_;
      Act({"load", name});
      RunFrame();
      // Both tests are needed. When the scene loaded last is loaded again, the name matches
      // beforehand and only the counter shows that something happened; the name catches the case
      // where a different scene was loaded.
      if (scenesLoaded_ == before || lastLoaded_ != name)
        Fail("scene '" + name + "' was not loaded (its problems are in the log)");
      answer = FrameAnswer();
      answer["scene"] = name;
    } else if (cmd == "get") {
      const std::string path = w.Next("path");
      w.Done();
      GameObject* go = SceneManager::Get().FindPathInclusive(path);
      // A missing object is answered with ok:true and exists:false, so a script can poll for an
      // object without handling errors.
      answer["exists"] = go != nullptr;
      if (go) {
        answer["active"] = go->activeInHierarchy();
        answer["self"] = go->activeSelf();
        answer["tag"] = go->tag;
        Answer children = Answer::array();
        for (auto& c : go->children()) children.push_back(c->name);
        answer["children"] = children;
        answer["position"] = Vec(go->position());
        answer["local"] = Vec(go->localPosition());
        answer["scale"] = Vec(go->localScale());
        Answer components = Answer::array();
        for (auto& c : go->components())
          if (!c->pendingDestroy()) components.push_back(std::string(c->ClassName()));
        answer["components"] = components;
        inspect::AddComponentState(*go, answer);
      }
    } else if (cmd == "find" || cmd == "with") {
      const std::string what = w.RestTrimmed(cmd == "find" ? "name" : "class name");
      Answer paths = Answer::array();
      if (cmd == "find") {
        ForEachObject([&](GameObject& g) {
          if (g.name == what) paths.push_back(g.Path());
        });
      } else {
        ForEachObject([&](GameObject& g) {
          for (auto& c : g.components())
            if (!c->pendingDestroy() && c->ClassName() == what) {
              paths.push_back(g.Path());
              // One match is enough: an object carrying the class twice is still listed once.
              break;
            }
        });
        // No matches is a valid, empty answer for a known class. The registry is asked only then,
        // to tell that case from a misspelt name.
        if (paths.empty() && !Registry::Get().Find(what)) Fail("no class named " + what);
      }
      answer["paths"] = paths;
    } else if (cmd == "tag") {
      const std::string tag = w.RestTrimmed("tag");
      Answer paths = Answer::array();
      for (GameObject* g : SceneManager::Get().FindGameObjectsWithTag(tag)) paths.push_back(g->Path());
      answer["paths"] = paths;
    } else if (cmd == "screen") {
      const std::string path = w.Next("path");
      w.Done();
      const auto at = inspect::ScreenPoint(*ObjectAt(path));
      if (!at) Fail("'" + path + "' has no place on the screen");
      answer["x"] = at->x;
      answer["y"] = at->y;
    } else if (cmd == "tap") {
      const std::string path = w.Next("path");
      w.Done();
      const auto tapped = inspect::Tap(*ObjectAt(path), RunFrame);
      if (!tapped) Fail("'" + path + "' has no place on the screen");
      // FrameAnswer() replaces the whole answer, so the tap's own keys have to be added after it.
      // A null hit means nothing was there to take the tap.
      answer = FrameAnswer();
      answer["hit"] = tapped->hit ? Answer(*tapped->hit) : Answer();
      answer["x"] = tapped->at.x;
      answer["y"] = tapped->at.y;
    } else if (cmd == "click") {
      const std::string path = w.Next("path");
      w.Done();
      Act({"click", path});
    } else if (cmd == "pointer") {
      const std::string what = w.Next("down, move, up or wheel");
      if (what == "down" || what == "move") {
        Vec2 p;
        p.x = static_cast<float>(ParseNumber(w.Next("x"), "x"));
        p.y = static_cast<float>(ParseNumber(w.Next("y"), "y"));
        w.Done();
        // No frame is run by the pointer branches, so a drag is spelled out by the caller: down,
        // frames, move, frames, up.
        if (what == "down") inspect::PointerDown(p);
        else inspect::PointerMove(p);
      } else if (what == "up") {
        w.Done();
        inspect::PointerUp();
      } else if (what == "wheel") {
        const double notches = ParseNumber(w.Next("notches"), "notches");
        w.Done();
        inspect::Wheel(static_cast<float>(notches));
      } else {
        Fail("pointer takes down X Y, move X Y, up or wheel N, not '" + what + "'");
      }
    } else if (cmd == "key") {
      const std::string what = w.Next("down or up");
      if (what != "down" && what != "up") Fail("key takes down NAME or up NAME, not '" + what + "'");
      const std::string name = w.Next("key name");
      w.Done();
      std::string err;
      if (!inspect::Key(name, what == "down", err)) Fail(err);
    } else if (cmd == "call") {
      const std::string path = w.Next("path");
      const auto [cls, method] = SplitDot(w.Next("Class.Method"), "the operation");
      // Whatever follows the operation is its argument, blanks and quotes included, which is why
      // there is no Done() here.
      const std::string argText = w.Rest();
      Act({"call", path, cls, method, argText});
    } else if (cmd == "static") {
      const std::string name = w.Next("Class.field");
      w.Done();
      // Called only for its check; the lookup below takes the undivided name.
      SplitDot(name, "the field");
      auto v = Registry::Get().Static(name);
      if (!v) Fail("no class-wide field " + name);
      answer["value"] = *v;
    } else if (cmd == "field") {
      const std::string path = w.Next("path");
      const auto [cls, member] = SplitDot(w.Next("Class.member"), "the member");
      w.Done();
      Component* c = ComponentOf(*ObjectAt(path), cls, path);
      auto v = Registry::Get().Member(*c, member);
      if (!v) Fail(cls + " has no member " + member);
      answer["value"] = *v;
    } else if (cmd == "prefs") {
      w.Done();
      Answer prefs = Answer::object();
      // Each key maps to a one-entry object whose name is the value's type, so a reader can tell
      // an integer from a float of the same value.
      for (auto& [key, value] : Store::Get().All()) prefs[key] = {{Store::TypeName(value), StoreValue(value)}};
      answer["prefs"] = prefs;
    } else if (cmd == "pref") {
      const std::string key = w.RestTrimmed("key");
      auto v = Store::Get().Find(key);
      answer["exists"] = v.has_value();
      if (v) {
        answer["type"] = Store::TypeName(*v);
        answer["value"] = StoreValue(*v);
      }
    } else if (cmd == "set-int" || cmd == "set-float") {
      const std::string key = w.Next("key");
      const std::string value = w.Next("value");
      w.Done();
      if (cmd == "set-int") {
        // The bounds are those of int, so the cast cannot lose anything.
        Act({"set-int", key, static_cast<int>(ParseInteger(value, INT32_MIN, INT32_MAX, "the value"))});
      } else {
        const double d = ParseNumber(value, "the value");
        // 1e39 is a finite double but beyond the float range of about 3.4e38, so ParseNumber alone
        // would let it through.
        if (!std::isfinite(static_cast<float>(d))) Fail("the value is too large for a float");
        Act({"set-float", key, static_cast<float>(d)});
      }
    } else if (cmd == "set-string") {
      const std::string key = w.Next("key");
      Act({"set-string", key, w.Rest()});
    } else if (cmd == "delete") {
      const std::string key = w.RestTrimmed("key");
      Act({"delete", key});
    } else if (cmd == "save") {
      w.Done();
      Act({"save"});
    } else if (cmd == "clock") {
      const std::string what = w.Next("set");
      if (what != "set") Fail("clock takes set YYYY-MM-DD HH:MM:SS, not '" + what + "'");
      const std::string text = w.RestTrimmed("date and time");
      Act({"clock", text});
      answer["now"] = LocalClock::NowText();
    } else if (cmd == "seed") {
      const long long n = ParseInteger(w.Next("seed"), 0, UINT32_MAX, "the seed");
      w.Done();
      Act({"seed", static_cast<uint32_t>(n)});
    } else if (cmd == "log") {
      w.Done();
      answer["lines"] = Log::TakeLines();
    } else if (cmd == "host") {
      const std::string what = w.Next("sent, send or video");
      if (what == "sent") {
        w.Done();
        Answer sent = Answer::array();
        for (auto& c : DesktopHost::Get().TakeSent()) sent.push_back({{"name", c.name}, {"param", c.param}});
        answer["sent"] = std::move(sent);
      } else if (what == "send") {
        const std::string handler = w.Next("handler");
        DesktopHost::Get().Deliver(handler, w.Rest());
        // One frame follows the delivery, so unlike the other host commands this one moves the
        // game clock by a step.
        RunFrame();
      } else if (what == "video") {
        const std::string name = w.RestTrimmed("grant, fail or manual");
        if (!VideoPolicyFromName(name)) Fail("host video takes grant, fail or manual, not '" + name + "'");
        Act({"video", name});
      } else {
        Fail("host takes sent, send HANDLER [ARG] or video grant|fail|manual, not '" + what + "'");
      }
    } else if (cmd == "screenshot") {
      const std::string file = w.RestTrimmed("file");
      std::string err;
      if (!Screenshot(file, err)) Fail("screenshot: " + err);
      answer["file"] = file;
    } else if (cmd == "quit") {
      w.Done();
      // Set before the quit step and the store check, so Run stops even when the answer below
      // turns into an error.
      quitting_ = true;
      Runtime::Get().Quit();
      if (Store::Get().Dirty())
        Fail(std::string("quitting, but the store could not be saved: ") + Describe(Store::Get().Trouble()) +
             " (see the log)");
    } else {
      Fail("unknown command '" + cmd + "'");
    }
  } catch (const CommandError& e) {
    // Replaces the answer as a whole, so keys filled in before the failure are not sent. What the
    // command had already done, such as frames run, is not undone.
    answer = {{"ok", false}, {"error", e.what()}};
  } catch (const std::exception& e) {
    // Game code threw while the command ran: report it, keep the driver going.
    Log::Error("driver: '" + Log::Cut(line) + "' threw: " + Log::Cut(e.what()));
    answer = {{"ok", false}, {"error", std::string("exception: ") + e.what()}};
  }
  // Runs after the handlers, so both successful and failed answers pass through it.
  TidyNumbers(answer);
  return answer;
}

}  // namespace velmo
