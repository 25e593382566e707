// The in-process test harness: the game booted headless the way `velmo --drive` boots it, played the
// way a player and the host app would, and read back the way the driver reads it.
// - The constructor boots (app/Boot.cpp): every class registered, a fresh temporary data folder (store
//   and log in it), the desktop host answering rewarded videos only when told (Manual), a fixed random
//   seed, the local clock set to a fixed date, English unless told otherwise. The destructor shuts the
//   game down (Runtime::Get().Reset(), store closed), puts the clock, language and assets root back and
//   removes the folder.
// - One Harness alive at a time (the runtime is process-wide); main thread only. Frames run only when
//   asked, on the driver's fixed step 1/Time::targetFrameRate() (60 unless a behaviour sets another).
// - Paths are "Root/Child" from a root of any loaded scene, inactive objects included, as in the driver.
//   A step that cannot be carried out (a missing object, an operation that is not registered) fails the
//   running test with the reason and answers null / false / nullopt, so the test goes on to report
//   what else it sees. What the game does with a step (a click refused by a locked button) is an
//   answer, not a failure.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "host/DesktopHost.h"
#include "tests/support/Files.h"
#include "tests/support/RuntimeTest.h"

namespace velmo {
class Store;
}

namespace velmo::test {

struct HarnessOptions {
  uint32_t seed = 7;                          // the random source's seed
  std::string clock = "2024-03-15 10:00:00";  // local date and time at boot; empty: the system's clock
  std::string lang = "en";                    // "en" or "zh"; empty: from the system locale
  std::string assets;                         // assets folder; empty: the game's own assets/
  std::filesystem::path hostConfig;           // desktop host configuration; empty: its defaults
  VideoPolicy video = VideoPolicy::Manual;    // how the host answers rewarded videos
  bool console = false;                       // echo the log on stderr (it is always captured)
};

class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  const std::filesystem::path& dataDir() const { return data_.path(); }

  // --- scenes
  // Loads `scene` as the game would (at the end of a frame) and runs that one frame. False, failing the
  // test with the scene's problems from the log, when it was not loaded.
  bool Load(const std::string& scene);
  std::string ActiveScene() const;  // "" when none

  // --- time
  void Frames(int n = 1);
  // Whole frames until `seconds` of unscaled time have passed (as the driver's `advance`).
  void Advance(double seconds);
  // The local clock, "YYYY-MM-DD HH:MM:SS"; it then moves with unscaled frame time.
  bool SetClock(const std::string& text);
  void Seed(uint32_t seed);

  // --- objects
  GameObject* Find(const std::string& path) const;  // null when there is none (not a failure)
  GameObject* Get(const std::string& path) const;   // the same, failing the test when there is none
  template <class T>
  T* ComponentAt(const std::string& path) const {
    GameObject* go = Get(path);
    T* c = go ? go->GetComponent<T>() : nullptr;
    if (go && !c) NoComponent(path, T::kClassName);
    return c;
  }

  // --- what a player does
  // Taps the object's centre on screen (down, a frame, up, a frame); the path of what took the tap
  // (maybe another object on top), nullopt when nothing did or the object is not on screen.
  std::optional<std::string> Tap(const std::string& path);
  // Clicks the button at `path` whatever lies on top; no frame runs. False, with the reason in `why`,
  // when it is inactive, not interactable or not a button (an outcome, not a test failure).
  bool Click(const std::string& path, std::string* why = nullptr);
  std::optional<Vec2> Screen(const std::string& path) const;  // pixels, origin top left, y down
  void PointerDown(Vec2 screen, PointerSource source = PointerSource::Mouse);
  void PointerMove(Vec2 screen);
  void PointerUp();
  void Wheel(float notches);  // at the pointer; y > 0 away from the player
  // Drags in world points (the world scenes' items), fed as a player's pointer is: each point goes
  // to the screen through the main camera. Without a main camera they fail the test, feed nothing
  // and answer false.
  // Presses at `world` (the mouse, or the first touch) and runs one frame.
  bool PressAt(Vec3 world, PointerSource source = PointerSource::Mouse);
  // Moves the held pointer to `world` in `frames` equal steps on the screen, a frame after each.
  bool MoveTo(Vec3 world, int frames = 10);
  // Releases the pointer where it is and runs one frame.
  void Release();
  // PressAt(from), MoveTo(to, frames), Release().
  bool Drag(Vec3 from, Vec3 to, int frames = 10, PointerSource source = PointerSource::Mouse);
  // Where `world` is on the screen through the main camera; nullopt (not a failure) without one.
  std::optional<Vec2> WorldToScreen(Vec3 world) const;
  void KeyDown(const std::string& name);  // this frame; "Escape" is the back key
  void KeyUp(const std::string& name);

  // --- the game's state, as the driver reads it
  // A registered member of the behaviour of that class on `path` ("Class.member").
  std::optional<nlohmann::json> Field(const std::string& path, std::string_view classDotMember) const;
  std::optional<nlohmann::json> Static(std::string_view classDotField) const;
  // Calls a bindable operation as a binding would; `arg` is written as the driver takes it ("3",
  // "0.5", "true", a text, or a path for an object argument).
  bool Call(const std::string& path, std::string_view classDotMethod, const std::string& arg = {});
  Store& store() const;

  // --- the log
  // The lines logged since the previous TakeLog (or since boot), oldest first, marks kept.
  std::vector<std::string> TakeLog();
  // Every line logged since boot.
  const std::vector<std::string>& LogSoFar();
  // Whether any line since boot contains `part`.
  bool Logged(std::string_view part);
  // The lines logged at error level since boot (from the log file, which keeps the levels).
  std::vector<std::string> LoggedErrors() const;

  // --- the host app
  std::vector<SentCommand> TakeSent();  // every command the game sent since the previous call
  // A host message to handler `handler` of the receiver, then one frame (as the driver's `host send`).
  void HostSend(const std::string& handler, const std::string& arg = {});
  void SetVideoPolicy(VideoPolicy p);

 private:
  void NoComponent(const std::string& path, std::string_view cls) const;
  void Drain();

  static inline int alive_ = 0;  // harnesses alive now; more than one would share the runtime
  TempDir data_{"harness"};
  AssetsRoot assets_;             // after data_: the root is put back before the folder goes
  std::vector<std::string> log_;  // every line since boot
  size_t taken_ = 0;              // lines of log_ already handed out by TakeLog
};

}  // namespace velmo::test
