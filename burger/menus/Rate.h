// The rating pop-up's behaviour ("PopUps/PopUpRate" of the menu scene). The game has no rating flow:
// every operation is bound in the scene and deliberately does nothing.
#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

namespace velmo {

class GameObject;

class Rate : public Behaviour {
  VELMO_CLASS(Rate)
 public:
  void RateClicked(int /*number*/) {}
  void ShowRateMenu() {}
  void HideRateMenu(GameObject* /*menu*/) {}
  void NoThanks() {}
  bool WantsUpdate() const override { return false; }
};

}  // namespace velmo
