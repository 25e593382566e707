// Pointer events on UI objects, for any component that wants them (buttons, sliders, press animations).
// - The event system sends them to the nearest object, from the topmost hit upwards, that carries an
//   active and enabled handler; every handler component on that object gets the event.
// - Enter/exit follow the pointer; up goes to the object that got the down, wherever the pointer is then;
//   click follows up only when the pointer is released over the object it was pressed on.
#pragma once

#include "engine/Math.h"

namespace velmo {

class GameObject;

struct PointerEvent {
  Vec2 position{};               // screen pixels, top-left origin
  GameObject* pressed = nullptr; // the object that got the last down (may be null)
};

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
};

}  // namespace velmo
