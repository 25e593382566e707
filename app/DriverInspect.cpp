/*
 * Turns questions and input from the driver into calls on particular component types.
 * AddComponentState looks up the components it knows on an object and writes their state into a
 * JSON answer. Tap combines the rest: it finds the object's screen point, asks what lies there,
 * then presses and releases with a frame after each. Click skips the screen and goes straight to
 * the button. The pointer, wheel and key functions pass their arguments on to Input.
 */
#include "app/DriverInspect.h"

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/Input.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/world/Renderer.h"
#include "engine/world/TextMesh.h"

namespace velmo::inspect {
namespace {

using Answer = nlohmann::ordered_json;

Answer ColorJson(Color c) { return Answer::array({c.r, c.g, c.b, c.a}); }

}  // namespace

void AddComponentState(const GameObject& go, Answer& answer) {
  const auto* text = go.GetComponent<Text>();
  const auto* image = go.GetComponent<Image>();
  const auto* button = go.GetComponent<Button>();
  const auto* slider = go.GetComponent<Slider>();
  const auto* group = go.GetComponent<CanvasGroup>();
  const auto* renderer = go.GetComponent<Renderer>();
  const auto* mesh = go.GetComponent<TextMesh>();
  const auto* animator = go.GetComponent<Animator>();

  // Text and TextMesh share one key, and Text wins if an object has both.
  if (text) answer["text"] = text->text();
  else if (mesh) answer["text"] = mesh->text();

  // Not the whole of Click's test, which also requires an active object and asks IsInteractable().
  if (button) answer["interactable"] = button->interactable();
  else if (slider) answer["interactable"] = slider->interactable();

  if (image) {
    // A picture component with no sprite gives null, while an object with no picture component has
    // no "sprite" key at all.
    answer["sprite"] = image->sprite().empty() ? Answer() : Answer(image->sprite().name);
    answer["fill"] = image->fillAmount();
  } else if (renderer) {
    answer["sprite"] = renderer->sprite().empty() ? Answer() : Answer(renderer->sprite().name);
  }

  // Colour and alpha: the picture or text first, then whatever else can be tinted or faded; a
  // canvas group's alpha is what the player sees fade, so it wins for alpha.
  const Tintable* tint = nullptr;
  if (image) tint = image;
  else if (text) tint = text;
  const Fadable* fade = group;
  for (auto& c : go.components()) {
    if (c->pendingDestroy()) continue;
    // Reached when there is neither Image nor Text: the first live component that can be tinted
    // decides, in component order, so the order matters when several qualify.
    if (!tint) tint = dynamic_cast<const Tintable*>(c.get());
    if (!fade) fade = dynamic_cast<const Fadable*>(c.get());
  }
  if (tint) answer["color"] = ColorJson(tint->tint());
  if (fade) answer["alpha"] = fade->alpha();

  if (animator) answer["state"] = animator->currentState();
  if (slider) answer["value"] = slider->value();

  if (button) {
    // Written even when empty, so a button with nothing bound shows [] and differs from an object
    // without a button.
    Answer bindings = Answer::array();
    for (const Binding& b : button->onClick) bindings.push_back(b.Text());
    answer["bindings"] = bindings;
  }
}

std::optional<Vec2> ScreenPoint(const GameObject& go) { return ScreenCenter(go); }

GameObject* HitAt(Vec2 screen) { return EventSystem::HitTest(screen); }

std::optional<Tapped> Tap(const GameObject& go, const std::function<void()>& frame) {
  const auto at = ScreenPoint(go);
  if (!at) return std::nullopt;
  Tapped t{*at, std::nullopt};
  if (GameObject* hit = HitAt(*at)) t.hit = hit->Path();
  PointerDown(*at);
  // The frame between press and release lets the game see the pointer down; without it both would
  // fall into the same frame.
  frame();
  PointerUp();
  frame();
  return t;
}

bool Click(GameObject& go, std::string& err) {
  auto* button = go.GetComponent<Button>();
  // The comma expression sets err and returns false in one statement. The checks run in order and
  // the first failure names the reason, so an inactive button that is also not interactable
  // reports "is inactive".
  if (!button) return err = "has no Button", false;
  if (!go.activeInHierarchy()) return err = "is inactive", false;
  if (!button->IsInteractable()) return err = "is not interactable", false;
  if (!button->Click()) return err = "did not take the click (see the log)", false;
  return true;
}

void PointerDown(Vec2 screen, PointerSource source) { Input::PointerDown(screen.x, screen.y, source); }
void PointerMove(Vec2 screen) { Input::PointerMove(screen.x, screen.y); }
void PointerUp() { Input::PointerUp(); }
void Wheel(float notches) { Input::MouseWheel(0, notches); }

bool Key(const std::string& name, bool down, std::string& err) {
  if (name.empty()) return err = "missing key name", false;
  if (down) Input::KeyDown(name);
  else Input::KeyUp(name);
  return true;
}

}  // namespace velmo::inspect
