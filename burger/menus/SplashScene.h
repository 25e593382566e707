// The burger game's splash scene: its animation starts LoadScene, which loads the menu scene in the
// background; the progress bar follows the load once it is past 0.49 (before that it keeps its
// scene value, so the bar never jumps back at the start).
// - Awake, on a return from the hub: the GlobalVariables and SoundManager that survived the first
//   visit stay; this scene's own copies (roots carrying them) are dropped before they start.
#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace velmo {

class AsyncOperation;
class Image;

class SplashScene : public Behaviour {
  VELMO_CLASS(SplashScene)
 public:
  std::string sceneToLoad;
  std::shared_ptr<AsyncOperation> progress;  // the background load; none until LoadScene runs
  Handle<Image> progressBar;

  void LoadScene();  // starts the timed step "LoadScene" (bound to the splash animation's event)

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  Task LoadSceneStep();
};

}  // namespace velmo
