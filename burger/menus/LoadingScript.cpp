/*
 * Starts a coroutine that waits, reads the stored destination code, maps it to a scene name and
 * loads that scene.
 */
#include "burger/menus/LoadingScript.h"

#include "burger/BurgerKeys.h"
#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"

namespace velmo {

void LoadingScript::Describe(ClassBuilder<LoadingScript>&) {}

std::string LoadingScript::SceneFor(int sceneToLoad) {
  if (sceneToLoad == 0) return "MainScene";
  if (sceneToLoad >= 1 && sceneToLoad <= 3) return "GamePlay";
  return "";
}

void LoadingScript::Start() { StartCoroutine(LoadAdequateScene(), "LoadAdequateScene"); }

Task LoadingScript::LoadAdequateScene() {
  co_await WaitForSeconds{1};  // game time
  // Read after the wait, so a value stored during that second still counts.
  const int value = Store::Get().GetInt(BurgerKey::kSceneToLoad);
  const std::string scene = SceneFor(value);
  // For example 2 gives "GamePlay", while 4 or -1 gives an empty name and ends here.
  if (scene.empty()) {
    Log::Warn("LoadingScript: SceneToLoad " + std::to_string(value) + " names no scene; staying here");
    co_return;
  }
  SceneManager::Get().LoadScene(scene);
}

}  // namespace velmo
