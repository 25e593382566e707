// A UI button: interactable flag, click bindings from the scene plus C++ listeners, and a colour
// transition on its target graphic (normal / highlighted / pressed / disabled tints).
// - Clicks come from the event system (press and release on the button) or from Click() (the driver's
//   `click`); either way only while the button is interactable: its own flag and every canvas group
//   above it. A click makes the button the currently selected object.
// - Bindings run in scene order, then the listeners in the order they were added.
#pragma once

#include <functional>
#include <vector>

#include "engine/Binding.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/ListenerList.h"
#include "engine/ui/PointerHandler.h"

namespace velmo {

class Graphic;

enum class ButtonTransition { None, ColorTint };

class Button : public Component, public PointerHandler {
  VELMO_CLASS(Button)
 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };

  std::vector<Binding> onClick;  // scene field "onClick"

  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  // Own flag, enabled, active, and no canvas group above says otherwise.
  bool IsInteractable() const;
  State state() const;

  // Runs the click (bindings, listeners) if interactable; false (and a log line) when it is not.
  bool Click();
  int AddListener(std::function<void()> fn);  // returns a token for RemoveListener
  void RemoveListener(int token);
  void RemoveAllListeners();  // C++ listeners only; scene bindings stay
  size_t listenerCount() const { return listeners_.size(); }

  // Held by a key bound to this button (a desktop shortcut): shows the pressed look while set,
  // whatever the pointer does. The caller clicks and releases; switching the button off releases it.
  void SetKeyHeld(bool held);
  bool keyHeld() const { return keyHeld_; }

  // The graphic the transition tints: targetGraphic if set, else a graphic on the button's object.
  Graphic* targetGraphicOrOwn() const;
  void RefreshTransition();

  void OnEnable() override;
  void OnDisable() override;
  void CopyFrom(const Component& src) override;
  void OnPointerEnter(const PointerEvent&) override;
  void OnPointerExit(const PointerEvent&) override;
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override;

 private:
  bool interactable_ = true;
  ButtonTransition transition_ = ButtonTransition::ColorTint;
  Handle<GameObject> targetGraphic_;
  Color normalColor_{1, 1, 1, 1};
  Color highlightedColor_{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor_{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
  bool hovered_ = false;
  bool pressed_ = false;
  bool keyHeld_ = false;
  void Invoke();
  ListenerList<> listeners_;  // a copy (template instance) starts without them
};

}  // namespace velmo
