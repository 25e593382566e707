// The drawable base of UI images and texts: colour, raycast target, and the tint a button's transition
// lays over it.
// - Plain state for the renderer and the event system; every setter that changes the look bumps the
//   object's change stamp.
// - Fades and colour tweens reach it through Fadable / Tintable.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Tween.h"

namespace velmo {

class Graphic : public Component, public Fadable, public Tintable {
 public:
  Color color() const { return color_; }
  void setColor(Color c);
  // Counts for pointer hit tests (an invisible image with this on still takes taps).
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool on);

  // Tint laid over the colour by a Button's transition (white = none).
  Color transitionTint() const { return transitionTint_; }
  void setTransitionTint(Color c);
  // What the renderer draws: colour x transition tint, alpha x every canvas group above.
  Color DrawColor() const;
  // The same with the canvas groups' product already known (a walk down the tree carries it).
  Color DrawColor(float groupAlpha) const;

  // Fadable / Tintable (tweens).
  float alpha() const override { return color_.a; }
  void setAlpha(float a) override;
  Color tint() const override { return color_; }
  void setTint(Color c) override { setColor(c); }

 protected:
  void Changed() {
    if (gameObject()) go().MarkChanged();
  }
  Color color_{1, 1, 1, 1};
  bool raycastTarget_ = true;
  Color transitionTint_{1, 1, 1, 1};
};

}  // namespace velmo
