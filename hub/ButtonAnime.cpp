#include "hub/ButtonAnime.h"

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace velmo {

void ButtonAnime::Describe(ClassBuilder<ButtonAnime>& c) {
  c.VELMO_FIELD(Rate).VELMO_FIELD(btnTime).VELMO_MEMBER(BaseScale);
}

void ButtonAnime::Awake() { BaseScale = go().localScale(); }

void ButtonAnime::Grow() { ScaleTo(BaseScale * Rate); }
void ButtonAnime::Shrink() { ScaleTo(BaseScale); }

void ButtonAnime::ScaleTo(Vec3 end) {
  // A new press replaces the running spring instead of fighting it for the scale.
  Tweens::Kill(gameObject());
  Tweens::Scale(gameObject(), end, btnTime).SetEase(Ease::OutBounce).SetUpdate(true);
}

}  // namespace velmo
