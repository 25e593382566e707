/*
 * Stores an outline's colour and offset, stamping the owning object when a setter really changes
 * one, and binds these and the alpha flag to scene fields.
 */
#include "engine/ui/Outline.h"

#include "engine/Describe.h"
#include "engine/GameObject.h"

namespace velmo {

void Outline::setEffectColor(Color c) {
  if (c == effectColor_) return;
  effectColor_ = c;
  // Unattached, there is no object to stamp.
  if (gameObject()) go().MarkChanged();
}

void Outline::setEffectDistance(Vec2 d) {
  if (d == effectDistance_) return;
  effectDistance_ = d;
  if (gameObject()) go().MarkChanged();
}

void Outline::Describe(ClassBuilder<Outline>& c) {
  c.field("effectColor", &Outline::effectColor_)
      .field("effectDistance", &Outline::effectDistance_)
      .field("useGraphicAlpha", &Outline::useGraphicAlpha_);
}

}  // namespace velmo
