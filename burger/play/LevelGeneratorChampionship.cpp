// The Chef Championship's submission of LevelGenerator: the player's plate goes to the judges, the
// leaderboard of three places is decided at once (place by chance, better odds after a watched video),
// the prize is paid and the cooldown starts. The waiting panel only delays the leaderboard's showing;
// its departing animation calls AnimEvents.ChampionshipLeaderboard, which brings the board in.
#include <string>

#include "burger/BurgerClasses.h"
#include "burger/menus/Timer.h"
#include "burger/play/GlobalVariables.h"
#include "burger/play/LevelGenerator.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Describe.h"
#include "engine/Store.h"
#include "engine/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/AdsManager.h"

namespace velmo {
namespace {

constexpr const char* kWho = "LevelGenerator";
constexpr const char* kMenu = "Canvas/PopUps/ChefChampionshipMenu";
constexpr const char* kWaiting = "Canvas/PopUps/ChefChampionshipMenu/AnimationHolder/WaitingForJudgesHolder";
constexpr const char* kBoard = "Canvas/PopUps/ChefChampionshipMenu/AnimationHolder/ChampionshipLeaderBoard";
constexpr const char* kPlaces[] = {"FirstPlaceHolder", "SecondPlaceHolder", "ThirdPlaceHolder"};
constexpr const char* kNames[] = {"Name1", "Name2", "Name3"};

void PlayState(GameObject* g, std::string_view state) {
  if (!g) return;
  if (Animator* a = g->GetComponent<Animator>()) a->Play(state);
  else Log::Warn(std::string(kWho) + ": \"" + g->Path() + "\" has no Animator for \"" + std::string(state) + "\"");
}

GameObject* Below(GameObject* from, std::string_view path) {
  GameObject* g = from ? from->Find(path) : nullptr;
  if (from && !g) Log::Warn(std::string(kWho) + ": no \"" + std::string(path) + "\" below \"" + from->Path() + "\"");
  return g;
}

void SetPicture(GameObject* g, const SpriteRef& pic) {
  if (!g) return;
  if (Image* img = g->GetComponent<Image>()) img->setSprite(pic);
  else Log::Warn(std::string(kWho) + ": \"" + g->Path() + "\" has no Image");
}

SpriteRef PictureOf(GameObject* g) {
  Image* img = g ? g->GetComponent<Image>() : nullptr;
  return img ? img->sprite() : SpriteRef{};
}

SpriteRef Pic(const std::vector<SpriteRef>& list, int i, const char* listName) {
  if (i >= 0 && static_cast<size_t>(i) < list.size()) return list[static_cast<size_t>(i)];
  Log::Warn(std::string(kWho) + ": " + listName + " has no picture " + std::to_string(i));
  return {};
}

// The menus' pop-up opening (MenuManager.ShowPopUpMenu on "Canvas") when it is there; otherwise the
// pop-up is shown directly, opened the way a Menu opens, so the championship never depends on it.
void OpenPopUp(GameObject& popUp) {
  if (LevelGenerator::hooks.openPopUp) return LevelGenerator::hooks.openPopUp(popUp);
  if (GameObject* canvas = FindInScenes("Canvas")) {
    for (Component* c : canvas->GetComponents<Component>()) {
      if (c->ClassName() != "MenuManager") continue;
      ArgValue arg;
      arg.kind = ArgKind::Object;
      arg.obj = &popUp;
      std::string err;
      if (Registry::Get().Call(*c, "ShowPopUpMenu", arg, err)) return;
      Log::Warn(std::string(kWho) + ": MenuManager.ShowPopUpMenu failed: " + err);
      break;
    }
  }
  Log::Info(std::string(kWho) + ": no menu manager to open \"" + popUp.Path() + "\"; shown directly");
  popUp.SetActive(true);
  if (Animator* a = popUp.GetComponent<Animator>()) a->SetBool("IsOpen", true);
}

}  // namespace

int LevelGenerator::ChampionshipPlaceFor(float r, bool videoWatched) {
  const float first = videoWatched ? 0.85f : 0.6f;
  const float second = videoWatched ? 0.98f : 0.85f;
  if (r <= first) return 1;
  if (r <= second) return 2;
  return 3;
}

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
  if (GlobalVariables::GameplayMode == 0) videoChampAvailable = false;

  if (championshipallMealsOrder.empty()) {
    PlayState(IngredientButton(0), "IngredientChampionshipWrongIdle");
    return;
  }
  if (championshipSubmitted) {
    // The board is decided once per visit; a second submission would pay the prize twice.
    Log::Warn(std::string(kWho) + ": the championship meal was already submitted");
    return;
  }
  championshipSubmitted = true;

  if (!videoChampAvailable) {
    if (GameObject* waiting = FindInScenesOrWarn(kWaiting, kWho)) waiting->SetActive(true);
    StartCoroutine(WaitForJudges(), "WaitForJudges");
  }
  if (GameObject* menu = FindInScenesOrWarn(kMenu, kWho)) OpenPopUp(*menu);
  GenerateLeaderBoardFood(videoChampWatched);
}

Task LevelGenerator::WaitForJudges() {
  co_await WaitForSeconds{0.5};  // game time
  PlayState(FindInScenesOrWarn(kWaiting, kWho), "WaitingForJudgesArriving");
  co_await WaitForSeconds{5};  // game time
  PlayState(FindInScenesOrWarn(kWaiting, kWho), "WaitingForJudgesDeparting");
}

void LevelGenerator::CloseWatchVideoReview() {
  if (GameObject* waiting = FindInScenesOrWarn(kWaiting, kWho)) waiting->SetActive(true);
  StartCoroutine(WaitForJudges(), "WaitForJudges");
}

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
  GameObject* board = FindInScenesOrWarn(kBoard, kWho);

  // The player's place shows the plate as it is, slot by slot.
  GameObject* mine = Below(board, kPlaces[championshipPlace - 1]);
  if (GameObject* burger = Below(mine, "FoodHolder/DeliveryHolderPlace"))
    for (int i = 0; i < kBurgerSlots; ++i) {
      GameObject* from = DeliveryHolder.get() ? DeliveryHolder->GetChild(static_cast<size_t>(i)) : nullptr;
      SetPicture(burger->GetChild(static_cast<size_t>(i)), PictureOf(from));
    }
  if (GameObject* sides = Below(mine, "FoodHolder/DeliverySideFoodHolderPlace"))
    for (int i = 0; i < kSideSlots; ++i) {
      GameObject* from = DeliverySideFoodHolder.get() ? DeliverySideFoodHolder->GetChild(static_cast<size_t>(i)) : nullptr;
      SetPicture(sides->GetChild(static_cast<size_t>(i)), PictureOf(from));
    }
  if (GameObject* name = Below(mine, kNames[championshipPlace - 1]))
    if (Text* t = name->GetComponent<Text>()) t->setText("YOU");
  const int prize = ChampionshipPrize(championshipPlace);
  Store::Get().SetInt("coins", Store::Get().GetInt("coins") + prize);

  // The two rivals, the higher place first.
  for (int place = 1; place <= 3; ++place) {
    if (place == championshipPlace) continue;
    GameObject* rival = Below(board, kPlaces[place - 1]);
    if (GameObject* name = Below(rival, kNames[place - 1]))
      if (Text* t = name->GetComponent<Text>()) t->setText(GetRandomName());
    const int layers = Random::Int(5, 8);
    const int sideCount = Random::Int(0, 4);
    if (GameObject* burger = Below(rival, "FoodHolder/DeliveryHolderPlace")) {
      SetPicture(burger->GetChild(0), Pic(IngredientsSprites, 0, "IngredientsSprites"));
      for (int i = 1; i < layers; ++i)
        SetPicture(burger->GetChild(static_cast<size_t>(i)), Pic(IngredientsSprites, Random::Int(3, 11) - 1, "IngredientsSprites"));
      SetPicture(burger->GetChild(static_cast<size_t>(layers)), Pic(IngredientsSprites, 1, "IngredientsSprites"));
    }
    if (GameObject* sides = Below(rival, "FoodHolder/DeliverySideFoodHolderPlace"))
      for (int i = 0; i < sideCount; ++i)
        SetPicture(sides->GetChild(static_cast<size_t>(i)), Pic(SideFoodSprites, i, "SideFoodSprites"));
  }

  Store::Get().SetFloat("ChefTimer", Timer::kCooldown);
  Store::Get().SetInt("ChefPlayed", 1);
  Store::Get().SetString("VremeQuit", LocalClock::NowText());
  Store::Get().Save();
  Log::Info(std::string(kWho) + ": championship place " + std::to_string(championshipPlace) + " (r " +
            std::to_string(r) + "), prize " + std::to_string(prize));
}

}  // namespace velmo
