/*
 * Schedules one delayed ShowAd on start; ShowAd passes the choice to the host as the string "2",
 * not as a number.
 */
#include "hub/GameScene.h"

#include "engine/Describe.h"
#include "host/ClientIde.h"
#include "host/ClientIdeSystem.h"

namespace velmo {

void GameScene::Describe(ClassBuilder<GameScene>& c) { c.VELMO_OP(ShowAd); }

void GameScene::Start() {
  Invoke(
      kDelay, [this] { ShowAd(); }, "ShowAd");  // cancelled with this behaviour
}

void GameScene::ShowAd() { ClientIdeSystem::Control(ClientIde::ReqOperate, std::string("2")); }

}  // namespace velmo
