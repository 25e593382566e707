// The coin packs ("BuyCoinPack-cafe"): each tap on a pack adds its fixed amount (250, 600, 1500) to
// the cafe's coins ("PlayerMoney") and reloads the screen after 1.5 s of game time; no payment is taken.
// The balance always reads "Coins: ", whatever the language.
// - Taps are releases (CafeScreens), one tap step started every frame while `canTap`; only a running
//   pulse blocks them, so a second tap before the reload adds again.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Refs.h"

namespace velmo {

class MoneyController : public Behaviour {
  VELMO_CLASS(MoneyController)
 public:
  int availableMoney = 0;
  Handle<GameObject> playerMoney;
  bool canTap = true;
  float buttonAnimationSpeed = 9;
  AudioClipRef coinsCheckout, tapSfx;

  void Start() override;
  void Update() override;
  Task tapManager();
  Task animateButton(GameObject* btn);
  void playSfx(const AudioClipRef& clip);
  // Coins pack n adds (1, 2, 3), whatever the pack shows; 0 for any other n.
  static int PackAmount(int n);

 private:
  void ShowBalance();
  Task Add(GameObject* pack, int amount);
  Task Back(GameObject* button);
};

}  // namespace velmo
