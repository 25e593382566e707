// One upgrade of the cafe shop ("shopItem-1" to "shopItem-3"): its number in the stored key
// "shopItem-" + itemIndex, its price in coins and its price tag, written when the shop opens.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace velmo {

class ShopItemProperties : public Behaviour {
  VELMO_CLASS(ShopItemProperties)
 public:
  int itemIndex = 0;  // 1 to 3
  int itemPrice = 0;  // coins
  Handle<GameObject> priceTag;

  void Start() override;
  bool WantsUpdate() const override { return false; }
  // "积分: " + price in Chinese, else "COINS: " + price.
  std::string PriceText() const;
  bool Bought() const;  // the stored "shopItem-" + itemIndex is 1
};

}  // namespace velmo
