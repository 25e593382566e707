#include "hub/UnlockPanel.h"

#include "engine/GameObject.h"
#include "host/AdShow.h"

namespace velmo {

void UnlockPanel::ShowPanel() {
  AdShow::AdCom();
  go().SetActive(true);
}

void UnlockPanel::HidePanel() {
  AdShow::AdLevelChoose();
  go().SetActive(false);
}

}  // namespace velmo
