/*
 * Sells the shop's upgrades for the cafe's coins. Start reads the balance and marks the items
 * already bought; after that Update starts tapManager while canTap is set, and a tap leads to Buy
 * or Back. Buy checks its conditions in order, then writes the new balance and the bought mark to
 * the store and reloads the scene, whose Start shows the result.
 */
#include "cafe/menus/ShopController.h"

#include "cafe/menus/CafeScreens.h"
#include "cafe/menus/ShopItemProperties.h"
#include "cafe/play/CafeCommon.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "engine/world/Collider.h"
#include "engine/world/Renderer.h"
#include "engine/world/TextMesh.h"
#include "host/AdShow.h"
#include "hub/panels/UIManager.h"

namespace velmo {

void ShopController::Describe(ClassBuilder<ShopController>& c) {
  c.member("availableMoney", &Self::availableMoney_)
      .VELMO_FIELD(playerMoney)
      .VELMO_FIELD(totalItemsForSale)
      .VELMO_MEMBER(saveName)
      .VELMO_MEMBER(canTap)
      .VELMO_FIELD(buttonAnimationSpeed)
      .VELMO_FIELD(coinsCheckout)
      .VELMO_FIELD(tapSfx)
      .VELMO_OP(Refresf);
}

namespace {
constexpr const char* kMoneyKey = "PlayerMoney";
constexpr const char* kShopScene = "Shop-cafe";
}  // namespace

void ShopController::Start() {
  Refresf();
  for (const auto& h : totalItemsForSale) {
    GameObject* item = h.get();
    auto* p = item ? item->GetComponent<ShopItemProperties>() : nullptr;
    if (!p || !p->Bought()) continue;
    // A bought item turns green and loses its collider, so the tap's ray no longer hits it.
    if (auto* r = item->GetComponent<Renderer>()) r->setColor({0, 1, 0, 1});
    if (auto* col = item->GetComponent<Collider>()) col->setEnabled(false);
  }
}

void ShopController::Refresf() {
  // Buy compares prices with this copy and writes it back after a purchase. When coins are added
  // elsewhere while the shop is open, this must run before the next purchase, or the old balance
  // would overwrite them.
  availableMoney_ = Store::Get().GetInt(kMoneyKey);
  if (GameObject* g = playerMoney.get())
    if (auto* t = g->GetComponent<TextMesh>()) t->setText(LocalBalanceText(availableMoney_));
}

void ShopController::Update() {
  if (canTap) StartCoroutine(tapManager());
}

Task ShopController::tapManager() {
  RaycastHit hit;
  if (!ReleasedTapHit(hit)) co_return;
  GameObject& g = *hit.gameObject;
  if (g.name == "shopItem-1" || g.name == "shopItem-2" || g.name == "shopItem-3") StartCoroutine(Buy(&g));
  else if (g.name == "BackButton") StartCoroutine(Back(&g));
}

Task ShopController::Buy(GameObject* item) {
  auto* p = item->GetComponent<ShopItemProperties>();
  if (!p) {
    Log::Warn("ShopController: '" + item->Path() + "' has no ShopItemProperties; ignored");
    co_return;
  }
  // Bought already, in the second before the reload greys it out: one upgrade is paid for once.
  if (p->Bought()) {
    Log::Info("ShopController: shopItem-" + std::to_string(p->itemIndex) + " is bought already");
    co_return;
  }
  // A balance equal to the price is enough: 500 coins buy an item for 500 and leave 0. A refused
  // purchase returns before animateButton, so taps stay on.
  if (availableMoney_ < p->itemPrice) {
    UIManager::Instance().ShowPanel<GetCoinsPanel>();
    co_return;
  }
  StartCoroutine(animateButton(item));
  availableMoney_ -= p->itemPrice;
  Store& store = Store::Get();
  store.SetInt(kMoneyKey, availableMoney_);
  // The key is built from itemIndex and not from the name of the tapped object, so the two have to
  // agree in the scene.
  saveName = "shopItem-" + std::to_string(p->itemIndex);
  // Balance and bought mark are both written before the wait, with no suspension between them, so
  // a purchase is not left half stored by a scene change.
  store.SetInt(saveName, 1);
  playSfx(coinsCheckout);
  co_await WaitForSeconds{1};
  SceneManager::Get().LoadScene(kShopScene);
}

Task ShopController::Back(GameObject* button) {
  playSfx(tapSfx);
  StartCoroutine(animateButton(button));
  co_await WaitForSeconds{0.25};
  ThroughLoadingScreen([] {
    SceneManager::Get().LoadScene("Menu-cafe");
    AdShow::AdHome();
  });
}

Task ShopController::animateButton(GameObject* btn) {
  canTap = false;
  co_await PulseScale(btn, buttonAnimationSpeed);
  // Reached after the pulse has finished or found its button gone, so a pulse does not leave the
  // shop without taps.
  canTap = true;
}

void ShopController::playSfx(const AudioClipRef& clip) { PlayOnOwnSource(go(), clip); }

}  // namespace velmo
