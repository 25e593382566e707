/*
 * Opens FDYPanel through the shared UIManager on start and describes no fields of its own.
 */
#include "hub/FDYScene.h"

#include "engine/Describe.h"
#include "hub/panels/FDYPanel.h"
#include "hub/panels/UIManager.h"

namespace velmo {

void FDYScene::Describe(ClassBuilder<FDYScene>&) {}

void FDYScene::Start() { UIManager::Instance().ShowPanel<FDYPanel>(); }

}  // namespace velmo
