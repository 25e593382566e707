// The Chef Championship's submission of LevelGenerator: the player's plate goes to the judges, the
// leaderboard of three places is decided at once (place by chance, better odds after a watched video),
// the prize is paid and the cooldown starts. The waiting panel only delays the leaderboard's showing;
// its departing animation calls AnimEvents.ChampionshipLeaderboard, which brings the board in.
#include <string>

#include "burger/BurgerKeys.h"
#include "burger/menus/Timer.h"
#include "burger/play/GlobalVariables.h"
#include "burger/play/LevelGenerator.h"
#include "burger/play/PlayHelpers.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/SceneQuery.h"
#include "engine/Store.h"
#include "engine/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/AdsManager.h"

namespace velmo {
namespace {

// Turns the plate into a result on screen and in the store. SubmitMeal is the way in: it turns
// back an empty plate or a repeat, starts the wait, and in the same call GenerateLeaderBoardFood
// draws the place, fills the board and saves prize and cooldown. WaitForJudges therefore carries
// no result; the prize is already stored when it ends. The player's food is read from the pictures
// in DeliveryHolder and DeliverySideFoodHolder, not from championshipallMealsOrder, so those slots
// must still be dressed at submission.
constexpr const char* kWho = "LevelGenerator";
constexpr const char* kMenu = "Canvas/PopUps/ChefChampionshipMenu";
constexpr const char* kWaiting = "Canvas/PopUps/ChefChampionshipMenu/AnimationHolder/WaitingForJudgesHolder";
constexpr const char* kBoard = "Canvas/PopUps/ChefChampionshipMenu/AnimationHolder/ChampionshipLeaderBoard";
// kPlaces and kNames are both indexed by place - 1 and must stay in step: place 2 is
// "SecondPlaceHolder" with "Name2" below it.
constexpr const char* kPlaces[] = {"FirstPlaceHolder", "SecondPlaceHolder", "ThirdPlaceHolder"};
constexpr const char* kNames[] = {"Name1", "Name2", "Name3"};
constexpr SceneQuery kScene{kWho};

// Null when parent or child is missing. Only a missing child is logged, so one absent holder is
// not reported again for everything sought below it.
GameObject* Below(GameObject* from, std::string_view path) {
  GameObject* g = from ? from->Find(path) : nullptr;
  if (from && !g) Log::Warn(std::string(kWho) + ": no \"" + std::string(path) + "\" below \"" + from->Path() + "\"");
  return g;
}

// A null object or one without an Image gives an empty SpriteRef, so a slot can be passed straight
// from GetChild.
SpriteRef PictureOf(GameObject* g) {
  Image* img = g ? g->GetComponent<Image>() : nullptr;
  return img ? img->sprite() : SpriteRef{};
}

}  // namespace

// Cuts one even draw into bands of 60, 25 and 15 percent, or 85, 13 and 2 after a video. A draw of
// 0.9 is place 3 without the video and place 2 with it.
int LevelGenerator::ChampionshipPlaceFor(float r, bool videoWatched) {
  const float first = videoWatched ? 0.85f : 0.6f;
  const float second = videoWatched ? 0.98f : 0.85f;
  if (r <= first) return 1;
  if (r <= second) return 2;
  return 3;
}

// A place outside 1..3, such as the 0 held before a submission, pays nothing.
int LevelGenerator::ChampionshipPrize(int place) {
  switch (place) {
    case 1: return 500;
    case 2: return 100;
    case 3: return 50;
    default: return 0;
  }
}

void LevelGenerator::SubmitMeal() {
  if (AdsManager* ads = AdsManager::Instance()) ads->IsVideoRewardAvailable();
  // The wrapper's effect in this mode, also when no wrapper or hook is there to pass it on.
  if (GlobalVariables::GameplayMode == BurgerMode::kChampionship) videoChampAvailable = false;

  // Ingredient 1's button is animated because the bottom bun is the only layer an empty plate
  // takes. One item of either kind is enough to get past this check.
  if (championshipallMealsOrder.empty()) {
    kScene.PlayState(IngredientButton(0), "IngredientChampionshipWrongIdle");
    return;
  }
  if (championshipSubmitted) {
    // The board is decided once per visit; a second submission would pay the prize twice.
    Log::Warn(std::string(kWho) + ": the championship meal was already submitted");
    return;
  }
  // Set only after the empty-plate return, so a refused tap does not use up the visit's one
  // submission.
  championshipSubmitted = true;

  if (!videoChampAvailable) {
    if (GameObject* waiting = kScene.Find(kWaiting)) waiting->SetActive(true);
    StartCoroutine(WaitForJudges(), "WaitForJudges");
  }
  if (GameObject* menu = kScene.Find(kMenu)) OpenPlayPopUp(*menu, kWho);
  GenerateLeaderBoardFood(videoChampWatched);
}

// The panel arrives after 0.5 s and departs at 5.5 s. It is looked up again after each wait, so no
// raw pointer is held across a suspension.
Task LevelGenerator::WaitForJudges() {
  co_await WaitForSeconds{0.5};  // game time
  kScene.PlayState(kScene.Find(kWaiting), "WaitingForJudgesArriving");
  co_await WaitForSeconds{5};  // game time
  kScene.PlayState(kScene.Find(kWaiting), "WaitingForJudgesDeparting");
}

// Repeats only the waiting steps of SubmitMeal: it draws no place and pays nothing.
void LevelGenerator::CloseWatchVideoReview() {
  if (GameObject* waiting = kScene.Find(kWaiting)) waiting->SetActive(true);
  StartCoroutine(WaitForJudges(), "WaitForJudges");
}

// The range 0..14 fits the default 15 names. If the scene sets a shorter table, a draw past its
// end gives the last name, or an empty string from an empty table.
std::string LevelGenerator::GetRandomName() {
  const std::vector<std::string>& names = Random::Int(0, 1) == 0 ? girlNames : boyNames;
  const int i = Random::Int(0, 14);
  if (static_cast<size_t>(i) < names.size()) return names[static_cast<size_t>(i)];
  Log::Warn(std::string(kWho) + ": the name table has only " + std::to_string(names.size()) + " names");
  return names.empty() ? std::string() : names.back();
}

void LevelGenerator::GenerateLeaderBoardFood(bool videoWatched) {
  const float r = Random::Value();
  championshipPlace = ChampionshipPlaceFor(r, videoWatched);
  GameObject* board = kScene.Find(kBoard);

  // The player's place shows the plate as it is, slot by slot.
  GameObject* mine = Below(board, kPlaces[championshipPlace - 1]);
  // All ten slots are copied by index, used or not, so the board's own pictures do not show
  // through above a short burger.
  if (GameObject* burger = Below(mine, "FoodHolder/DeliveryHolderPlace"))
    for (int i = 0; i < kBurgerSlots; ++i) {
      GameObject* from = DeliveryHolder.get() ? DeliveryHolder->GetChild(static_cast<size_t>(i)) : nullptr;
      kScene.SetImage(burger->GetChild(static_cast<size_t>(i)), PictureOf(from));
    }
  if (GameObject* sides = Below(mine, "FoodHolder/DeliverySideFoodHolderPlace"))
    for (int i = 0; i < kSideSlots; ++i) {
      GameObject* from =
          DeliverySideFoodHolder.get() ? DeliverySideFoodHolder->GetChild(static_cast<size_t>(i)) : nullptr;
      kScene.SetImage(sides->GetChild(static_cast<size_t>(i)), PictureOf(from));
    }
  if (GameObject* name = Below(mine, kNames[championshipPlace - 1]))
    if (Text* t = name->GetComponent<Text>()) t->setText("YOU");
  const int prize = ChampionshipPrize(championshipPlace);
  Store::Get().SetInt(BurgerKey::kCoins, SaturatingAdd(Store::Get().GetInt(BurgerKey::kCoins), prize));

  // The two rivals, the higher place first, never two of one name on one board (the tables hold 30).
  std::string firstRival;
  for (int place = 1; place <= 3; ++place) {
    if (place == championshipPlace) continue;
    GameObject* rival = Below(board, kPlaces[place - 1]);
    std::string rivalName = GetRandomName();
    // The second rival redraws on a match. The cap ends the loop when the tables offer no other
    // name, as when both are empty.
    for (int tries = 0; rivalName == firstRival && tries < 32; ++tries) rivalName = GetRandomName();
    if (firstRival.empty()) firstRival = rivalName;
    if (GameObject* name = Below(rival, kNames[place - 1]))
      if (Text* t = name->GetComponent<Text>()) t->setText(rivalName);
    // The slot index of the closing ingredient, not a count of pictures: 5 fills slots 0..5 and 8
    // fills slots 0..8, within the ten places.
    const int layers = Random::Int(5, 8);
    const int sideCount = Random::Int(0, 4);
    if (GameObject* burger = Below(rival, "FoodHolder/DeliveryHolderPlace")) {
      kScene.SetImage(burger->GetChild(0), Pic(IngredientsSprites, 0, "IngredientsSprites"));
      // Fillings come from ingredients 3..11 (entries 2..10) and may repeat; 1 and 2 are kept for
      // the bottom and the close.
      for (int i = 1; i < layers; ++i)
        kScene.SetImage(burger->GetChild(static_cast<size_t>(i)),
                        Pic(IngredientsSprites, Random::Int(3, 11) - 1, "IngredientsSprites"));
      kScene.SetImage(burger->GetChild(static_cast<size_t>(layers)), Pic(IngredientsSprites, 1, "IngredientsSprites"));
    }
    if (GameObject* sides = Below(rival, "FoodHolder/DeliverySideFoodHolderPlace"))
      for (int i = 0; i < sideCount; ++i)
        kScene.SetImage(sides->GetChild(static_cast<size_t>(i)), Pic(SideFoodSprites, i, "SideFoodSprites"));
  }

  // The cooldown, the played mark and the present time join the coins set above, so one Save
  // writes the prize together with its cooldown.
  Store::Get().SetFloat(BurgerKey::kChefTimer, Timer::kCooldown);
  Store::Get().SetInt(BurgerKey::kChefPlayed, 1);
  Store::Get().SetString(BurgerKey::kQuitTime, LocalClock::NowText());
  Store::Get().Save();
  Log::Info(std::string(kWho) + ": championship place " + std::to_string(championshipPlace) + " (r " +
            std::to_string(r) + "), prize " + std::to_string(prize));
}

}  // namespace velmo
