// A button's press and release as two events configured in the scene (bindings without arguments).
// Each is raised only when the scene set it; the event system delivers the pointer to this object.
#pragma once

#include <vector>

#include "engine/Binding.h"
#include "engine/Component.h"
#include "engine/ui/PointerHandler.h"

namespace velmo {

class GameButton : public Component, public PointerHandler {
  VELMO_CLASS(GameButton)
 public:
  std::vector<Binding> onPointerDown;
  std::vector<Binding> onPointerUp;

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
};

}  // namespace velmo
