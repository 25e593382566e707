#include "hub/FDYScene.h"

#include "hub/panels/FDYPanel.h"
#include "hub/panels/UIManager.h"

namespace velmo {

void FDYScene::Start() { UIManager::Instance().ShowPanel<FDYPanel>(); }

}  // namespace velmo
