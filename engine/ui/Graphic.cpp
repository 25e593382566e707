/*
 * Holds a graphic's colour, tint and raycast flag, skipping the change stamp when a setter gets
 * the value already held.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/UiLayout.h"

namespace velmo {

void Graphic::setColor(Color c) {
  if (c == color_) return;
  color_ = c;
  Changed();
}

void Graphic::setAlpha(float a) {
  if (a == color_.a) return;
  color_.a = a;
  Changed();
}

void Graphic::setRaycastTarget(bool on) { raycastTarget_ = on; }

void Graphic::setTransitionTint(Color c) {
  if (c == transitionTint_) return;
  transitionTint_ = c;
  Changed();
}

// Without an object there are no groups to ask, so their alpha counts as 1.
Color Graphic::DrawColor() const { return DrawColor(gameObject() ? GroupAlpha(go()) : 1.0f); }

Color Graphic::DrawColor(float groupAlpha) const {
  // Alphas of 0.5, 0.5 and 0.5 draw as 0.125.
  return {color_.r * transitionTint_.r, color_.g * transitionTint_.g, color_.b * transitionTint_.b,
          color_.a * transitionTint_.a * groupAlpha};
}

}  // namespace velmo
