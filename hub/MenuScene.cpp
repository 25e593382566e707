#include "hub/MenuScene.h"

#include "engine/Describe.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "hub/BKMusic.h"
#include "hub/panels/MainPanel.h"
#include "hub/panels/UIManager.h"

namespace velmo {

void MenuScene::Describe(ClassBuilder<MenuScene>&) {}

void MenuScene::Start() {
  Time::setTimeScale(1);
  // Back from a game (which stopped the hub's track on the way in): the hub's music again.
  if (BKMusic* music = BKMusic::Instance())
    if (AudioSource* s = music->bkSource.get(); s && !s->isPlaying() && !s->clip().empty()) {
      s->setVolume(music->MusicValue());
      s->Play();
    }
  UIManager::Instance().ShowPanel<MainPanel>();
}

}  // namespace velmo
