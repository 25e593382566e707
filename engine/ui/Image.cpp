/*
 * Guards changes to a UI picture and ties its fields to the scene format. Runtime setters drop
 * equal values and stamp the object after a change, while the readers in Describe write the
 * members directly, so the fill amount is clamped there again.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/ui/EnumField.h"

namespace velmo {

namespace {
// Indexed by FillMethod's integer value, so the order must match the enum: Radial360 is 2.
constexpr std::array<std::string_view, 3> kFillNames{"None", "Horizontal", "Radial360"};
}

void Image::setSprite(SpriteRef s) {
  if (s == sprite_) return;
  sprite_ = std::move(s);
  Changed();
}

void Image::setFillAmount(float f) {
  // Infinity is refused along with NaN, so it keeps the old amount instead of clamping to an end.
  if (!std::isfinite(f)) {
    Log::Warn("Image '" + (gameObject() ? go().Path() : std::string("?")) + "': fill amount is not a number; kept");
    return;
  }
  f = Clamp01(f);
  if (f == fillAmount_) return;
  fillAmount_ = f;
  Changed();
}

void Image::setFillMethod(FillMethod m) {
  if (m == fillMethod_) return;
  fillMethod_ = m;
  Changed();
}

void Image::setPreserveAspect(bool on) {
  if (on == preserveAspect_) return;
  preserveAspect_ = on;
  Changed();
}

void Image::Describe(ClassBuilder<Image>& c) {
  c.field("sprite", &Image::sprite_)
      .field("color", &Image::color_)
      .custom(
          "fillAmount",
          [](Image& i, const SceneValue& j, ReadContext&, std::string& err) {
            if (!j.is_number()) return err = "expected a number", false;
            // 1.5 loads as 1 and -0.2 as 0.
            i.fillAmount_ = Clamp01(j.get<float>());
            return true;
          },
          [](const Image& i) { return Json(i.fillAmount_); })
      .custom(
          "fillMethod",
          [](Image& i, const SceneValue& j, ReadContext&, std::string& err) {
            return ReadEnumField(j, kFillNames, i.fillMethod_, err);
          },
          [](const Image& i) { return WriteEnumField(i.fillMethod_, kFillNames); })
      .field("raycastTarget", &Image::raycastTarget_)
      .field("preserveAspect", &Image::preserveAspect_);
}

}  // namespace velmo
