/*
 * Both application events funnel into one helper that writes the stamp and then saves, since the
 * process may not run again after either event.
 */
#include "burger/menus/DailyRewards.h"

#include "burger/BurgerKeys.h"
#include "engine/Describe.h"
#include "engine/LocalClock.h"
#include "engine/Store.h"

namespace velmo {

void DailyRewards::Describe(ClassBuilder<DailyRewards>&) {}

void DailyRewards::StoreNow() {
  Store::Get().SetString(BurgerKey::kQuitTime, LocalClock::NowText());
  Store::Get().Save();
}

void DailyRewards::OnApplicationPause(bool paused) {
  if (paused) StoreNow();
}

void DailyRewards::OnApplicationQuit() { StoreNow(); }

}  // namespace velmo
