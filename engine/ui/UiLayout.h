// Where UI objects are on the screen, for hit tests, the driver and the renderer.
// - UI space: the 1920 x 1080 reference, origin at the lower left, y up (what GameObject rectangles use).
//   Screen space (every public position of input, the event system and the driver): the same pixels with
//   the origin at the top left, y down.
// - A UI object's matrix chains the local transforms of it and its UI ancestors; it stops at the first
//   ancestor without a rectangle (a canvas under a world object is laid out on the reference screen).
#pragma once

#include <optional>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace velmo {

inline Vec2 UiToScreen(Vec2 ui) { return {ui.x, kReferenceHeight - ui.y}; }
inline Vec2 ScreenToUi(Vec2 screen) { return {screen.x, kReferenceHeight - screen.y}; }

// Local space of `go` (pivot at 0,0) to UI space.
Affine2 UiMatrix(const GameObject& go);
// Axis-aligned bounds of the object's rectangle in UI space (x, y = lower-left corner).
Rect UiRect(const GameObject& go);
// The same in screen space: x, y = the TOP-left corner, h grows downwards.
Rect ScreenRect(const GameObject& go);
// Whether the screen point lies inside the object's (possibly rotated or scaled) rectangle. A rectangle
// scaled to nothing contains no point.
bool RectContainsScreenPoint(const GameObject& go, Vec2 screen);
// The object's centre on the screen: its rectangle's centre for UI objects, else its world position
// through the main camera; nullopt for a world object when there is no camera.
std::optional<Vec2> ScreenCenter(const GameObject& go);

// Canvas groups on the object and above it: product of their alphas; whether all allow interaction;
// whether all block raycasts (a group with blocksRaycasts off lets the pointer through its subtree).
float GroupAlpha(const GameObject& go);
bool GroupsInteractable(const GameObject& go);
bool GroupsBlockRaycasts(const GameObject& go);

}  // namespace velmo
