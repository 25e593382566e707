// Routes the pointer to the UI and, where no UI element is under it, to world colliders.
// - Runs as a runtime System in PreUpdate, once per frame, after the input feed of that frame: finds the
//   topmost raycast target under the pointer (canvases by sortingOrder, then hierarchy order: later is
//   on top; inactive objects, disabled graphics, raycastTarget off and canvas groups with blocksRaycasts
//   off are skipped), then sends enter/exit/down/up/click/drag to the nearest handler object at or above
//   the hit (see PointerHandler.h).
// - With no UI hit, a ray from the main camera picks the nearest enabled collider; its object's
//   WorldPointerHandler behaviours get OnMouseEnter/Exit/Down/Drag/Up/UpAsButton.
// - The currently selected object is the last clicked button (a handle: null once it is destroyed).
#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace velmo {

class EventSystem {
 public:
  struct UiHit {
    GameObject* target = nullptr;   // the topmost raycast target under the point
    GameObject* handler = nullptr;  // the object that takes its pointer events (may be null)
  };

  // Registers the routing system with the runtime (idempotent; canvases and buttons call it).
  static void Install();

  // The topmost UI element under a screen point (top-left pixels).
  static UiHit RaycastUi(Vec2 screen);
  // What a tap at `screen` would reach: the UI handler object, else the UI element that blocks it, else
  // the object of the world collider hit through the main camera; null when nothing is there.
  static GameObject* HitTest(Vec2 screen);

  static GameObject* currentSelected();
  static void SetSelectedGameObject(GameObject* go);
  // The UI object under the pointer that gets enter/exit, and the one that got the last down.
  static GameObject* hovered();
  static GameObject* pressed();
};

}  // namespace velmo
