// The cafe shop ("Shop-cafe"): three one-time upgrades bought with the cafe's coins ("PlayerMoney").
// A bought item is green and takes no taps; a purchase reloads the shop after 1 s of game time, and a
// purchase the player cannot afford opens the hub's coin offer, which finds this controller by its
// object's name "ShopController" and redraws the balance through Refresf.
// - Taps are releases (CafeScreens), one tap step started every frame while `canTap`; a pulse blocks
//   taps for its 0.2 s, the wait before the reload does not.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Refs.h"
#include "hub/panels/GetCoinsPanel.h"

namespace velmo {

class ShopController : public Behaviour, public CoinShop {
  VELMO_CLASS(ShopController)
 public:
  int availableMoney_ = 0;  // the balance as shown
  Handle<GameObject> playerMoney;
  std::vector<Handle<GameObject>> totalItemsForSale;
  std::string saveName;  // the stored key of the last item bought
  bool canTap = true;
  float buttonAnimationSpeed = 9;
  AudioClipRef coinsCheckout, tapSfx;

  void Start() override;
  void Update() override;

  int& availableMoney() override { return availableMoney_; }
  void Refresf() override;  // "PlayerMoney" into availableMoney, and the balance text
  Task tapManager();
  Task animateButton(GameObject* btn);
  void playSfx(const AudioClipRef& clip);

 private:
  Task Buy(GameObject* item);
  Task Back(GameObject* button);
};

}  // namespace velmo
