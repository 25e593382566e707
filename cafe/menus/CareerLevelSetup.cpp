/*
 * Turns one level's scene data and the stored career progress into the look of its map button.
 * Start reads the progress and hands it to Setup, which either dims the button and stops there, or
 * works out the spare time of the last win and picks the stars from it.
 */
#include "cafe/menus/CareerLevelSetup.h"

#include "cafe/menus/CareerMapManager.h"
#include "cafe/play/HeartBeatAnimationEffect.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "engine/world/Collider.h"
#include "engine/world/TextMesh.h"

namespace velmo {

void CareerLevelSetup::Describe(ClassBuilder<CareerLevelSetup>& c) {
  c.VELMO_FIELD(levelID)
      .VELMO_FIELD(levelPrize)
      .VELMO_FIELD(careerGoalBallance)
      .VELMO_FIELD(careerAvailableTime)
      .VELMO_FIELD(canUseCandy)
      .VELMO_FIELD(availableProducts)
      .VELMO_FIELD(label)
      .VELMO_FIELD(levelStarsGo)
      .VELMO_FIELD(starMats)
      .VELMO_MEMBER(levelSavedTime)
      .VELMO_MEMBER(timeDifference);
}

// Progress is read from the store, not from the map manager's static, so it does not matter which
// Start runs first.
void CareerLevelSetup::Start() { Setup(CareerMapManager::StoredProgress()); }

int CareerLevelSetup::StarsFor(float spare) {
  // The bounds are strict: with a limit of 300 s and a stored time of 250 s the spare is 50,
  // giving 2 stars; exactly 30 gives 1.
  if (spare > 60) return 3;
  if (spare > 30) return 2;
  if (spare > 0) return 1;
  return 0;  // never won (the saved time defaults to the limit), or a stored time that is not a number
}

Renderer* CareerLevelSetup::SetStars(int stars) {
  GameObject* g = levelStarsGo.get();
  Renderer* r = g ? g->GetComponent<Renderer>() : nullptr;
  if (!r) return nullptr;
  if (stars < static_cast<int>(starMats.size())) r->setMaterial(starMats[stars]);
  else Log::Warn("CareerLevelSetup level " + std::to_string(levelID) + ": no star material " + std::to_string(stars));
  return r;
}

void CareerLevelSetup::Setup(int userLevelAdvance) {
  const int L = levelID;
  // Level 3 opens at progress 2, and level 1 at progress 0.
  const bool open = userLevelAdvance >= L - 1;
  if (auto* col = go().GetComponent<Collider>()) col->setEnabled(open);
  if (GameObject* g = label.get())
    if (auto* t = g->GetComponent<TextMesh>()) t->setText(std::to_string(L));
  Renderer* own = go().GetComponent<Renderer>();
  auto* beat = go().GetComponent<HeartBeatAnimationEffect>();
  if (!open) {
    if (own) own->setColor({1, 1, 1, 0.5f});
    if (Renderer* r = SetStars(0)) r->setColor({1, 1, 1, 0.5f});
    if (beat) beat->setEnabled(false);
    return;
  }
  if (own) own->setColor({1, 1, 1, 1});
  // A level without a stored time falls back to its own limit, so the difference is 0 and no star
  // is shown.
  levelSavedTime = Store::Get().GetFloat("Level-" + std::to_string(L), static_cast<float>(careerAvailableTime));
  timeDifference = static_cast<float>(careerAvailableTime) - levelSavedTime;
  SetStars(StarsFor(timeDifference));
  if (L == userLevelAdvance + 1 && beat) beat->setEnabled(true);
}

}  // namespace velmo
