/*
 * Turns pointer events, key holds and interactable changes into one look and one click action. The
 * pointer and key handlers update the hovered, pressed and held flags, then call
 * RefreshTransition, which derives the look from state() and pushes the matching tint to the
 * graphic. Click() and OnPointerClick both check IsInteractable before calling Invoke, which
 * checks nothing itself. Disabling the button clears all three flags.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/EnumField.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiLayout.h"

namespace velmo {

void Button::setInteractable(bool on) {
  if (on == interactable_) return;
  interactable_ = on;
  // Drops a press in progress, so that switching back on under a hovering pointer shows
  // Highlighted rather than Pressed when no key is held.
  if (!on) pressed_ = false;
  RefreshTransition();
  if (gameObject()) go().MarkChanged();
}

bool Button::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && !pendingDestroy() && GroupsInteractable(go());
}

// The first match wins: a non-interactable button ignores holds and hover, and a held key looks
// pressed even with the pointer elsewhere.
Button::State Button::state() const {
  if (!IsInteractable()) return State::Disabled;
  if (keyHeld_) return State::Pressed;
  if (pressed_ && hovered_) return State::Pressed;  // dragged off while held: not pressed-looking
  if (hovered_) return State::Highlighted;
  return State::Normal;
}

Graphic* Button::targetGraphicOrOwn() const {
  // A target object without a Graphic yields null; the button's own graphic is not used as a
  // substitute.
  if (GameObject* g = targetGraphic_.get()) return g->GetComponent<Graphic>();
  return gameObject() ? go().GetComponent<Graphic>() : nullptr;
}

void Button::RefreshTransition() {
  // With transition None the graphic keeps whatever tint it already has.
  if (transition_ != ButtonTransition::ColorTint || !gameObject()) return;
  Graphic* g = targetGraphicOrOwn();
  if (!g) return;
  switch (state()) {
    case State::Normal: g->setTransitionTint(normalColor_); break;
    case State::Highlighted: g->setTransitionTint(highlightedColor_); break;
    case State::Pressed: g->setTransitionTint(pressedColor_); break;
    case State::Disabled: g->setTransitionTint(disabledColor_); break;
  }
}

void Button::Invoke() {
  // Selection comes first, because the button may be gone once the bindings have run.
  EventSystem::SetSelectedGameObject(gameObject());
  // Copies: a binding or listener may change the lists (or destroy this button) while they run.
  const std::vector<Binding> bindings = onClick;
  Handle<Button> self(this);
  for (const Binding& b : bindings) b.Invoke();
  // The handle tests false once a binding has destroyed the button; listeners_ is a member, so it
  // must not be touched then.
  if (!self) return;
  listeners_.Call();
}

bool Button::Click() {
  if (!IsInteractable()) {
    Log::Warn("Button '" + (gameObject() ? go().Path() : std::string("?")) + "' is not interactable; click ignored");
    return false;
  }
  Invoke();
  return true;
}

void Button::SetKeyHeld(bool held) {
  if (held == keyHeld_) return;
  keyHeld_ = held;
  RefreshTransition();
  if (gameObject()) go().MarkChanged();
}

int Button::AddListener(std::function<void()> fn) { return listeners_.Add(std::move(fn)); }
void Button::RemoveListener(int token) { listeners_.Remove(token); }
void Button::RemoveAllListeners() { listeners_.Clear(); }

void Button::OnEnable() {
  EventSystem::Install();
  RefreshTransition();
}

void Button::OnDisable() {
  hovered_ = pressed_ = keyHeld_ = false;
  RefreshTransition();
}

// A copy must not start out hovered, pressed or key-held just because its source was.
void Button::CopyFrom(const Component&) { hovered_ = pressed_ = keyHeld_ = false; }

void Button::OnPointerEnter(const PointerEvent&) {
  hovered_ = true;
  RefreshTransition();
}

void Button::OnPointerExit(const PointerEvent&) {
  hovered_ = false;
  RefreshTransition();
}

void Button::OnPointerDown(const PointerEvent&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  RefreshTransition();
}

void Button::OnPointerUp(const PointerEvent&) {
  // Cleared without an interactable check, so a press still ends if a canvas group above blocked
  // the button meanwhile.
  pressed_ = false;
  RefreshTransition();
}

void Button::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) Invoke();
}

namespace {
constexpr std::array<std::string_view, 2> kTransitionNames{"None", "ColorTint"};
}

void Button::Describe(ClassBuilder<Button>& c) {
  c.field("interactable", &Button::interactable_)
      .field("onClick", &Button::onClick)
      .custom(
          "transition",
          [](Button& b, const SceneValue& j, ReadContext&, std::string& err) {
            return ReadEnumField(j, kTransitionNames, b.transition_, err);
          },
          [](const Button& b) { return WriteEnumField(b.transition_, kTransitionNames); })
      .field("targetGraphic", &Button::targetGraphic_)
      .field("normalColor", &Button::normalColor_)
      .field("highlightedColor", &Button::highlightedColor_)
      .field("pressedColor", &Button::pressedColor_)
      .field("disabledColor", &Button::disabledColor_)
      .getter("bindings", [](const Button& b) {
        Json a = Json::array();
        for (auto& bind : b.onClick) a.push_back(bind.Text());
        return a;
      });
}

}  // namespace velmo
