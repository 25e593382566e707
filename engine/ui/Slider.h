// A UI slider: value between minValue and maxValue (whole numbers optional), a fill rectangle and a
// handle that follow the value, value-changed bindings plus C++ listeners; dragging sets the value.
// - Every change of value (setter, drag, tween) clamps, rounds when wholeNumbers, moves the fill and
//   handle anchors, and notifies: bindings without a fixed argument receive the new value.
// - SetValueWithoutNotify changes it quietly (used when a scene or a panel resets a bar).
#pragma once

#include <functional>
#include <vector>

#include "engine/Binding.h"
#include "engine/Component.h"
#include "engine/Tween.h"
#include "engine/ui/ListenerList.h"
#include "engine/ui/PointerHandler.h"

namespace velmo {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component, public PointerHandler, public Valued {
  VELMO_CLASS(Slider)
 public:
  std::vector<Binding> onValueChanged;  // scene field "onValueChanged"

  float value() const { return value_; }
  void setValue(float v);
  void SetValueWithoutNotify(float v);
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  void setMinValue(float v);
  void setMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void setWholeNumbers(bool on);
  // Value mapped to 0..1 between min and max.
  float normalizedValue() const;
  void setNormalizedValue(float t);
  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }
  bool IsInteractable() const;
  SliderDirection direction() const { return direction_; }
  GameObject* fillRect() const { return fillRect_.get(); }
  void setFillRect(GameObject* g);
  GameObject* handleRect() const { return handleRect_.get(); }
  void setHandleRect(GameObject* g);

  int AddListener(std::function<void(float)> fn);
  void RemoveListener(int token);
  void RemoveAllListeners();

  // Tweens of the slider value.
  float tweenValue() const override { return value_; }
  void setTweenValue(float v) override { setValue(v); }

  void Awake() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  bool WantsDrag() const override { return true; }

 private:
  float Clean(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(Vec2 screen);

  float value_ = 0;
  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  bool interactable_ = true;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Handle<GameObject> fillRect_;
  Handle<GameObject> handleRect_;
  ListenerList<float> listeners_;  // a copy starts without them
};

}  // namespace velmo
