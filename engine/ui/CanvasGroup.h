// A transparency group: its alpha multiplies everything drawn below it; it can make the buttons below it
// non-interactable and let the pointer pass through its subtree.
// Plain state read by the renderer and the event system; setters bump the object's change stamp.
#pragma once

#include "engine/Component.h"
#include "engine/Tween.h"

namespace velmo {

class CanvasGroup : public Component, public Fadable {
  VELMO_CLASS(CanvasGroup)
 public:
  ComponentRole role() const override { return ComponentRole::CanvasGroup; }
  float alpha() const override { return alpha_; }
  void setAlpha(float a) override;  // kept in 0..1
  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void setBlocksRaycasts(bool on);
  // Groups above this one are not taken into account (alpha, interactable, raycasts).
  bool ignoreParentGroups() const { return ignoreParentGroups_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void RefreshButtons();
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace velmo
