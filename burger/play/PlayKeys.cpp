/*
 * Turns key presses into clicks on the table's buttons and keeps each pressed look up for a
 * minimum time. Every frame Update walks the bindings; a key going down is resolved by ButtonOf
 * and clicked by Press, and the button is then remembered in the entry of held_ with the same
 * index. Release ends the look, whether because the key is up, is pressed again or the component
 * is disabled.
 */
#include "burger/play/PlayKeys.h"

#include <string>

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneQuery.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiLayout.h"

namespace velmo {

void PlayKeys::Describe(ClassBuilder<PlayKeys>&) {}

// Update uses one index for this table and for held_, so both must keep the same length.
const std::array<PlayKeys::KeyBinding, 18>& PlayKeys::Bindings() {
  static const std::array<KeyBinding, 18> kKeys{{
      {"1", "IngredientsHolder", 0},
      {"2", "IngredientsHolder", 1},
      {"3", "IngredientsHolder", 2},
      {"4", "IngredientsHolder", 3},
      {"5", "IngredientsHolder", 4},
      {"6", "IngredientsHolder", 5},
      {"7", "IngredientsHolder", 6},
      {"8", "IngredientsHolder", 7},
      {"9", "IngredientsHolder", 8},
      {"0", "IngredientsHolder", 9},
      {"Q", "IngredientsHolder", 10},
      {"W", "IngredientsHolder", 11},
      {"E", "IngredientsHolder", 12},
      {"R", "IngredientsHolder", 13},
      {"A", "SideFoodsHolder", 0},
      {"S", "SideFoodsHolder", 1},
      {"D", "SideFoodsHolder", 2},
      {"F", "SideFoodsHolder", 3},
  }};
  return kKeys;
}

// Follows holder, slot and picture, passing null down the chain. The warning here needs a holder,
// because FindInScenesOrWarn has already reported a missing one.
Button* PlayKeys::ButtonOf(const KeyBinding& b) {
  GameObject* holder = FindInScenesOrWarn(b.holder, "PlayKeys");
  GameObject* slot = holder ? holder->GetChild(static_cast<size_t>(b.child)) : nullptr;
  GameObject* picture = slot ? slot->GetChild(0) : nullptr;
  Button* button = picture ? picture->GetComponent<Button>() : nullptr;
  if (holder && !button)
    Log::Warn("PlayKeys: no button at child " + std::to_string(b.child) + "/0 of \"" + holder->Path() + "\" for key " +
              std::string(b.key));
  return button;
}

bool PlayKeys::Press(Button& b) {
  if (!b.IsInteractable()) return false;
  // The tap's own rule: whatever a tap at the centre would reach decides, so a pop-up or a cover
  // over the table takes the key as it would take the finger.
  const auto at = ScreenCenter(b.go());
  // ScreenCenter may give no point, which counts as unreachable. The hit must be the button's own
  // object.
  if (!at || EventSystem::HitTest(*at) != &b.go()) return false;
  b.SetKeyHeld(true);
  return b.Click();
}

void PlayKeys::Update() {
  const auto& keys = Bindings();
  for (size_t i = 0; i < keys.size(); ++i) {
    Held& h = held_[i];
    if (Input::GetKeyDown(keys[i].key)) {
      Release(h);  // a new press on a still-held key starts over
      if (Button* b = ButtonOf(keys[i]); b && Press(*b)) {
        h.button = Handle<Button>(b);
        // For a press at 12.00 s with the key up at 12.03, the look ends on the first frame at or
        // after 12.10.
        h.releaseAfter = Time::unscaledTime() + kPressedLookSeconds;
      }
    } else if (h.button && !Input::GetKey(keys[i].key) && Time::unscaledTime() >= h.releaseAfter) {
      Release(h);
    }
  }
}

// Update does not run while disabled, so a look still held would otherwise stay on.
void PlayKeys::OnDisable() {
  for (Held& h : held_) Release(h);
}

void PlayKeys::Release(Held& h) {
  if (Button* b = h.button.get()) b->SetKeyHeld(false);
  h.button.reset();
}

}  // namespace velmo
