/*
 * Gets the app going: sets the time scale to normal, then has UIManager show the start screen.
 */
#include "hub/StartScene.h"

#include "engine/Describe.h"
#include "engine/Time.h"
#include "hub/panels/StartPanel_New.h"
#include "hub/panels/UIManager.h"

namespace velmo {

void StartScene::Describe(ClassBuilder<StartScene>&) {}

void StartScene::Start() {
  Time::setTimeScale(1);
  UIManager::Instance().ShowPanel<StartPanel_New>();
}

}  // namespace velmo
