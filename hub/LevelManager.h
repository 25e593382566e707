// Shows one of several level objects of a hub scene, by the hub level number, when its scene starts;
// its button opens the scene "GameScene".
// - Scene behaviour; a separate class-wide instance (Instance, not on any object) keeps the stored hub
//   level "VelmoLevel" for code that has no scene object at hand.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace velmo {

class LevelManager : public Behaviour {
  VELMO_CLASS(LevelManager)
 public:
  static LevelManager& Instance();  // made on first use, attached to nothing

  std::vector<Handle<GameObject>> Levels;  // set in the scene
  int currentLevel = 1;                    // index of the shown object
  int level = 1;                           // the level number
  std::string levelPPName = "VelmoLevel";

  int Level();            // reads the store when level is 0
  void Level(int value);  // stores and saves

  void StartLevel();  // button: loads "GameScene"
  void InitLevel();   // when the scene starts

  void Start() override { InitLevel(); }
  bool WantsUpdate() const override { return false; }
};

}  // namespace velmo
