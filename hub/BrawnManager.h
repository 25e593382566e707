// The hub's own balances: stamina ("Brawns") and hub coins ("VelmoCoins"), plus the time stamp of the
// first run. One plain object for the whole run (Instance), made on first use.
// - Each value is cached; a cache at its "unknown" mark (coins 0, brawns -1, time empty) reads the
//   store on the next use. Every write goes through to the store and saves it before returning.
// - Nothing spends these balances; the only bounds are those of an int, where additions saturate.
//   Main thread only.
#pragma once

#include <string>

namespace velmo {

template <class T>
class ClassBuilder;

class BrawnManager {
 public:
  static BrawnManager& Instance();

  int coins = 0;  // 0: read "VelmoCoins" on the next use
  std::string CoinsPPName = "VelmoCoins";
  int brawns = -1;            // -1: read "Brawns" on the next use
  int BrawnsMax = 10;         // the stamina the first run grants
  std::string getBrawnsTime;  // empty: read "BrawnsTime" on the next use

  int Coins();
  void Coins(int value);
  void AddCoins(int coinsNum);
  void DelCoins(int coinsNum);  // no lower bound

  int Brawns();
  void Brawns(int value);
  void AddBrawns(int brawnNum);  // no upper bound

  std::string GetBrawnsTime();
  void GetBrawnsTime(const std::string& value);

  // Its caches as class-wide fields: a runtime reset puts them back to their unknown marks, so the
  // next use reads the store (a new store in tests).
  static void Describe(ClassBuilder<BrawnManager>& c);

 private:
  BrawnManager() = default;
};

}  // namespace velmo
