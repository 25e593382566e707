// The loading scene between the burger menu and play ("LoadingGamePlayScene"): when it starts, it
// waits 1 s of game time and then goes where the stored "SceneToLoad" says: 0 the menu "MainScene",
// 1, 2 or 3 the play scene "GamePlay"; any other value stays here (logged).
#pragma once
#include <string>

#include "engine/Component.h"

namespace velmo {

class LoadingScript : public Behaviour {
  VELMO_CLASS(LoadingScript)
 public:
  // The scene for a "SceneToLoad" value; "" for none.
  static std::string SceneFor(int sceneToLoad);

  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  Task LoadAdequateScene();
};

}  // namespace velmo
