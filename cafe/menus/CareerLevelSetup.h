// One career level's button on the career map: the level's whole definition (scene data) and its look
// when the map opens: locked levels dimmed and without a collider, open ones with the stars of their
// last win time, the next level to play pulsing.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/world/Renderer.h"

namespace velmo {

class CareerLevelSetup : public Behaviour {
  VELMO_CLASS(CareerLevelSetup)
 public:
  int levelID = 0;  // 1-based
  int levelPrize = 150;
  int careerGoalBallance = 1500;
  int careerAvailableTime = 300;  // seconds
  bool canUseCandy = true;
  std::vector<int> availableProducts;  // product numbers, 1-based
  Handle<GameObject> label;            // 3D text: the level number
  Handle<GameObject> levelStarsGo;     // renderer: the stars picture
  std::vector<Material> starMats;      // 0, 1, 2 and 3 stars
  float levelSavedTime = 0;            // the stored time of the last win
  float timeDifference = 0;            // time limit - stored time

  void Start() override;
  bool WantsUpdate() const override { return false; }

  // The look for career progress `userLevelAdvance` (the map's set-up).
  void Setup(int userLevelAdvance);
  // Stars shown for `spare` seconds left at the last win: 3 above 60, 2 above 30, 1 above 0, else 0.
  static int StarsFor(float spare);

 private:
  Renderer* SetStars(int stars);  // the stars renderer, now showing that material
};

}  // namespace velmo
