// The coin offer of the cafe shop: watch a rewarded video for 200 of the cafe's money ("PlayerMoney").
// - The shop is reached through the CoinShop hook, which the cafe's shop controller implements, on the
//   scene object "ShopController"; the hub does not know the cafe's classes.
// - Without a shop in the scene the money is still credited to the store (and saved), with a log line.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "hub/panels/BasePanel.h"

namespace velmo {

class Button;

// What the coin offer needs of the cafe's shop controller.
class CoinShop {
 public:
  virtual ~CoinShop() = default;
  virtual int& availableMoney() = 0;  // the shop's balance, as it shows it
  virtual void Refresf() = 0;         // redraws the balance
};

class GetCoinsPanel : public BasePanel {
  VELMO_CLASS(GetCoinsPanel)
 public:
  static constexpr int kReward = 200;
  static constexpr const char* kMoneyKey = "PlayerMoney";

  Handle<Button> noBtn;
  Handle<Button> freeBtn;
  Handle<Component> shopController;  // the component of "ShopController" that is a CoinShop

  void Init() override;
  void ShowPanel() override;                                // pop-in, then AdCom
  void HidePanel(std::function<void()> callback) override;  // fade-out, then AdHome
  void GetCoins();

  // The reward itself: through the shop when there is one, else straight into the store.
  static void Credit(Component* shop);
};

}  // namespace velmo
