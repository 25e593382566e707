// The career map ("LevelSelection-cafe"): pages of eight level buttons side by side under one holder
// that slides by a page width; the arrows turn pages, the unlock icons open the next locked level for
// a rewarded video, and a level button stores that level's definition and loads "Game-cafe" behind the
// hub's loading screen.
// - Taps are releases (CafeScreens); one tap step is started every frame while `canTap`.
// - Opens on the page of the next level to play; slides and waits run in game time.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Refs.h"

namespace velmo {

class CareerLevelSetup;

class CareerMapManager : public Behaviour {
  VELMO_CLASS(CareerMapManager)
 public:
  static constexpr int kLevelsPerPage = 8;
  static inline int userLevelAdvance = 0;  // level n is open when n <= userLevelAdvance + 1

  std::vector<Handle<GameObject>> Adicons;  // entry i: the unlock icon of level i + 1
  int currentHolderIndex = 1;               // the page shown, 1-based
  int totalButtonHolders = 3;
  Handle<GameObject> masterHolder;
  float masterHolderX = 0;      // the holder's resting x
  float transitionAmount = 20;  // one page, world units
  bool canTap = true;
  AudioClipRef menuTap;
  float buttonAnimationSpeed = 9;

  void Start() override;
  void Update() override;
  void OnDestroy() override;  // the screen may sleep again once the map is left

  void Onclick();  // hides the unlock icons of the open levels
  Task tapManager();
  Task startHolderTransition(int dir, float speed, float amount);
  Task animateButton(GameObject* btn);
  void playSfx(const AudioClipRef& clip);

  // The stored "userLevelAdvance" (0 when missing; a negative value, which no game step writes, is
  // read as 0 so level 1 stays open, with a log line when `log`).
  static int StoredProgress(bool log = false);
  // Stores `level`'s definition under the keys "Game-cafe" reads.
  static void StoreLevel(const CareerLevelSetup& level);

 private:
  void ChooseLevel(CareerLevelSetup& level, GameObject& button);
  void UnlockByVideo();
  void TurnPage(GameObject& arrow, int dir);
  Task Back(GameObject* button);
  Task Enter();
};

}  // namespace velmo
