/*
 * Opens FDPanel through the shared UIManager on start and describes no fields of its own.
 */
#include "hub/FDScene.h"

#include "engine/Describe.h"
#include "hub/panels/FDPanel.h"
#include "hub/panels/UIManager.h"

namespace velmo {

void FDScene::Describe(ClassBuilder<FDScene>&) {}

void FDScene::Start() { UIManager::Instance().ShowPanel<FDPanel>(); }

}  // namespace velmo
