/*
 * Boots the game inside the test process, feeds it input and reads its state back. The constructor
 * resets the shared runtime before booting into a temporary folder, and the destructor shuts the
 * game down before that folder goes. Steps that need time go through Frames, which also waits for
 * the store, so a caller sees finished commits. Lookups go through Get, which reports a missing
 * object itself, so callers just return. Log lines are moved from the engine's capture into log_
 * by Drain, and the log readers work from there, except LoggedErrors, which reads the log file.
 */
#include "tests/support/Harness.h"

#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include "app/Boot.h"
#include "app/DriverInspect.h"
#include "engine/Input.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "engine/world/Camera.h"
#include "host/HostActivity.h"

namespace velmo::test {
namespace {

// "Class.name" split at its dot; fails the test and answers false when it is not of that form.
bool SplitDot(std::string_view text, std::string& cls, std::string& name) {
  // Splits at the first dot: "Board.score" gives "Board" and "score", while ".score" and "Board."
  // are refused.
  const auto dot = text.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == text.size()) {
    ADD_FAILURE() << "expected Class.name, not '" << text << "'";
    return false;
  }
  cls = text.substr(0, dot);
  name = text.substr(dot + 1);
  return true;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (auto& l : lines) all += "\n  " + l;
  return all;
}

}  // namespace

Harness::Harness(HarnessOptions options) : assets_(options.assets) {
  // Only reports the clash; construction goes on, and the destructor lowers the count either way.
  if (++alive_ > 1) ADD_FAILURE() << "a second Harness while one is alive: they would share one runtime";
  velmo::Log::SetConsole(options.console);
  Runtime::Get().Reset();  // whatever an earlier test left behind
  // Taken after the reset, so lines logged by the reset are dropped too.
  velmo::Log::TakeLines();
  // The host starts from its defaults: an earlier harness may have loaded a configuration.
  DesktopHost::Get().SetConfig({});

  Options boot;
  boot.dataDir = data_.string();
  boot.seed = options.seed;
  boot.lang = options.lang;
  boot.assets = options.assets;
  boot.hostConfig = options.hostConfig.string();
  std::string inUse;
  if (!Boot(boot, &inUse)) ADD_FAILURE() << inUse;
  DesktopHost::Get().SetVideoPolicy(options.video);
  // Drops what was sent during boot, so a test's first TakeSent holds only later commands.
  DesktopHost::Get().TakeSent();
  if (!options.clock.empty()) SetClock(options.clock);
}

Harness::~Harness() {
  --alive_;
  // The destructor's body runs before the members are destroyed, so the store and log file are
  // closed while their folder still exists.
  Shutdown();  // scenes destroyed, store closed, log file closed
  Paths::SetDataDir({});
  LocalClock::UseSystem();
  HostActivity::SetCurrent(nullptr);
  velmo::Log::TakeLines();
}

bool Harness::Load(const std::string& scene) {
  // Listened to for this load only: a test that resets the runtime drops every listener.
  std::vector<std::string> loaded;
  // The listener holds a reference to the local list, so it must be removed before this method
  // returns, whether or not the scene was known.
  const int token = SceneManager::Get().AddSceneLoaded([&loaded](Scene& s) { loaded.push_back(s.name()); });
  const bool known = SceneManager::Get().LoadScene(scene);
  if (known) Frames(1);
  SceneManager::Get().RemoveSceneLoaded(token);
  // The requested scene must be the last one loaded in that frame; if another was loaded after it,
  // this counts as a failure.
  if (known && !loaded.empty() && loaded.back() == scene) return true;
  Drain();
  ADD_FAILURE() << "scene '" << scene << "' was not loaded; the log:" << Lines(log_);
  return false;
}

std::string Harness::ActiveScene() const {
  Scene* s = SceneManager::Get().activeScene();
  return s ? s->name() : std::string();
}

void Harness::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    // The step is asked for anew each frame, so a change of frame rate takes effect from the next
    // one.
    Runtime::Get().Frame(Time::FrameStep());
    Store::Get().WaitIdle();  // a frame on screen outlasts the commit it starts: what follows sees it done
  }
}

void Harness::Advance(double seconds) {
  // The same epsilon as the driver: "Advance(1)" is exactly 60 frames at 60 fps.
  const double until = Time::unscaledTime() + seconds - 1e-9;
  while (Time::unscaledTime() < until) Frames(1);
}

bool Harness::SetClock(const std::string& text) {
  const auto at = LocalClock::Parse(text);
  if (!at || !LocalClock::Set(*at)) {
    ADD_FAILURE() << "not a local date and time 'YYYY-MM-DD HH:MM:SS': '" << text << "'";
    return false;
  }
  return true;
}

void Harness::Seed(uint32_t seed) { Random::Seed(seed); }

GameObject* Harness::Find(const std::string& path) const { return SceneManager::Get().FindPathInclusive(path); }

GameObject* Harness::Get(const std::string& path) const {
  GameObject* go = Find(path);
  if (!go) ADD_FAILURE() << "no object at '" << path << "' (scene '" << ActiveScene() << "')";
  return go;
}

void Harness::NoComponent(const std::string& path, std::string_view cls) const {
  ADD_FAILURE() << "'" << path << "' has no " << cls;
}

std::optional<std::string> Harness::Tap(const std::string& path) {
  GameObject* go = Get(path);
  if (!go) return std::nullopt;
  // The frames between press and release go through Frames, so the store is idle after each of
  // them.
  const auto tapped = inspect::Tap(*go, [this] { Frames(1); });
  if (!tapped) {
    ADD_FAILURE() << "'" << path << "' has no place on the screen";
    return std::nullopt;
  }
  // Having a place on the screen does not mean the tap was taken; hit says what took it, if
  // anything did.
  return tapped->hit;
}

bool Harness::Click(const std::string& path, std::string* why) {
  GameObject* go = Get(path);
  if (!go) return false;
  std::string err;
  const bool clicked = inspect::Click(*go, err);
  // Written after a successful click as well, but left untouched when the object is missing.
  if (why) *why = err;
  return clicked;
}

std::optional<Vec2> Harness::Screen(const std::string& path) const {
  GameObject* go = Get(path);
  return go ? inspect::ScreenPoint(*go) : std::nullopt;
}

void Harness::PointerDown(Vec2 screen, PointerSource source) { inspect::PointerDown(screen, source); }
void Harness::PointerMove(Vec2 screen) { inspect::PointerMove(screen); }
void Harness::Wheel(float notches) { inspect::Wheel(notches); }
void Harness::PointerUp() { inspect::PointerUp(); }

std::optional<Vec2> Harness::WorldToScreen(Vec3 world) const {
  const Camera* cam = Camera::main();
  if (!cam) return std::nullopt;
  const Vec3 s = cam->WorldToScreenPoint(world);
  return Vec2{s.x, s.y};
}

bool Harness::PressAt(Vec3 world, PointerSource source) {
  const auto at = WorldToScreen(world);
  if (!at) {
    ADD_FAILURE() << "no main camera to press through (scene '" << ActiveScene() << "')";
    return false;
  }
  PointerDown(*at, source);
  Frames(1);
  return true;
}

bool Harness::MoveTo(Vec3 world, int frames) {
  // The target is turned into a screen point once, before the first step, so a camera that moves
  // during the frames does not shift it.
  const auto to = WorldToScreen(world);
  if (!to) {
    ADD_FAILURE() << "no main camera to move through (scene '" << ActiveScene() << "')";
    return false;
  }
  const Vec2 from = Input::mousePosition();
  // A count below 1 still makes one step, which also keeps the division below from dividing by
  // zero.
  const int steps = std::max(1, frames);
  // Starts at 1 because the pointer is already at from. From x 100 to 200 in 4 steps, t is 0.25,
  // 0.5, 0.75 and 1, and the pointer goes to 125, 150, 175 and 200.
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    PointerMove(from + (*to - from) * t);
    Frames(1);
  }
  return true;
}

void Harness::Release() {
  PointerUp();
  Frames(1);
}

bool Harness::Drag(Vec3 from, Vec3 to, int frames, PointerSource source) {
  // A failed press skips the move. A full drag with the default 10 steps runs 12 frames: one for
  // the press, ten for the move and one for the release.
  if (!PressAt(from, source) || !MoveTo(to, frames)) return false;
  Release();
  return true;
}

void Harness::KeyDown(const std::string& name) {
  std::string err;
  if (!inspect::Key(name, true, err)) ADD_FAILURE() << err;
}

void Harness::KeyUp(const std::string& name) {
  std::string err;
  if (!inspect::Key(name, false, err)) ADD_FAILURE() << err;
}

std::optional<nlohmann::json> Harness::Field(const std::string& path, std::string_view classDotMember) const {
  std::string cls, member;
  // Each way to fail reports its own reason, so a nullopt here always comes with a test failure.
  if (!SplitDot(classDotMember, cls, member)) return std::nullopt;
  GameObject* go = Get(path);
  if (!go) return std::nullopt;
  const velmo::Component* c = go->GetComponent(cls);
  if (!c) {
    NoComponent(path, cls);
    return std::nullopt;
  }
  auto v = Registry::Get().Member(*c, member);
  if (!v) ADD_FAILURE() << cls << " has no registered member " << member;
  return v;
}

std::optional<nlohmann::json> Harness::Static(std::string_view classDotField) const {
  auto v = Registry::Get().Static(classDotField);
  if (!v) ADD_FAILURE() << "no class-wide field " << classDotField;
  return v;
}

bool Harness::Call(const std::string& path, std::string_view classDotMethod, const std::string& arg) {
  std::string cls, method;
  if (!SplitDot(classDotMethod, cls, method)) return false;
  GameObject* go = Get(path);
  if (!go) return false;
  velmo::Component* c = go->GetComponent(cls);
  const ClassInfo* info = Registry::Get().Find(cls);
  // The operation is looked up on the class, not the object, so a missing component and a missing
  // operation can be told apart in the message.
  const OpInfo* op = info ? info->FindOp(method) : nullptr;
  if (!c || !op) {
    ADD_FAILURE() << "'" << path << "' has no " << cls << (c ? " operation " + method : std::string());
    return false;
  }
  ArgValue value;
  std::string err;
  // The text is checked against the kind of argument the operation takes before anything is
  // called, so a bad argument leaves the game untouched.
  if (op->arg != ArgKind::None) {
    auto parsed = ParseArg(op->arg, arg, err);
    if (!parsed) {
      ADD_FAILURE() << classDotMethod << ": " << err;
      return false;
    }
    value = *parsed;
    // For an object argument the text is a path, resolved here; Get has already reported it when
    // nothing is there.
    if (op->arg == ArgKind::Object && !(value.obj = Get(arg))) return false;
  } else if (!arg.empty()) {
    ADD_FAILURE() << classDotMethod << " takes no argument";
    return false;
  }
  if (Registry::Get().Call(*c, method, value, err)) return true;
  ADD_FAILURE() << classDotMethod << " on '" << path << "': " << err;
  return false;
}

Store& Harness::store() const { return Store::Get(); }

void Harness::Drain() {
  // Taking the lines empties the engine's capture, so log_ becomes their only copy in memory.
  // Lines are only ever appended to it, which keeps taken_ valid.
  auto lines = velmo::Log::TakeLines();
  log_.insert(log_.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
}

std::vector<std::string> Harness::TakeLog() {
  Drain();
  // With 5 lines in log_ and taken_ at 3, this returns the last two and moves taken_ to 5. Reading
  // through LogSoFar or Logged does not move it.
  std::vector<std::string> out(log_.begin() + static_cast<std::ptrdiff_t>(taken_), log_.end());
  taken_ = log_.size();
  return out;
}

const std::vector<std::string>& Harness::LogSoFar() {
  Drain();
  // This is the live list: a later call that drains may add lines and move the strings, so copy
  // what has to last.
  return log_;
}

bool Harness::Logged(std::string_view part) {
  for (const auto& l : LogSoFar())
    if (l.find(part) != std::string::npos) return true;
  return false;
}

std::vector<std::string> Harness::LoggedErrors() const {
  std::vector<std::string> errors;
  // A missing or unreadable log file reads as empty and gives no errors.
  std::istringstream file(ReadFile(Paths::LogFile()));
  for (std::string line; std::getline(file, line);)
    if (line.find(" [error] ") != std::string::npos) errors.push_back(line);
  return errors;
}

std::vector<SentCommand> Harness::TakeSent() { return DesktopHost::Get().TakeSent(); }

void Harness::HostSend(const std::string& handler, const std::string& arg) {
  DesktopHost::Get().Deliver(handler, arg);
  // Runs a frame after delivery, so the caller sees the state once the game has had a frame to
  // react.
  Frames(1);
}

void Harness::SetVideoPolicy(VideoPolicy p) { DesktopHost::Get().SetVideoPolicy(p); }

}  // namespace velmo::test
