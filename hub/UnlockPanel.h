// The skin-unlock panel: a plain scene object switched on and off by its buttons (not a managed panel),
// telling the ad facade when it opens and closes.
#pragma once

#include "engine/Component.h"

namespace velmo {

class UnlockPanel : public Behaviour {
  VELMO_CLASS(UnlockPanel)
 public:
  void ShowPanel();     // AdCom, then activates its object
  void HidePanel();     // AdLevelChoose, then deactivates its object
  void UnLockSkin() {}  // the unlock itself is not part of this game
  bool WantsUpdate() const override { return false; }
};

}  // namespace velmo
