/*
 * Pays coins for a rewarded video, through the cafe's shop if the scene has one and otherwise
 * straight into the store. Init looks the shop up once and keeps a handle; GetCoins hands a copy
 * of it to the host's callback, which calls Credit. A false answer pays nothing and leaves the
 * panel open.
 */
#include "hub/panels/GetCoinsPanel.h"

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "engine/ui/Button.h"
#include "host/AdShow.h"
#include "host/ClientIdeSystem.h"
#include "hub/BKMusic.h"
#include "hub/panels/UIManager.h"

namespace velmo {

void GetCoinsPanel::Describe(ClassBuilder<GetCoinsPanel>& c) {
  RegisterBase(c)
      .VELMO_FIELD(noBtn)
      .VELMO_FIELD(freeBtn)
      .getter("shopController",
              [](const Self& p) { return PathJson(p.shopController ? p.shopController->gameObject() : nullptr); })
      .VELMO_OP(GetCoins);
}

namespace {
// Returns the first component that is a CoinShop and not about to be destroyed. It is returned as
// a Component because the handle holds that type; Credit casts it back.
Component* FindShop() {
  GameObject* obj = SceneManager::Get().Find("ShopController");
  if (!obj) return nullptr;
  for (auto& c : obj->components())
    if (dynamic_cast<CoinShop*>(c.get()) && !c->pendingDestroy()) return c.get();
  return nullptr;
}
}  // namespace

void GetCoinsPanel::Init() {
  shopController = FindShop();
  Handle<GetCoinsPanel> self(this);
  if (Button* b = noBtn.get())
    b->AddListener([] {
      UIManager::Instance().HidePanel<GetCoinsPanel>();
      BKMusic::PlayButtonSound();
    });
  if (Button* b = freeBtn.get())
    b->AddListener([self] {
      if (auto* p = self.get()) p->GetCoins();
      BKMusic::PlayButtonSound();
    });
}

void GetCoinsPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void GetCoinsPanel::HidePanel(std::function<void()> callback) {
  BasePanel::HidePanel(std::move(callback));
  AdShow::AdHome();
}

void GetCoinsPanel::Credit(Component* shopComponent) {
  Store& store = Store::Get();
  if (auto* shop = dynamic_cast<CoinShop*>(shopComponent)) {
    // A reference, so the addition changes the shop's own balance. The store is then overwritten
    // with it: a shop balance of 50 becomes 250 in both places, whatever the store held before.
    int& money = shop->availableMoney();
    money += kReward;
    store.SetInt(kMoneyKey, money);
    store.Save();
    shop->Refresf();
    return;
  }
  const int money = store.GetInt(kMoneyKey) + kReward;
  store.SetInt(kMoneyKey, money);
  store.Save();
  Log::Warn("GetCoinsPanel: no \"ShopController\" in the scene; " + std::to_string(kReward) +
            " coins credited to the stored \"PlayerMoney\" (now " + std::to_string(money) + ")");
}

void GetCoinsPanel::GetCoins() {
  // Copied so that the callback does not need the panel. If the shop is destroyed while the video
  // plays, the handle gives null and Credit falls back to the store.
  Handle<Component> shop = shopController;
  ClientIdeSystem::Control("ADShowVideo", std::string("Coins"), true, BoolCallback([shop](bool watched) {
                             if (!watched) {
                               AdShow::AdAlert("领取金币失败!", "Failed to collect coins!");
                               return;
                             }
                             Credit(shop.get());
                             UIManager::Instance().HidePanel<GetCoinsPanel>();
                             AdShow::AdAlert("恭喜成功领取200金币!", "Congratulations, you collected 200 coins!");
                           }));
}

}  // namespace velmo
