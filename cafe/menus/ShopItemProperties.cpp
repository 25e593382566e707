/*
 * Writes the price into the tag's text once, at Start, and looks up the stored flag on each Bought
 * call, so nothing here has to be refreshed after a purchase; a missing tag or text is skipped
 * silently.
 */
#include "cafe/menus/ShopItemProperties.h"

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Store.h"
#include "engine/world/TextMesh.h"
#include "host/AdShow.h"

namespace velmo {

void ShopItemProperties::Describe(ClassBuilder<ShopItemProperties>& c) {
  c.VELMO_FIELD(itemIndex).VELMO_FIELD(itemPrice).VELMO_FIELD(priceTag);
}

void ShopItemProperties::Start() {
  if (GameObject* g = priceTag.get())
    if (auto* t = g->GetComponent<TextMesh>()) t->setText(PriceText());
}

std::string ShopItemProperties::PriceText() const {
  return AdShow::AdFanYi("积分: ", "COINS: ") + std::to_string(itemPrice);
}

bool ShopItemProperties::Bought() const { return Store::Get().GetInt("shopItem-" + std::to_string(itemIndex)) == 1; }

}  // namespace velmo
