#include "burger/menus/PowerFitter.h"

#include <cmath>

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace velmo {

void PowerFitter::Describe(ClassBuilder<PowerFitter>& c) { c.VELMO_FIELD(canvas).VELMO_FIELD(defScaleValue); }

float PowerFitter::ScaleFor(float W, float H, float w, float h, float c, float defScaleValue) {
  if (H == 0 || w == 0 || h == 0 || c == 0) return 0;
  return (W / H * defScaleValue) / h / w / c;
}

void PowerFitter::LateUpdate() {
  GameObject* c = canvas.get();
  const Vec2 size = go().RectSize();
  const float cx = c ? c->localScale().x : 0;
  const float s = ScaleFor(kReferenceWidth, kReferenceHeight, size.x, size.y, cx, defScaleValue);
  if (s == 0 || !std::isfinite(s)) {
    // An empty rectangle or a missing canvas would make the object vanish or blow up: keep its scale.
    if (!warned_)
      Log::Warn("PowerFitter on \"" + go().Path() + "\": no canvas or an empty rectangle; scale left as it is");
    warned_ = true;
    return;
  }
  go().setLocalScale({s, s, s});
}

}  // namespace velmo
