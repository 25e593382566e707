/*
 * Keeps a number within bounds and shows it through the anchors of a fill and a handle. Setters,
 * tweens and pointer input all go through Set, which cleans the value, stores it, redraws and then
 * notifies. Pointer input is first turned into a fraction of the sliding area, the reverse of what
 * UpdateVisuals does with the value. Loading writes the fields directly, so Awake cleans and draws
 * once without notifying.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/EnumField.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayout.h"

namespace velmo {

namespace {
// In the order of SliderDirection's values; a change to one must be made in the other.
constexpr std::array<std::string_view, 4> kDirectionNames{"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
}

float Slider::Clean(float v) const {
  if (!std::isfinite(v)) {
    Log::Warn("Slider '" + (gameObject() ? go().Path() : std::string("?")) + "': value is not a number; kept");
    return value_;
  }
  // std::clamp needs its lower bound first, and minValue may be the larger one. For bounds 0 and
  // 10, 12.3 becomes 10.
  v = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  if (wholeNumbers_) v = std::round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  v = Clean(v);
  // An unchanged value ends here, so a listener that sets the same value again does not start a
  // loop.
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (!notify) return;
  ArgValue dyn;
  dyn.kind = ArgKind::Float;
  dyn.f = value_;
  // Copies: a callee may change the lists or destroy the slider.
  const std::vector<Binding> bindings = onValueChanged;
  // The handle tells whether a binding destroyed the slider; listeners_ may be touched only if it
  // still exists.
  Handle<Slider> self(this);
  for (const Binding& b : bindings) b.Invoke(dyn);
  if (!self) return;
  listeners_.Call(v);
}

void Slider::setValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::setMinValue(float v) {
  if (!std::isfinite(v) || v == minValue_) return;
  minValue_ = v;
  setValue(value_);
  // Needed even when the value stays the same, because its fraction moves: 5 in 0..10 is 0.5, but
  // in 4..10 it is about 0.17.
  UpdateVisuals();
}

void Slider::setMaxValue(float v) {
  if (!std::isfinite(v) || v == maxValue_) return;
  maxValue_ = v;
  setValue(value_);
  UpdateVisuals();
}

void Slider::setWholeNumbers(bool on) {
  if (on == wholeNumbers_) return;
  wholeNumbers_ = on;
  setValue(value_);
}

float Slider::normalizedValue() const {
  // Equal bounds would divide by zero. Swapped bounds work: 7.5 between min 10 and max 0 gives
  // -2.5 / -10 = 0.25.
  if (maxValue_ == minValue_) return 0;
  return Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::setNormalizedValue(float t) { setValue(Lerp(minValue_, maxValue_, Clamp01(t))); }

// Gates pointer input only; setters and tweens change the value regardless.
bool Slider::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && !pendingDestroy() && GroupsInteractable(go());
}

int Slider::AddListener(std::function<void(float)> fn) { return listeners_.Add(std::move(fn)); }
void Slider::RemoveListener(int token) { listeners_.Remove(token); }
void Slider::RemoveAllListeners() { listeners_.Clear(); }

void Slider::setFillRect(GameObject* g) {
  fillRect_ = g;
  UpdateVisuals();
}

void Slider::setHandleRect(GameObject* g) {
  handleRect_ = g;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  if (gameObject()) go().MarkChanged();
  const float t = normalizedValue();
  const bool reverse = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
  const bool vertical = direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
  auto axis = [vertical](Vec2& v) -> float& { return vertical ? v.y : v.x; };
  if (GameObject* fill = fillRect_.get()) {
    Image* img = fill->GetComponent<Image>();
    // An image with a fill method gets the plain fraction, without the reversal; otherwise the
    // rectangle itself is stretched by its anchors.
    if (img && img->fillMethod() != FillMethod::None) {
      img->setFillAmount(t);
    } else {
      RectTransform& r = fill->rect();
      // At t = 0.3 the fill spans 0..0.3, or 0.7..1 when reversed, and the handle sits at 0.3 or
      // 0.7.
      axis(r.anchorMin) = reverse ? 1 - t : 0;
      axis(r.anchorMax) = reverse ? 1 : t;
      fill->MarkChanged();
    }
  }
  if (GameObject* handle = handleRect_.get()) {
    RectTransform& r = handle->rect();
    axis(r.anchorMin) = axis(r.anchorMax) = reverse ? 1 - t : t;
    handle->MarkChanged();
  }
}

void Slider::SetFromPointer(Vec2 screen) {
  // The value follows the pointer across the area the handle (or fill) slides in.
  const GameObject* area = gameObject();
  if (GameObject* h = handleRect_.get(); h && h->parent() && h->parent()->hasRect()) area = h->parent();
  else if (GameObject* f = fillRect_.get(); f && f->parent() && f->parent()->hasRect()) area = f->parent();
  if (!area || !area->hasRect()) return;
  const Affine2 m = UiMatrix(*area);
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-9f) return;
  const Vec2 local = m.Inverse().Apply(ScreenToUi(screen));
  const Rect r = area->LocalRect();
  const bool vertical = direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
  const float len = vertical ? r.h : r.w;
  if (len <= 0) return;
  float t = Clamp01(vertical ? (local.y - r.y) / len : (local.x - r.x) / len);
  // Mirrors the reversal in UpdateVisuals, so the handle lands under the pointer: a quarter along
  // from the left means 0.75 for RightToLeft, which is drawn at 0.25 again.
  if (direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom) t = 1 - t;
  setNormalizedValue(t);
}

void Slider::Awake() {
  EventSystem::Install();
  value_ = Clean(value_);
  UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEvent& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
  // Checked on each move, so a slider switched off in mid-drag stops following.
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::Describe(ClassBuilder<Slider>& c) {
  c.field("value", &Slider::value_)
      .field("minValue", &Slider::minValue_)
      .field("maxValue", &Slider::maxValue_)
      .field("wholeNumbers", &Slider::wholeNumbers_)
      .field("interactable", &Slider::interactable_)
      .custom(
          "direction",
          [](Slider& s, const SceneValue& j, ReadContext&, std::string& err) {
            return ReadEnumField(j, kDirectionNames, s.direction_, err);
          },
          [](const Slider& s) { return WriteEnumField(s.direction_, kDirectionNames); })
      .field("fillRect", &Slider::fillRect_)
      .field("handleRect", &Slider::handleRect_)
      .field("onValueChanged", &Slider::onValueChanged)
      .op("SetValue", &Slider::setValue);
}

}  // namespace velmo
