#include "hub/GameButton.h"

namespace velmo {

void GameButton::OnPointerDown(const PointerEvent&) {
  for (const Binding& b : onPointerDown) b.Invoke();
}

void GameButton::OnPointerUp(const PointerEvent&) {
  for (const Binding& b : onPointerUp) b.Invoke();
}

}  // namespace velmo
