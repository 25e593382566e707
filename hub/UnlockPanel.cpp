/*
 * Opens and closes the panel by switching its own object's active state, calling the ad facade
 * before each switch.
 */
#include "hub/UnlockPanel.h"

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "host/AdShow.h"

namespace velmo {

void UnlockPanel::Describe(ClassBuilder<UnlockPanel>& c) {
  c.VELMO_OP(ShowPanel).VELMO_OP(HidePanel).VELMO_OP(UnLockSkin);
}

void UnlockPanel::ShowPanel() {
  AdShow::AdCom();
  go().SetActive(true);
}

void UnlockPanel::HidePanel() {
  AdShow::AdLevelChoose();
  go().SetActive(false);
}

}  // namespace velmo
