/*
 * Invokes the bindings of the press or release list in list order when the pointer event arrives;
 * an empty list does nothing.
 */
#include "hub/GameButton.h"

#include "engine/Describe.h"

namespace velmo {

void GameButton::Describe(ClassBuilder<GameButton>& c) { c.VELMO_FIELD(onPointerDown).VELMO_FIELD(onPointerUp); }

void GameButton::OnPointerDown(const PointerEvent&) {
  for (const Binding& b : onPointerDown) b.Invoke();
}

void GameButton::OnPointerUp(const PointerEvent&) {
  for (const Binding& b : onPointerUp) b.Invoke();
}

}  // namespace velmo
