// Per-frame input state: mouse, touches and keys, as game code reads them, and the feed functions the
// window runner and the automation driver call between frames.
// - Positions are screen pixels of the 1920 x 1080 reference, origin at the top left, y down.
// - "Down"/"Up" flags hold for the one frame after the feed that set them: the frame loop clears them
//   in its EndFrame pass (the Input system registers itself on the first feed).
// - A touch also shows as the left mouse button at the touch position (first touch only), so code that
//   reads the mouse works on a touch screen. The back key is Escape.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace velmo {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{};       // screen pixels, top-left origin
  Vec2 deltaPosition{};  // moved since the last frame
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

// Where a fed pointer comes from: a mouse keeps hovering after release, a touch leaves the screen.
enum class PointerSource { Mouse, Touch };

// One call of a feed function, as the recorder of a run keeps it and its replay gives it back.
struct InputEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, Wheel, ButtonDown, ButtonUp, KeyDown, KeyUp };
  Kind kind = Kind::PointerMove;
  float x = 0, y = 0;  // pointer: screen pixels; wheel: notches (x right, y away)
  PointerSource source = PointerSource::Mouse;
  int button = 0;   // ButtonDown / ButtonUp (1, 2)
  std::string key;  // KeyDown / KeyUp, as fed
};

class Input {
 public:
  // --- mouse (button 0 = left, 1 = right, 2 = middle)
  static Vec2 mousePosition();
  static bool mousePresent();                  // a mouse position is known, or a finger is on the screen
  static bool GetMouseButton(int button);      // held
  static bool GetMouseButtonDown(int button);  // went down this frame
  static bool GetMouseButtonUp(int button);    // went up this frame
  // Wheel notches turned this frame (y > 0: away from the player, x > 0: to the right).
  static Vec2 mouseScrollDelta();

  // --- touches (the first touch is also reported as mouse button 0)
  static int touchCount();
  static Touch GetTouch(int index);  // a default Touch (logged) when index is out of range

  // --- keys by name: "Escape", "Space", "Return", "P", "R", "F11", "Alpha1" (also "1"), ...
  // Names are case-insensitive; digits and letters are normalised ("1" == "Alpha1", "p" == "P").
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);
  static bool anyKey();
  static bool anyKeyDown();
  // The device's back key (Escape on the desktop).
  static bool BackKeyDown() { return GetKeyDown("Escape"); }
  static bool BackKeyUp() { return GetKeyUp("Escape"); }
  static std::string CanonicalKey(std::string_view name);

  // --- the unified pointer the event system routes (mouse or first touch)
  struct Pointer {
    bool present = false;  // a position is known (a touch: until the frame after its release)
    Vec2 position{};
    bool held = false;
    bool down = false;   // pressed this frame
    bool up = false;     // released this frame
    bool moved = false;  // position changed this frame
    Vec2 wheel{};        // wheel notches this frame
    PointerSource source = PointerSource::Mouse;
  };
  static Pointer pointer();

  // --- feed (window runner, driver, tests); call between frames or during one
  static void PointerDown(float x, float y, PointerSource source = PointerSource::Mouse);
  static void PointerMove(float x, float y);
  static void PointerUp();
  // Wheel notches at the pointer's position; several feeds in one frame add up.
  static void MouseWheel(float dx, float dy);
  // Other mouse buttons (1, 2); button 0 goes through PointerDown/PointerUp.
  static void MouseButtonDown(int button);
  static void MouseButtonUp(int button);
  static void KeyDown(std::string_view name);
  static void KeyUp(std::string_view name);

  // Calls the feed function `e` stands for.
  static void Feed(const InputEvent& e);
  // Told of every feed, before it takes effect (a run's recorder); empty: nobody. Main thread only.
  static void SetObserver(std::function<void(const InputEvent&)> observer);

  // Clears this-frame flags and ages touches (Began/Moved -> Stationary, Ended removed).
  static void EndFrame();
  static void Reset();
  // Registers the end-of-frame system with the runtime (idempotent; feeds call it).
  static void Install();
};

}  // namespace velmo
