// Pointer events on world objects (those with a collider), for behaviours that want them.
// - The event system sends them when no UI element is under the pointer: the nearest collider hit by a
//   ray from the main camera decides the object; every enabled handler behaviour on it gets the call.
// - Drag and Up go to the object that got the Down, wherever the pointer is then; UpAsButton follows Up
//   only when the pointer is released over that same object.
#pragma once

namespace velmo {

class WorldPointerHandler {
 public:
  virtual ~WorldPointerHandler() = default;
  virtual void OnMouseEnter() {}
  virtual void OnMouseExit() {}
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}  // every frame while held after the down frame
  virtual void OnMouseUp() {}
  virtual void OnMouseUpAsButton() {}
};

}  // namespace velmo
