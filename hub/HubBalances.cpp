/*
 * Polls BrawnManager on every Refresh and rewrites a text only when its balance differs from the
 * number last drawn, so code that changes a balance need not notify this bar.
 */
#include "hub/HubBalances.h"

#include <string>

#include "engine/Describe.h"
#include "engine/ui/Text.h"
#include "hub/BKMusic.h"
#include "hub/BrawnManager.h"
#include "hub/panels/BrawnPanel.h"
#include "hub/panels/UIManager.h"

namespace velmo {

void HubBalances::Describe(ClassBuilder<HubBalances>& c) {
  c.VELMO_FIELD(brawnText)
      .VELMO_FIELD(coinText)
      .VELMO_MEMBER(shownBrawns)
      .VELMO_MEMBER(shownCoins)
      .VELMO_OP(ShowBrawnPanel);
}

void HubBalances::Refresh() {
  BrawnManager& m = BrawnManager::Instance();
  // The getters are cheap: each reads the store only while its cache is at its unknown mark.
  const int brawns = m.Brawns();
  const int coins = m.Coins();
  // The INT_MIN start mark makes even a first balance of 0 differ, so it is drawn.
  if (brawns != shownBrawns)
    if (Text* t = brawnText.get()) {
      t->setText(std::to_string(brawns));
      // Moved only after a text took the number, so an unset text is tried again.
      shownBrawns = brawns;
    }
  if (coins != shownCoins)
    if (Text* t = coinText.get()) {
      t->setText(std::to_string(coins));
      shownCoins = coins;
    }
}

void HubBalances::ShowBrawnPanel() {
  BKMusic::PlayButtonSound();
  UIManager::Instance().ShowPanel<BrawnPanel>();
}

}  // namespace velmo
