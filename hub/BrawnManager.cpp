#include "hub/BrawnManager.h"

#include "engine/Describe.h"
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

void BrawnManager::AddCoins(int coinsNum) { Coins(Coins() + coinsNum); }
void BrawnManager::DelCoins(int coinsNum) { Coins(Coins() - coinsNum); }

int BrawnManager::Brawns() {
  if (brawns == -1) brawns = Store::Get().GetInt("Brawns", 0);
  return brawns;
}

void BrawnManager::Brawns(int value) {
  brawns = value;
  Store::Get().SetInt("Brawns", brawns);
  Store::Get().Save();
}

void BrawnManager::AddBrawns(int brawnNum) { Brawns(Brawns() + brawnNum); }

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
