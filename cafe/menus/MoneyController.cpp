/*
 * Credits coin packs and leads back to the menu. Update starts tapManager while canTap is set, and
 * a hit on a pack or the back button starts Add or Back. The balance is loaded into availableMoney
 * at start, and Add keeps that copy and the store equal, so the reloaded screen reads the new
 * total.
 */
#include "cafe/menus/MoneyController.h"

#include "cafe/menus/CafeScreens.h"
#include "cafe/play/CafeCommon.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "engine/world/TextMesh.h"

namespace velmo {

void MoneyController::Describe(ClassBuilder<MoneyController>& c) {
  c.VELMO_MEMBER(availableMoney)
      .VELMO_FIELD(playerMoney)
      .VELMO_MEMBER(canTap)
      .VELMO_FIELD(buttonAnimationSpeed)
      .VELMO_FIELD(coinsCheckout)
      .VELMO_FIELD(tapSfx);
}

namespace {
constexpr const char* kMoneyKey = "PlayerMoney";
}  // namespace

int MoneyController::PackAmount(int n) {
  switch (n) {
    case 1: return 250;
    case 2: return 600;
    case 3: return 1500;
    default: return 0;
  }
}

void MoneyController::Start() {
  availableMoney = Store::Get().GetInt(kMoneyKey);
  ShowBalance();
}

void MoneyController::ShowBalance() {
  if (GameObject* g = playerMoney.get())
    if (auto* t = g->GetComponent<TextMesh>()) t->setText("Coins: " + std::to_string(availableMoney));
}

void MoneyController::Update() {
  if (canTap) StartCoroutine(tapManager());
}

Task MoneyController::tapManager() {
  RaycastHit hit;
  if (!ReleasedTapHit(hit)) co_return;
  GameObject& g = *hit.gameObject;
  Log::Info(g.name);
  // The amount follows from the number in the object's name, so a pack must be called "coinPack-1"
  // to "coinPack-3" to be recognised.
  for (int n = 1; n <= 3; ++n)
    if (g.name == "coinPack-" + std::to_string(n)) {
      StartCoroutine(Add(&g, PackAmount(n)));
      co_return;
    }
  if (g.name == "BackButton") StartCoroutine(Back(&g));
}

Task MoneyController::Add(GameObject* pack, int amount) {
  StartCoroutine(animateButton(pack));
  // Coins are added and stored before the wait, so nothing is lost if the scene ends early.
  // Starting from 100, two taps on pack 1 store 350 and then 600.
  availableMoney = SaturatingAdd(availableMoney, amount);
  Store::Get().SetInt(kMoneyKey, availableMoney);
  playSfx(coinsCheckout);
  co_await WaitForSeconds{1.5};
  SceneManager::Get().LoadScene("BuyCoinPack-cafe");
}

Task MoneyController::Back(GameObject* button) {
  playSfx(tapSfx);
  StartCoroutine(animateButton(button));
  co_await WaitForSeconds{1};
  SceneManager::Get().LoadScene("Menu-cafe");
}

Task MoneyController::animateButton(GameObject* btn) {
  // canTap is cleared for the length of the pulse, about 0.22 s at speed 9. PulseScale also
  // returns when the button is gone, so the flag is set again in that case too.
  canTap = false;
  co_await PulseScale(btn, buttonAnimationSpeed);
  canTap = true;
}

void MoneyController::playSfx(const AudioClipRef& clip) { PlayOnOwnSource(go(), clip); }

}  // namespace velmo
