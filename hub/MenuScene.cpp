#include "hub/MenuScene.h"

#include "engine/Time.h"
#include "hub/MainPanel.h"
#include "hub/panels/UIManager.h"

namespace velmo {

void MenuScene::Start() {
  Time::setTimeScale(1);
  UIManager::Instance().ShowPanel<MainPanel>();
}

}  // namespace velmo
