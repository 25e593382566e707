// Runs a burger level in the play scene "GamePlay" (on the scene object "LevelGenerator"): dresses the
// scene for the chosen world, sets the level's parameters by mode and level number, starts play, builds
// every order (customer kind, burger, side foods) and empties the plates between attempts.
// - Class-wide fields are the level state the other play classes share; per-object fields are the
//   scene's pictures and templates (set in the scene) and the current order.
// - Lifecycle: Awake dresses the scene, Start sets the level up, StartGame (bound in the scene) begins
//   play; GenerateNewOrder serves each next order.
// - Objects it looks up (FindInScenes rules): "MainMenu/AnimationHolder/BG", ".../BG/BGBlur",
//   "RestorantHolder", "Tray", "Plate", "LeftLegImage", "RightLegImage", "TableHolderImage",
//   "BurgerPosterImage", "TableHolder", "IngredientsHolder" (14 buttons), "SideFoodsHolder" (4): a
//   button carries an Image (its background), child 0 the tappable picture (Image + Button) whose
//   child 0 is the hint marker, child 1 the lock cover. "MainMealOrder" (10 Image slots),
//   "SideFoodOrder" (4), "DeliveryHolder" (10, Image + Animator), "DeliverySideFoodHolder" (4, likewise),
//   "FoodDeliveryHolder" (the tray, Animator), "CorrectHolder", "ReferenceImage/CorrectImage" and
//   ".../IncorrectImage" (Images), "CharacterHolder" (CharacterChanger) and its "AnimationHolder"
//   (Animator), "ClockHolder" (Animator), "CoinsText" (Text), "ButtonPause" (Button),
//   "Canvas/PopUps/LoadingHolder" with "LoadingHolder/AnimationHolder" (Animator), the unlock pop-up's
//   texts and picture under "Canvas/PopUps/PopUpUnlocked/AnimationHolder/Body/", "ChampionshipHolder",
//   "PowerUpsHolder", "LevelTimerHolder", "HeaderHolder/GoalHolder",
//   "MainMenu/AnimationHolder/HeaderHolder/CoinHolderlHolder", "CustomerTimer", "WinHolder",
//   "HeadBG" and their smoke and sparkle children.
#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Refs.h"

namespace velmo {

class Animator;
class GameObject;
class Image;
class Text;

class LevelGenerator : public Behaviour {
  VELMO_CLASS(LevelGenerator)
  // The table and plate of the play scene: 14 ingredient and 4 side-food buttons, 10 burger and 4
  // side-food places on the plate.
  static constexpr int kIngredientButtons = 14;
  static constexpr int kSideFoodButtons = 4;
  static constexpr int kBurgerSlots = 10;
  static constexpr int kSideSlots = 4;

  // --- class-wide level state
  static inline int score = 0;
  static inline int tipsEarningsFinal = 0;
  static inline int mealEarningFinal = 0;
  static inline int currentCharacter = -1;  // customer kind 0..6; -1 none
  static inline int lastCharacter = 99;
  static inline bool gameActive = false;
  static inline bool gameStarted = false;
  static inline bool customerActive = false;
  static inline bool winGame = false;
  static inline bool hintsPowerActive = false;
  static inline bool tipsMasterPowerActive = false;
  static inline bool happyTimePowerActive = false;
  static inline bool timeFreezeActive = false;
  static inline bool timeVideoWatched = false;
  static inline bool videoChampAvailable = false;
  static inline bool videoChampWatched = false;
  static inline int numberOfTips = 0;
  static inline bool isMadCustomer = false;
  static inline bool tutorial = false;
  static inline bool tipsTutorial = true;
  static inline bool tipsTutorialShowing = false;  // the tips tutorial holds the level until GOT IT

  // --- scene-set pictures and templates
  std::vector<SpriteRef> WorldOneSprites, WorldTwoSprites, WorldThreeSprites;  // 10 each
  std::vector<SpriteRef> IngredientsSprites;  // 14, in use (ingredient n = entry n - 1)
  std::vector<SpriteRef> SideFoodSprites;     // 4, in use
  std::vector<SpriteRef> IngredientWorld1ReferenceSprites, IngredientWorld2ReferenceSprites,
      IngredientWorld3ReferenceSprites;
  std::vector<SpriteRef> SideFoodSpritesWorld1, SideFoodSpritesWorld2, SideFoodSpritesWorld3;
  std::vector<SpriteRef> IngredientOnTableWorld1ReferenceSprites, IngredientOnTableWorld2ReferenceSprites,
      IngredientOnTableWorld3ReferenceSprites;
  std::vector<SpriteRef> UnlockedSpritesWorld1, UnlockedSpritesWorld2, UnlockedSpritesWorld3;
  SpriteRef empty;           // blank picture of an empty slot
  TemplateRef tipsTemplate;  // the tip a served customer leaves
  Handle<GameObject> NotEnoughCoinsPanel;

  // --- constructor defaults (the scene may override them)
  int hintPowerPrice = 1000;
  int tipsMasterPowerPrice = 1500;
  int happyTimePowerPrice = 800;
  std::vector<Vec3> tipsPositions{{-39, 38, 0}, {42, 38, 0}, {52, -1, 0}, {-47, 6, 0}};
  bool firstOrder = true;
  int lastNumberofMainMealOrders = -1;
  int lastIngredient = 99;
  int character1RandomLast = 99, character2RandomLast = 99, character3RandomLast = 99, character4RandomLast = 99,
      character5RandomLast = 99, character6RandomLast = 99, character7RandomLast = 99;
  std::vector<std::string> girlNames{"Emma",   "Sophia",    "Madison", "Zoey",  "Aubrey", "Arianna", "Hailey", "Peyton",
                                     "Alexis", "Mackenzie", "Kylie",   "Elena", "Rachel", "Vanessa", "Jessica"};
  std::vector<std::string> boyNames{"Dylan", "James",  "David",  "Liam",    "Daniel", "Carter",  "Kevin", "Brandon",
                                    "Tyler", "Justin", "Steven", "Patrick", "Alan",   "Bradley", "Derek"};

  // --- the current order
  std::vector<int> ingredientsList;            // bottom to top
  std::vector<int> sideFoodOrders;             // still to deliver
  std::vector<int> sideFoodOrdersBackUp;       // the whole side-food order
  std::vector<int> allPosiblleSideFoodOrders;  // not yet drawn for this order
  int numberofMainMealOrders = 0;              // 1 with a burger
  int numberOfSideFoodOrders = 0;
  int maxNumberOfIngredientsPerOrder = 0;
  int maxNumberOfCharachters = 0;
  int maxNumberOfSideFoodOrders = 0;
  int numberOfIngredientsForMainMeal = 0;
  int currentIndexOfIngredient = 0;  // next burger position to fill
  int currentSideOrder = 0;          // side foods delivered
  int mealPrice = 0;                 // items put right in this order
  bool mainFoodFoodChecked = false;
  bool sideFoodChecked = false;
  bool timeIsUp = false;  // the level clock reached 00:00: no order and no tap until the scene is left
  // Career: the last customer has left (served or angry) and the next has not walked in yet (NewCharacter
  // puts them on the figure). A tap then that would be wrong is not a mistake: it is let go.
  bool customerAway = false;

  // --- the championship plate (GameplayMode 0): layers as ingredient numbers 1..14, side food on
  // button i as 20 + i, in the order they were put down
  std::vector<int> championshipallMealsOrder;
  int championshipMainOrderIndex = 0;  // burger layers on the plate, 0..10
  int championshipSideOrderIndex = 0;  // side foods on the plate
  bool championshipEndOrder = false;   // closed by ingredient 2
  bool championshipSubmitted = false;  // the meal went to the judges (once per visit)
  int championshipPlace = 0;           // the player's place on the leaderboard, 1..3; 0 before

  // --- references found at start
  Handle<Animator> characterAnimation;  // "CharacterHolder/AnimationHolder"
  Handle<GameObject> CharacterHolder, MainMealOrder, SideFoodOrder, DeliveryHolder, DeliverySideFoodHolder,
      FoodDeliveryHolder, CorrectHolder, IngredientsHolder, SideFoodsHolder;
  SpriteRef correctSprite, incorrectSprite;
  Handle<Text> unlockTitleText, unlockMessageText;
  Handle<Image> unlockItemImage;

  // Level parameters of a career level by its number.
  struct CareerParameters {
    int maxNumberOfIngredientsPerOrder = 5;
    int maxNumberOfCharachters = 2;
    int numberOfUnlockedIngredients = 5;
    int numberOfUnlockedSideFoods = 0;
  };
  static CareerParameters CareerParametersFor(int level);

  // --- operations
  void StartGame();        // starts the level-start timed step
  void StartGameChange();  // gameStarted = true
  void adshow110();        // the level-start ad
  void GenerateNewOrder();
  void MainMealOrded();
  void SideMealOrder(int numberOfSideFoodOrders);
  void NewCharacter();
  void ResetMainFood();
  void ResetSideFood();
  void FoodDeliveryStart();
  void TimeIsUp() { timeIsUp = true; }  // the level clock reached 00:00
  // The customer left angry: nobody takes the unfinished order, so the table waits for the next one.
  void CustomerLeftAngry();
  void StartLoadingSceneFromGameplay(std::string msg);

  // --- scoring, tips, goal pop-up and start power-ups (LevelGeneratorScoring.cpp)
  void AddPointsToScore(int amount);
  void CreateTip();
  void CleanTips(GameObject* tips, float time);  // tip master: collects the tip after `time` s (game time)
  void SetGoalPopUp();
  void SetUnlockMessage(std::string title, std::string message, SpriteRef image);
  void ActivateHintPowerUp();
  void ActivateTipMasterPowerUp();
  void ActivateHappyTimePowerUp();
  void BuyStartPowerUp(int numberOfCoins);
  void ShowVideoReward();
  void No();
  // Credits a collected tip of `amount` coins: once to the coins (counted up on "CoinsText"), to the
  // score and to the tips earnings.
  void CreditTip(int amount);
  // Setup: unlocks the start power-ups by level; the time power-ups (not in the championship).
  void OpenStartPowerUps(int level);
  void OpenTimePowerUps(int level);
  static LevelGenerator* InScene();  // the one on the scene object "LevelGenerator"; null if none
  // A rewarded video of the ads kit in "GamePlay": more time in the career, better odds otherwise.
  static void VideoRewardInPlay();

  // --- meal assembly (LevelGeneratorMeal.cpp): the table's taps, checked against the order
  void ClickedIngredient(int indexOfIngredient);  // 1..14
  void ClickedSideFood(int indexOfSideFood);      // button 0..3 = side food 1..4
  void UndoMeal();                                // championship: the last item back off the plate
  void EnableInteraction();
  void DisableInteraction();
  void ActivateHints();  // "IngredientsHolder" shown after 0.35 s of game time
  void HideHints();

  // --- the championship's submission and leaderboard (LevelGeneratorChampionship.cpp)
  void SubmitMeal();
  Task WaitForJudges();          // timed step "WaitForJudges", game time
  void CloseWatchVideoReview();  // the waiting panel and WaitForJudges (after a watched video)
  void GenerateLeaderBoardFood(bool videoWatched);
  std::string GetRandomName();
  static int ChampionshipPlaceFor(float r, bool videoWatched);  // 1..3 for a draw r in [0, 1]
  static int ChampionshipPrize(int place);                      // coins: 500, 100, 50

  bool HintsShown() const { return hintsPowerActive || tutorial; }

  void Awake() override;  // the scene dressing
  void Start() override;  // the setup
  bool WantsUpdate() const override { return false; }

 private:
  Task LevelStart();
  Task CleanTipsStep(Handle<GameObject> tips, float time);
  void ScorePoints(int amount, bool creditCoins);
  void OfferAdHooks();  // what the ad side needs from play (host/AdHooks.h)
  void Dress();
  void Setup();
  GameObject* IngredientButton(int i) const;  // child i of "IngredientsHolder"
  GameObject* SideFoodButton(int i) const;    // child i of "SideFoodsHolder"
  void SetOpenButtonsTappable(bool on);
  void HideAllHints();
  int* LastLookOf(int kind);
  void ChampionshipIngredient(int n);
  void ChampionshipSideFood(int i);
  void WrongTap(bool onIngredient);
  // True (and a log line) when a tap that would be wrong is let go because no customer can take it.
  bool LetGo(const std::string& what);
  void ShowTutorialCaption(bool on);
  void ServeOrder();
  void LogInteraction();
  Task UndoLast();

  // Table and picture helpers of the generator's files.
  static GameObject* Child(const Handle<GameObject>& holder, int i);  // null when either is missing
  static GameObject* Picture(GameObject* button);                     // a table button's tappable picture (child 0)
  static void ShowHint(GameObject* button, bool on);                  // its hint marker (child 0 of the picture)
  // Entry i of a picture list the scene set; empty (and a log line) when the list has none there.
  static SpriteRef Pic(const std::vector<SpriteRef>& list, int i, const char* listName);
};

}  // namespace velmo
