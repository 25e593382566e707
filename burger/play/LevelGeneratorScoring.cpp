// LevelGenerator's scoring, tips, goal and unlock pop-ups and the start power-ups: the credit of
// served orders and collected tips, the tips on the tables and what the goal pop-up sells.
#include <algorithm>

#include "burger/BurgerKeys.h"
#include "burger/menus/SoundManager.h"
#include "burger/play/CharacterParser.h"
#include "burger/play/GlobalVariables.h"
#include "burger/play/LevelGenerator.h"
#include "burger/play/LevelTimer.h"
#include "burger/play/LevelsParser.h"
#include "burger/play/PlayHelpers.h"
#include "burger/play/TipsCollect.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneQuery.h"
#include "engine/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/AdHooks.h"
#include "host/AdShow.h"
#include "host/ClientIdeSystem.h"

namespace velmo {
namespace {

constexpr const char* kWho = "LevelGenerator";
constexpr const char* kTipsHolder = "Canvas/MainMenu/AnimationHolder/RestorantHolder/Tips";
constexpr const char* kGoalPopUpBody = "PopUps/PopUpGoal/AnimationHolder/Body/ContentHolder/";
constexpr SceneQuery kScene{kWho};

// The level being played (level L is entry L - 1); null with a log line when the list lacks it.
const LevelStruct* CurrentLevel() {
  const int L = Store::Get().GetInt(BurgerKey::kCurrentLevel);
  if (const LevelStruct* l = LevelsParser::Level(L)) return l;
  Log::Warn(std::string(kWho) + ": no level " + std::to_string(L) + " in the level list");
  return nullptr;
}
// A level that is missing from the list counts as a goal of 0, so callers need no null check.
// ScorePoints then finds no goal to cross from a score of 0 or more and plays no "GoalReach".
int LevelGoal() {
  const LevelStruct* l = CurrentLevel();
  return l ? l->levelGoal : 0;
}

// A start power-up's button on the goal pop-up (child i of "PowerslHolder").
GameObject* StartPowerUp(int i) {
  // The full path is tried first, so that the goal pop-up's own holder wins over another object of
  // the same name; the bare name is the fallback. The result may be null, which callers check.
  GameObject* holder = FindInScenes(std::string(kGoalPopUpBody) + "PowerslHolder");
  if (!holder) holder = kScene.Find("PowerslHolder");
  return holder ? holder->GetChild(static_cast<size_t>(i)) : nullptr;
}

// Null is accepted, so callers can hand over the result of a lookup or GetChild unchecked.
void Whiten(GameObject* g) {
  if (!g) return;
  if (Graphic* pic = g->GetComponent<Graphic>()) pic->setColor({1, 1, 1, 1});
}

// Writes 1 and saves at once. Calling it again on a later level stores the same value.
void StoreKey(const char* key) {
  Store::Get().SetInt(key, 1);
  Store::Get().Save();
}

}  // namespace

// Null when the scene has no such object or the object lacks the component. Static handlers use it
// because they have no instance of their own.
LevelGenerator* LevelGenerator::InScene() {
  GameObject* g = FindInScenes("LevelGenerator");
  return g ? g->GetComponent<LevelGenerator>() : nullptr;
}

// Each hook is filled only while it is empty, so a handler set earlier stays and a second call
// changes nothing. The lambdas capture nothing and read static state when they run, so they do not
// depend on the LevelGenerator that installed them.
void LevelGenerator::OfferAdHooks() {
  if (!AdHooks::rewardInGamePlay) AdHooks::rewardInGamePlay = [] { VideoRewardInPlay(); };
  // The championship's speed-up offer, which the ads kit's wrapper turns on and off.
  if (!AdHooks::gameplayMode) AdHooks::gameplayMode = [] { return GlobalVariables::GameplayMode; };
  if (!AdHooks::setVideoChampAvailable) AdHooks::setVideoChampAvailable = [](bool on) { videoChampAvailable = on; };
  // The lost level's skip video: without these its success alert would promise what nothing did.
  if (!AdHooks::currentLevel) AdHooks::currentLevel = [] { return Store::Get().GetInt(BurgerKey::kCurrentLevel); };
  if (!AdHooks::setWinGame) AdHooks::setWinGame = [] { winGame = true; };
}

// The career's reward is clock time; in the other modes it closes the video review. The watched
// flag is set before the scene lookup, so it holds even when the object to act on is not found.
void LevelGenerator::VideoRewardInPlay() {
  if (GlobalVariables::GameplayMode == BurgerMode::kCareer) {
    timeVideoWatched = true;
    // 01:15 is the same 75 seconds given to counterTime below. Setting counterTime does not redraw
    // the label, so it is written here; the next counted second shows 01:14. Change both numbers
    // together.
    kScene.SetText("TimerText", "01:15");
    GameObject* g = kScene.Find("LevelTimer");
    if (LevelTimer* t = g ? g->GetComponent<LevelTimer>() : nullptr) t->counterTime = 75;
    else Log::Warn(std::string(kWho) + ": no level clock to give the video's time to");
  } else {
    videoChampWatched = true;
    if (LevelGenerator* lg = InScene()) lg->CloseWatchVideoReview();
    else Log::Warn(std::string(kWho) + ": no LevelGenerator to close the video review");
  }
}

// --- scoring

void LevelGenerator::AddPointsToScore(int amount) { ScorePoints(amount, true); }

// Adds to the score and redraws the texts. With creditCoins false the stored balance is left
// alone, because the caller pays the coins another way; CreditTip does so through the money
// counter, and crediting here too would pay twice.
void LevelGenerator::ScorePoints(int amount, bool creditCoins) {
  const bool career = GlobalVariables::GameplayMode == BurgerMode::kCareer;
  const int goal = career ? LevelGoal() : 0;
  const int before = score;
  score = SaturatingAdd(score, amount);
  // Compares the score before and after, so the clip plays on the step that crosses the goal and
  // not on each later gain. With a goal of 100, going from 90 to 110 plays it, and going from 110
  // to 130 does not.
  if (career && before < goal && score >= goal) kScene.PlayState(kScene.Find("GoalHolder"), "GoalReach");
  if (creditCoins) {
    Store::Get().SetInt(BurgerKey::kCoins, SaturatingAdd(StoredCoins(), amount));
    Store::Get().Save();
  }
  // Read back from the store after the credit. For a tip the balance is still the old one here,
  // and the counter that CreditTip starts afterwards moves the text on from it.
  kScene.SetText("CoinsText", std::to_string(StoredCoins()));
  if (SoundManager* s = SoundManager::Instance()) s->Play_Coins();
  // Outside the career there is no goal to show, so the score stands alone. With a career goal of
  // 200, a score of 150 reads 150/200, and from 200 on the score part turns green.
  if (!career) kScene.SetText("MainGoalText", std::to_string(score));
  else if (score < goal) kScene.SetText("MainGoalText", std::to_string(score) + "/" + std::to_string(goal));
  else kScene.SetText("MainGoalText", "<color=green>" + std::to_string(score) + "</color>/" + std::to_string(goal));
}

// The tip goes into both tipsEarningsFinal and the score. LevelTimer later subtracts the one from
// the other to get the meal earnings, so the two must grow together.
void LevelGenerator::CreditTip(int amount) {
  // One credit: the counter adds the coins to the store and counts "CoinsText" up to them.
  tipsEarningsFinal = SaturatingAdd(tipsEarningsFinal, amount);
  ScorePoints(amount, false);
  // The handle stays empty when the text is not found. The counter is started all the same, since
  // it is what pays the coins.
  Handle<Text> coinsText;
  if (GameObject* g = kScene.Find("CoinsText")) coinsText = g->GetComponent<Text>();
  StartCoroutine(GlobalVariables::moneyCounter(amount, coinsText), "moneyCounter");
}

// --- tips

void LevelGenerator::CreateTip() {
  // Until the tips tutorial is done, a tip halts the level: the flag goes down, the count stops
  // and the clock's animation freezes. LevelTimer::SetGameActive reads tipsTutorialShowing, so
  // closing a pause meanwhile does not set the level going again.
  if (!tipsTutorial) {
    tipsTutorialShowing = true;
    gameActive = false;
    if (auto* clock = kScene.Component<LevelTimer>("LevelTimer")) clock->StopTimerDecrease();
    if (GameObject* clock = kScene.Find("ClockHolder"))
      if (Animator* a = clock->GetComponent<Animator>()) a->speed = 0;
    kScene.PlayState(kScene.Find("TipsTutorialHolder"), "TipsTutorialArriving");
  }
  GameObject* holder = kScene.Find(kTipsHolder);
  if (!holder) return;
  if (tipsTemplate.empty()) {
    Log::Warn(std::string(kWho) + ": no tip template; the customer leaves no tip");
    return;
  }
  GameObject* tip = Resources::Instantiate(tipsTemplate.path, holder);
  if (!tip) return;
  int amount = 0;
  // The index is checked at both ends before use, the negative case first because the cast to
  // size_t would turn it into a huge number. An unknown customer still leaves a tip, worth 0.
  if (currentCharacter >= 0 && static_cast<size_t>(currentCharacter) < CharacterParser::ListOfCharacters.size())
    amount = CharacterParser::ListOfCharacters[static_cast<size_t>(currentCharacter)].maxTip;
  else Log::Warn(std::string(kWho) + ": no customer kind " + std::to_string(currentCharacter) + "; the tip is 0");
  TipsCollect* collect = tip->GetComponent<TipsCollect>();
  if (collect) {
    collect->tipsAmount = amount;
    // The tap collects this very copy: wired when the copy is made, the template names no target.
    if (Button* button = tip->GetComponent<Button>()) {
      // The listener holds a handle and not the raw pointer, so a tap that comes after the
      // component is gone finds null and does nothing.
      Handle<TipsCollect> h(collect);
      button->AddListener([h] {
        if (TipsCollect* c = h.get()) c->Collect();
      });
    }
  } else {
    Log::Warn(std::string(kWho) + ": the tip template has no TipsCollect");
  }
  Log::Info("tipAmount " + std::to_string(amount));

  numberOfTips++;
  // With the tip master on, CleanTips below takes the tip by itself after one second, so the
  // player's tap is switched off for it.
  if (tipsMasterPowerActive) SetTappable(tip, false);
  // Four places: a fifth tip takes the oldest place in turn rather than none.
  if (!tipsPositions.empty()) {
    // numberOfTips already includes this tip, hence the minus 1. With four places, tip 1 takes
    // index 0, tip 4 index 3 and tip 5 index 0 again. The max keeps a count below 1 from becoming
    // a huge unsigned index.
    const size_t at = static_cast<size_t>(std::max(0, numberOfTips - 1)) % tipsPositions.size();
    tip->setLocalPosition(tipsPositions[at]);
  }
  if (!tipsTutorial) {
    if (GameObject* arrow = Resources::Instantiate(kTipsArrowName, tip)) {
      arrow->setLocalPosition({0, 0, 0});
      arrow->name = kTipsArrowName;
    }
  }
  GameObject* animated = tip->GetChild(0);
  if (tipsMasterPowerActive && animated) CleanTips(animated, 1);
  if (animated) {
    // The bounds are inclusive: 10 shows one pile, 11 to 20 two, 21 to 25 three and 26 or more
    // four. The loop below switches each pile on or off, so the template's own state does not
    // matter.
    const int piles = amount <= 10 ? 1 : amount <= 20 ? 2 : amount <= 25 ? 3 : 4;
    if (amount > 25) Log::Info("tip above 25: all piles");
    for (int i = 0; i < 4; ++i)
      if (GameObject* pile = animated->GetChild(static_cast<size_t>(i))) pile->SetActive(i < piles);
    kScene.PlayState(animated, "TipsArriving");
  }
}

// Expects the tip's animated child, as CreateTip passes it, and not the tip itself. The time is
// the wait in seconds before the tip is collected.
void LevelGenerator::CleanTips(GameObject* tips, float time) {
  if (!tips) {
    Log::Warn(std::string(kWho) + ": CleanTips without a tip");
    return;
  }
  StartCoroutine(CleanTipsStep(Handle<GameObject>(tips), time), "CleanTips");
}

// Takes a handle because the object may be destroyed during the wait; it is resolved only
// afterwards.
Task LevelGenerator::CleanTipsStep(Handle<GameObject> tips, float time) {
  co_await WaitForSeconds{time};  // game time
  GameObject* t = tips.get();
  if (!t) co_return;  // the tip left on its own meanwhile
  StartTipCollectAnimation(t);
  if (SoundManager* s = SoundManager::Instance()) s->Play_TipsCollect();
  // Lowering the count also moves the place that CreateTip picks for the next tip. The check keeps
  // it from going below zero.
  if (numberOfTips > 0) numberOfTips--;
}

// --- goal and unlock pop-ups

void LevelGenerator::SetGoalPopUp() {
  const int mode = GlobalVariables::GameplayMode;
  if (mode == BurgerMode::kCareer) {
    const LevelStruct* l = CurrentLevel();
    // An unlocked item of 0 means this level opens nothing, so the pop-up's unlock texts and
    // picture are left as they are.
    if (!l || l->levelUnlockedItem == 0) return;
    // Each world's case sets all three pointers and the default case returns, so they are not null
    // after the switch. A new world needs all three as well.
    const std::string* title = nullptr;
    const std::string* message = nullptr;
    const std::vector<SpriteRef>* pics = nullptr;
    switch (GlobalVariables::numberOfWorldSelected) {
      case WorldCode::kWorld1:
        title = &l->levelUnlockedTitleWorld1, message = &l->levelUnlockedMessageWorld1, pics = &UnlockedSpritesWorld1;
        break;
      case WorldCode::kWorld2:
        title = &l->levelUnlockedTitleWorld2, message = &l->levelUnlockedMessageWorld2, pics = &UnlockedSpritesWorld2;
        break;
      case WorldCode::kWorld3:
        title = &l->levelUnlockedTitleWorld3, message = &l->levelUnlockedMessageWorld3, pics = &UnlockedSpritesWorld3;
        break;
      default:
        Log::Warn(std::string(kWho) + ": world code " + std::to_string(GlobalVariables::numberOfWorldSelected) +
                  " has no unlock texts");
        return;
    }
    SpriteRef pic;
    // The item number is 1-based: item 3 is picture index 2. An item outside the list leaves the
    // picture reference empty, while title and message are still shown.
    const size_t i = static_cast<size_t>(l->levelUnlockedItem - 1);
    if (l->levelUnlockedItem >= 1 && i < pics->size()) pic = (*pics)[i];
    else Log::Warn(std::string(kWho) + ": no unlock picture " + std::to_string(l->levelUnlockedItem));
    SetUnlockMessage(*title, *message, pic);
  } else if (mode == BurgerMode::kTimeAttack) {
    kScene.SetText("TextHeaderGoalLevel", IsChinese() ? "限时挑战 " : "Time Attack ");
    kScene.SetText("MainGoalText", "0");
  }
}

void LevelGenerator::SetUnlockMessage(std::string title, std::string message, SpriteRef image) {
  if (Text* t = unlockTitleText.get()) t->setText(title);
  if (Text* t = unlockMessageText.get()) t->setText(message);
  if (Image* img = unlockItemImage.get()) img->setSprite(image);
}

// --- start power-ups

namespace {
// The level at which a locked power-up opens, on its lock: a grey button alone does not say it.
void SayOpensAt(GameObject* lock, int level) {
  // Accepts a null lock, so callers can pass a child or a lookup result straight in. A lock
  // without an "OpensAt" label is left unchanged.
  GameObject* label = lock ? lock->Find("OpensAt") : nullptr;
  if (!label) return;
  label->SetActive(true);
  kScene.SetText(label, IsChinese() ? "第" + std::to_string(level) + "关" : "Level " + std::to_string(level));
}
}  // namespace

void LevelGenerator::OpenStartPowerUps(int L) {
  // The row order must match the children of "PowerslHolder", since i picks both: 0 is hints, 1
  // the tip master, 2 happy time, the same indices the Activate methods use. At L = 32 the first
  // two open and the third shows level 48.
  static constexpr struct {
    int from;
    const char* key;
  } kUnlock[] = {{8, "BoostHints"}, {32, "BoostMagnet"}, {48, "BoostHappines"}};
  for (int i = 0; i < 3; ++i) {
    if (L < kUnlock[i].from) {
      if (GameObject* b = StartPowerUp(i)) SayOpensAt(b->GetChild(3), kUnlock[i].from);
      continue;
    }
    GameObject* b = StartPowerUp(i);
    // Without its button the power-up is skipped whole, so its key is not stored either.
    if (!b) continue;
    Whiten(b->GetChild(0));
    Whiten(b->GetChild(2));
    if (GameObject* lock = b->GetChild(3)) lock->SetActive(false);
    SetTappable(b->GetChild(0), true);
    StoreKey(kUnlock[i].key);
  }
}

void LevelGenerator::OpenTimePowerUps(int L) {
  if (GlobalVariables::GameplayMode == BurgerMode::kChampionship) return;
  // The two thresholds are tested independently. At L = 15 the freeze is opened while added time
  // still shows level 21.
  if (L < 11) SayOpensAt(kScene.Find("StopTimeImage"), 11);
  if (L < 21) SayOpensAt(kScene.Find("LockedAddTime"), 21);
  if (L >= 11) {
    GameObject* g = kScene.Find("StopTimeImage");
    Whiten(g);
    SetTappable(g, true);
    StoreKey("PowerUpFreezeTime");
  }
  if (L >= 21) {
    GameObject* g = kScene.Find("AddTimeImage");
    Whiten(g);
    SetTappable(g, true);
    if (GameObject* lock = kScene.Find("LockedAddTime")) lock->SetActive(false);
    StoreKey("PowerUpAddTime");
  }
}

namespace {
// The refusal of a start power-up the player cannot pay for.
void NotEnoughCoins(const Handle<GameObject>& panel) {
  RefuseForCoins(kScene.Find(std::string(kGoalPopUpBody) + "CoinsHolder"), panel.get(), kWho);
}
}  // namespace

// The flag is checked first, so a second tap neither pays again nor opens the panel. A balance
// equal to the price is enough.
void LevelGenerator::ActivateHintPowerUp() {
  if (hintsPowerActive) return;
  if (StoredCoins() < hintPowerPrice) return NotEnoughCoins(NotEnoughCoinsPanel);
  AdShow::AdInGame();
  if (SoundManager* s = SoundManager::Instance()) s->Play_Boost();
  // The price goes in negative because the money counter adds the amount it is given.
  BuyStartPowerUp(-hintPowerPrice);
  hintsPowerActive = true;
  if (GameObject* b = StartPowerUp(0))
    if (GameObject* mark = b->GetChild(4)) mark->SetActive(true);
}

void LevelGenerator::ActivateTipMasterPowerUp() {
  if (tipsMasterPowerActive) return;
  if (StoredCoins() < tipsMasterPowerPrice) return NotEnoughCoins(NotEnoughCoinsPanel);
  AdShow::AdInGame();
  if (SoundManager* s = SoundManager::Instance()) s->Play_Boost();
  BuyStartPowerUp(-tipsMasterPowerPrice);
  // From here on CreateTip makes tips untappable and collects them itself, until LevelTimer clears
  // the flag when the time is up.
  tipsMasterPowerActive = true;
  if (GameObject* b = StartPowerUp(1))
    if (GameObject* mark = b->GetChild(4)) mark->SetActive(true);
}

void LevelGenerator::ActivateHappyTimePowerUp() {
  if (happyTimePowerActive) return;
  if (StoredCoins() < happyTimePowerPrice) {
    AdShow::AdInGame();
    return NotEnoughCoins(NotEnoughCoinsPanel);
  }
  AdShow::AdInGame();
  if (SoundManager* s = SoundManager::Instance()) s->Play_Boost();
  BuyStartPowerUp(-happyTimePowerPrice);
  happyTimePowerActive = true;
  if (GameObject* b = StartPowerUp(2))
    if (GameObject* mark = b->GetChild(4)) mark->SetActive(true);
  kScene.PlayState(kScene.Find("CustomerTimer"), "CustomerTimerIdle");
}

// Takes a negative amount for a purchase. The goal pop-up's own coin text is handed to the
// counter; if it is missing, the handle stays empty and the purchase still goes through.
void LevelGenerator::BuyStartPowerUp(int numberOfCoins) {
  Handle<Text> goalCoins;
  if (GameObject* g = kScene.Find(std::string(kGoalPopUpBody) + "CoinsHolder/NumberOfCoinsGoal"))
    goalCoins = g->GetComponent<Text>();
  // The counter lowers the stored balance at once; the play scene's coin text shows it now.
  StartCoroutine(GlobalVariables::moneyCounter(numberOfCoins, goalCoins), "moneyCounter");
  kScene.SetText("CoinsText", std::to_string(StoredCoins()));
}

// --- not-enough-coins panel

void LevelGenerator::No() {
  AdShow::AdInGame();
  if (GameObject* p = NotEnoughCoinsPanel.get()) p->SetActive(false);
}

void LevelGenerator::ShowVideoReward() {
  AskCoinsVideo(NotEnoughCoinsPanel, {std::string(kGoalPopUpBody) + "CoinsHolder/NumberOfCoinsGoal", "CoinsText"});
}

}  // namespace velmo
