// One coin pack of "BuyCoinPack-cafe" ("coinPack-1" to "coinPack-3"): the coins and the price it shows,
// written into its two texts when the screen opens ("250 Coins", "Buy for $0.99").
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace velmo {

class CoinpackProperties : public Behaviour {
  VELMO_CLASS(CoinpackProperties)
 public:
  int itemValue = 0;     // coins shown on the pack
  float itemPrice = 0;   // the price shown
  Handle<GameObject> nameGo, priceGo;

  void Start() override;
  bool WantsUpdate() const override { return false; }
  std::string NameText() const;   // itemValue + " Coins"
  std::string PriceText() const;  // "Buy for $" + the price in its shortest decimal form (0.99, 2)
};

}  // namespace velmo
