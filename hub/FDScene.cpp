#include "hub/FDScene.h"

#include "hub/panels/FDPanel.h"
#include "hub/panels/UIManager.h"

namespace velmo {

void FDScene::Start() { UIManager::Instance().ShowPanel<FDPanel>(); }

}  // namespace velmo
