/*
 * Draws one promotion outcome at random and pays it into the hub's balances through BrawnManager.
 */
#include "hub/PromotionReward.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "hub/BrawnManager.h"

namespace velmo {

int GrantPromotionReward() {
  const int i = Random::Int(0, 5);
  const PromotionOutcome& o = kPromotionOutcomes[i];
  Log::Info(o.log);
  // A zero amount is skipped: index 2 adds 200 coins and leaves stamina alone.
  if (o.coins) BrawnManager::Instance().AddCoins(o.coins);
  if (o.brawns) BrawnManager::Instance().AddBrawns(o.brawns);
  return i;
}

}  // namespace velmo
