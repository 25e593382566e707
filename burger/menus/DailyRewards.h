// The daily-reward behaviour: its reward operations have no effect; it only writes the local date and
// time as "VremeQuit" (saved at once) whenever the application is paused and when it quits, so the
// championship cooldown counts the time away. It never touches "ChefTimer".
#pragma once
#include "engine/Component.h"

namespace velmo {

class DailyRewards : public Behaviour {
  VELMO_CLASS(DailyRewards)
 public:
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  bool WantsUpdate() const override { return false; }

 private:
  static void StoreNow();
};

}  // namespace velmo
