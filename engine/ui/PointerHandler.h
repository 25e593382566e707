// Pointer events on UI objects, for any component that wants them (buttons, sliders, press animations).
// - The event system sends them to the nearest object, from the topmost hit upwards, that carries an
//   active and enabled handler; every handler component on that object gets the event.
// - Enter/exit follow the pointer; up goes to the object that got the down, wherever the pointer is then;
//   click follows up only when the pointer is released over the object it was pressed on.
// - A press that moves kDragThreshold pixels becomes a drag of the nearest scroll area (ScrollHandler)
//   at or above what was pressed, unless the pressed handler takes drags itself (a slider): the pressed
//   object then gets its up at once and no click. The wheel goes to the scroll area under the pointer.
#pragma once

#include "engine/Math.h"

namespace velmo {

class GameObject;

struct PointerEvent {
  Vec2 position{};                // screen pixels, top-left origin
  GameObject* pressed = nullptr;  // the object that got the last down (may be null)
  Vec2 pressPosition{};           // where the pointer went down (screen pixels)
};

// Screen pixels a held pointer moves before its press turns into a scroll drag.
inline constexpr float kDragThreshold = 12;

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  // The pointer moved while held, on the object that got the down.
  virtual void OnDrag(const PointerEvent&) {}
  // Whether this handler follows drags itself, so a scroll area around it must not take them.
  virtual bool WantsDrag() const { return false; }
};

// A scrolling area: drags that start on it or on anything inside it, and wheel turns over it.
class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void OnBeginDrag(const PointerEvent&) {}  // position: now; pressPosition: where it went down
  virtual void OnDragMove(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  // Wheel notches this frame: y > 0 away from the player (towards the top of a list).
  virtual void OnScroll(Vec2 /*wheel*/, const PointerEvent&) {}
};

}  // namespace velmo
