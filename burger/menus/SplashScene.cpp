#include "burger/menus/SplashScene.h"

#include "burger/menus/SoundManager.h"
#include "burger/play/GlobalVariables.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/ui/Image.h"
#include "host/AdShow.h"

namespace velmo {

void SplashScene::Describe(ClassBuilder<SplashScene>& c) {
  c.VELMO_FIELD(progressBar)
      .VELMO_MEMBER(sceneToLoad)
      // The load in progress, as its progress 0..1; null before LoadScene.
      .getter("progress",
              [](const SplashScene& s) -> Json { return s.progress ? Json(s.progress->progress()) : Json(); })
      .VELMO_OP(LoadScene);
}

namespace {
// Drops the roots of this scene that carry a T when a T already survives from an earlier visit.
template <class T>
void DropRepeat(GameObject& self) {
  SceneManager& sm = SceneManager::Get();
  bool survivor = false;
  for (GameObject* r : sm.persistentScene().Roots())
    if (r->GetComponentInChildren<T>(true)) survivor = true;
  Scene* mine = sm.activeScene();
  if (!survivor || !mine || mine == &sm.persistentScene()) return;
  for (GameObject* r : mine->Roots()) {
    if (r == &self || !r->GetComponent<T>()) continue;
    Log::Info("SplashScene: keeping the " + std::string(T::kClassName) + " of the first visit; \"" + r->name +
              "\" of this scene is dropped");
    r->SetActive(false);
    Runtime::Destroy(r);
  }
}
}  // namespace

void SplashScene::Awake() {
  DropRepeat<GlobalVariables>(go());
  DropRepeat<SoundManager>(go());
}

void SplashScene::Start() { sceneToLoad = "MainScene"; }

void SplashScene::LoadScene() {
  if (progress && !progress->isDone()) return;  // one load at a time: a second event changes nothing
  StartCoroutine(LoadSceneStep(), "LoadScene");
}

Task SplashScene::LoadSceneStep() {
  AdShow::AdLoadEnd();
  // The hub's loading screen over this scene asks for the same menu when its bar is full; this
  // request is the newer one, so the menu is built once, here.
  progress = SceneManager::Get().LoadSceneAsync(sceneToLoad);
  if (!progress) {
    Log::Warn("SplashScene: the scene \"" + sceneToLoad + "\" could not be loaded");
    co_return;
  }
  // Polled frame by frame: the engine switches scenes (ending this step) once the load is done.
  while (!progress->isDone()) co_await NextFrame{};
  if (progress->failed()) Log::Warn("SplashScene: loading \"" + sceneToLoad + "\" failed");
}

void SplashScene::Update() {
  if (!progress || progress->isDone() || progress->failed()) return;
  if (progress->progress() > 0.49f) {
    if (Image* bar = progressBar.get()) bar->setFillAmount(progress->progress());
  }
}

}  // namespace velmo
