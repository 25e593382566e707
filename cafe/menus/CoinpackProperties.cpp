/*
 * Writes a coin pack's name and price onto its labels once, at start. These numbers are for show:
 * the coins credited come from MoneyController::PackAmount.
 */
#include "cafe/menus/CoinpackProperties.h"

#include <charconv>

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/world/TextMesh.h"

namespace velmo {

void CoinpackProperties::Describe(ClassBuilder<CoinpackProperties>& c) {
  c.VELMO_FIELD(itemValue).VELMO_FIELD(itemPrice).VELMO_FIELD(nameGo).VELMO_FIELD(priceGo);
}

namespace {
void SetText(const Handle<GameObject>& g, const std::string& text) {
  if (GameObject* o = g.get())
    if (auto* t = o->GetComponent<TextMesh>()) t->setText(text);
}
}  // namespace

void CoinpackProperties::Start() {
  SetText(nameGo, NameText());
  SetText(priceGo, PriceText());
}

std::string CoinpackProperties::NameText() const { return std::to_string(itemValue) + " Coins"; }

std::string CoinpackProperties::PriceText() const {
  // The shortest text that reads back as the same float: 0.99f is "0.99", not "0.990000".
  char buf[32];
  // to_chars adds no terminating zero, so the string is built from the range up to r.ptr; on an
  // error the range is empty.
  const auto r = std::to_chars(buf, buf + sizeof buf, itemPrice);
  return "Buy for $" + std::string(buf, r.ec == std::errc{} ? r.ptr : buf);
}

}  // namespace velmo
