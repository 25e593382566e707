/*
 * Bridges the hub and a game: it undoes the hub's state, shows the loading panel and gives it a
 * callback that picks the next scene. The stored choice is read when that callback runs, not when
 * the scene starts.
 */
#include "hub/LoadScene.h"

#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "hub/BKMusic.h"
#include "hub/panels/LoadPanel.h"
#include "hub/panels/MainPanel.h"
#include "hub/panels/UIManager.h"

namespace velmo {

void LoadScene::Describe(ClassBuilder<LoadScene>&) {}

void LoadScene::Start() {
  // The loading bar's tweens run in game time, so a time scale left at 0 would keep it from ever
  // filling.
  Time::setTimeScale(1);
  // Each game plays its own music; the hub's track would play under it.
  if (BKMusic* music = BKMusic::Instance()) music->StopMusic();
  UIManager& ui = UIManager::Instance();
  ui.ShowPanel<LoadPanel>();
  ui.HidePanel<MainPanel>();
  // The callback is a static function, so it needs no living LoadScene.
  if (LoadPanel* p = ui.GetPanel<LoadPanel>()) p->GoMain(&LoadScene::LoadChosenGame);
}

void LoadScene::LoadChosenGame() {
  const std::string chosen = Store::Get().GetString("LevelSelectStr");
  if (chosen == "Bunforge") {
    SceneManager::Get().LoadScene("MainScene");
  } else if (chosen == "Tablewright") {
    SceneManager::Get().LoadScene("Menu-cafe");
  } else {
    Log::Warn("LoadScene: \"LevelSelectStr\" is \"" + Log::Cut(chosen) + "\", no game of that name; staying here");
  }
}

}  // namespace velmo
