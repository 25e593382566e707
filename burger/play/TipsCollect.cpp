/*
 * Handles the tap that collects a tip and the restart of play after the tips tutorial. Collect
 * locks the tip, lowers the shared count in LevelGenerator and starts the animation on child 0; it
 * adds no coins itself. ContinueTutorial lifts the halt on the game and restarts the clocks that
 * the current mode uses.
 */
#include "burger/play/TipsCollect.h"

#include "burger/menus/SoundManager.h"
#include "burger/play/CustomerTimer.h"
#include "burger/play/GlobalVariables.h"
#include "burger/play/LevelGenerator.h"
#include "burger/play/LevelTimer.h"
#include "burger/play/PlayHelpers.h"
#include "engine/Animator.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneQuery.h"
#include "engine/ui/Button.h"
#include "host/AdShow.h"

namespace velmo {

void TipsCollect::Describe(ClassBuilder<TipsCollect>& c) {
  c.VELMO_FIELD(tipsAmount).VELMO_OP(Collect).VELMO_OP(ContinueTutorial);
}

namespace {
constexpr const char* kWho = "TipsCollect";
constexpr SceneQuery kScene{kWho};
}  // namespace

void StartTipCollectAnimation(GameObject* animated) {
  if (!animated) return;
  // With fewer than three children there is no pile 2, and the short animation plays.
  GameObject* pile2 = animated->GetChild(2);
  kScene.PlayState(animated, pile2 && pile2->activeSelf() ? "TipsCollected" : "TipsCollectedShort");
}

void TipsCollect::Collect() {
  if (collected_) return;
  collected_ = true;
  if (Button* b = go().GetComponent<Button>()) b->setInteractable(false);
  AdShow::AdInGame();
  // The guard keeps the count from going below zero. At 0 the sound is skipped too, but the
  // animation still plays.
  if (LevelGenerator::numberOfTips > 0) {
    LevelGenerator::numberOfTips--;
    if (SoundManager* s = SoundManager::Instance()) s->Play_TipsCollect();
  }
  StartTipCollectAnimation(go().GetChild(0));
}

void TipsCollect::ContinueTutorial() {
  // The flag is set at the end of this method, so closing the tutorial again does not restart the
  // clocks.
  if (LevelGenerator::tipsTutorial) return;
  LevelGenerator::tipsTutorialShowing = false;
  LevelGenerator::gameActive = true;
  if (GameObject* arrow = FindInScenes(kTipsArrowName)) Runtime::Destroy(arrow);
  const int mode = GlobalVariables::GameplayMode;
  // Career restarts the level clock and the patience, championship neither, and any other mode the
  // level clock alone.
  if (mode != BurgerMode::kChampionship) {
    if (GameObject* clock = kScene.Find("ClockHolder"))
      if (Animator* a = clock->GetComponent<Animator>()) a->speed = 1;
    if (auto* clock = kScene.Component<LevelTimer>("LevelTimer")) clock->StartTimerDecreaseForTut();
  }
  if (mode == BurgerMode::kCareer)
    if (auto* patience = kScene.Component<CustomerTimer>("CustomerTimerBar")) patience->ContinueCustomerTimer();
  kScene.PlayState(kScene.Find("TipsTutorialHolder"), "TipsTutorialDeparting");
  LevelGenerator::tipsTutorial = true;
}

}  // namespace velmo
