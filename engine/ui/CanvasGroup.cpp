/*
 * Holds the group's alpha and input flags, and pushes interactable changes down to the buttons
 * below. Buttons store their tint on a graphic, so RefreshButtons must have each one work it out
 * again when the flag changes or the group is enabled or disabled.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"

namespace velmo {

void CanvasGroup::setAlpha(float a) {
  // NaN and infinity are ignored and the old alpha stays; finite values are clamped, so 1.5
  // becomes 1.
  if (!std::isfinite(a)) return;
  a = Clamp01(a);
  if (a == alpha_) return;
  alpha_ = a;
  if (gameObject()) go().MarkChanged();
}

void CanvasGroup::setInteractable(bool on) {
  if (on == interactable_) return;
  interactable_ = on;
  RefreshButtons();
}

void CanvasGroup::setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

void CanvasGroup::OnEnable() { RefreshButtons(); }
void CanvasGroup::OnDisable() { RefreshButtons(); }

// Buttons below show their disabled tint while a group above makes them non-interactable.
void CanvasGroup::RefreshButtons() {
  if (!gameObject()) return;
  std::vector<Button*> buttons;
  go().GetComponentsInChildren<Button>(buttons, true);
  for (Button* b : buttons) b->RefreshTransition();
}

void CanvasGroup::Describe(ClassBuilder<CanvasGroup>& c) {
  c.custom(
       "alpha",
       [](CanvasGroup& g, const SceneValue& j, ReadContext&, std::string& err) {
         if (!j.is_number()) return err = "expected a number", false;
         // Loading clamps as setAlpha does, but writes the field directly without marking the
         // object changed.
         g.alpha_ = Clamp01(j.get<float>());
         return true;
       },
       [](const CanvasGroup& g) { return Json(g.alpha_); })
      .field("interactable", &CanvasGroup::interactable_)
      .field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
      .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

}  // namespace velmo
