/*
 * Sizes and scales a root canvas so that its contents can be laid out for another reference
 * resolution. Set stores the values and calls Apply, which does nothing on a nested canvas.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"

namespace velmo {

void CanvasScaler::Describe(ClassBuilder<CanvasScaler>& c) {
  c.VELMO_FIELD(referenceResolution).VELMO_FIELD(matchWidthOrHeight);
}

float CanvasScaler::ScaleFactor(Vec2 reference, float match) {
  // Written as a negated test so that NaN is caught along with zero and negative sizes.
  if (!(reference.x > 0) || !(reference.y > 0)) return 1;
  match = std::clamp(match, 0.0f, 1.0f);
  const float w = std::log2(kReferenceWidth / reference.x);
  const float h = std::log2(kReferenceHeight / reference.y);
  // Blends in log space: for a 960 x 1080 reference on 1920 x 1080, match 0 gives 2, match 1 gives
  // 1 and 0.5 gives about 1.41.
  return std::exp2(w + (h - w) * match);
}

void CanvasScaler::Set(Vec2 reference, float match) {
  referenceResolution = reference;
  matchWidthOrHeight = match;
  Apply();
}

void CanvasScaler::Apply() {
  if (!gameObject()) return;
  Canvas* canvas = go().GetComponent<Canvas>();
  if (!canvas || !canvas->isRootCanvas()) return;
  if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0)) {
    Log::Warn("CanvasScaler on '" + go().Path() + "': the reference resolution must be positive; scale 1 is used");
  }
  const float s = ScaleFactor(referenceResolution, matchWidthOrHeight);
  RectTransform r = go().rect();
  r.anchorMin = r.anchorMax = {0.5f, 0.5f};
  r.pivot = {0.5f, 0.5f};
  r.anchoredPosition = {0, 0};
  // Dividing by s offsets the scale set below: at s = 2 the canvas is 960 x 540 and still covers
  // 1920 x 1080.
  r.sizeDelta = {kReferenceWidth / s, kReferenceHeight / s};
  go().rect() = r;
  go().MarkChanged();
  go().setLocalScale({s, s, 1});
}

}  // namespace velmo
