// What the automation driver needs to know about particular components: the state `get` reports
// (texts, pictures, fills, colours, animator states, slider values, button bindings), where an object
// is on the screen, what a tap there reaches, clicks, and the input feed.
// - Kept apart from the command parser so that a new kind of component is one place to change.
// - Screen points are pixels of the 1920 x 1080 reference, origin top left, y down.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Math.h"

namespace velmo::inspect {

// Adds text / interactable / sprite / fill / color / alpha / state / value / bindings to `answer` for
// the components `go` carries (only the keys that apply).
void AddComponentState(const GameObject& go, nlohmann::ordered_json& answer);

std::optional<Vec2> ScreenPoint(const GameObject& go);
// The path owner of what a tap at `screen` would reach (may be another object on top); null if nothing.
GameObject* HitAt(Vec2 screen);

struct Tapped {
  Vec2 at;                         // the screen point tapped
  std::optional<std::string> hit;  // path of what took the tap; nullopt: nothing did
};
// A player's tap at the centre of `go`: pointer down, `frame()`, pointer up, `frame()`. What takes the
// tap is decided before the press (the press may move or destroy it). Nullopt, with nothing pressed,
// when `go` has no place on the screen. Shared by the driver's `tap` and the test harness.
std::optional<Tapped> Tap(const GameObject& go, const std::function<void()>& frame);
// Clicks the button on `go` as the player would, whatever lies on top. False with `err` ("has no
// Button", "is inactive", "is not interactable") when no click happens.
bool Click(GameObject& go, std::string& err);

void PointerDown(Vec2 screen, PointerSource source = PointerSource::Mouse);
void PointerMove(Vec2 screen);
void PointerUp();
// Wheel notches at the pointer (y > 0: away from the player, towards the top of a list).
void Wheel(float notches);
// A key pressed (down) or released this frame; false with `err` for an empty name.
bool Key(const std::string& name, bool down, std::string& err);

}  // namespace velmo::inspect
