#include "hub/BrawnManager.h"

#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Store.h"

namespace velmo {

void BrawnManager::Describe(ClassBuilder<BrawnManager>& c) {
  BrawnManager& m = Instance();
  c.staticField("coins", &m.coins)
      .staticField("CoinsPPName", &m.CoinsPPName)
      .staticField("brawns", &m.brawns)
      .staticField("BrawnsMax", &m.BrawnsMax)
      .staticField("getBrawnsTime", &m.getBrawnsTime);
}

namespace {
// The balance after adding `delta`, held to the int range with a line when it hits a bound (a stored
// balance near the limit plus a reward must not wrap to a negative one).
int Saturated(const char* what, int balance, int64_t delta) {
  const int r = SaturatingAdd(balance, delta);
  if (r != balance + delta)
    Log::Warn(std::string("BrawnManager: ") + what + " " + std::to_string(balance) + " + " + std::to_string(delta) +
              " is out of range; the balance stays at " + std::to_string(r));
  return r;
}
}  // namespace

BrawnManager& BrawnManager::Instance() {
  static BrawnManager manager;
  return manager;
}

int BrawnManager::Coins() {
  // A balance of 0 is also the "unknown" mark, so it is read again on every use.
  if (coins == 0) coins = Store::Get().GetInt(CoinsPPName);
  return coins;
}

void BrawnManager::Coins(int value) {
  coins = value;
  Store::Get().SetInt(CoinsPPName, coins);
  Store::Get().Save();
}

void BrawnManager::AddCoins(int coinsNum) { Coins(Saturated("coins", Coins(), coinsNum)); }
void BrawnManager::DelCoins(int coinsNum) { Coins(Saturated("coins", Coins(), -static_cast<int64_t>(coinsNum))); }

int BrawnManager::Brawns() {
  if (brawns == -1) brawns = Store::Get().GetInt("Brawns", 0);
  return brawns;
}

void BrawnManager::Brawns(int value) {
  brawns = value;
  Store::Get().SetInt("Brawns", brawns);
  Store::Get().Save();
}

void BrawnManager::AddBrawns(int brawnNum) { Brawns(Saturated("stamina", Brawns(), brawnNum)); }

std::string BrawnManager::GetBrawnsTime() {
  if (getBrawnsTime.empty()) getBrawnsTime = Store::Get().GetString("BrawnsTime");
  return getBrawnsTime;
}

void BrawnManager::GetBrawnsTime(const std::string& value) {
  getBrawnsTime = value;
  Store::Get().SetString("BrawnsTime", value);
  Store::Get().Save();
}

}  // namespace velmo
