// Runs one cafe level in "Game-cafe": reads the mode the menu or the career map stored, sets the goal
// and the time limit, shows the clock and the money, sends customers to free seats at a fixed pace and
// judges the level (career levels are won or lost; free play runs until the player leaves).
// - Owns the class-wide level state the other cafe behaviours read and write (money made, level over,
//   the plate's content); a level's set-up resets it, and it outlives the scene.
// - Set-up runs when the controller is created with the scene, before anything in it starts.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Refs.h"

namespace velmo {

class MainGameController : public Behaviour {
  VELMO_CLASS(MainGameController)
 public:
  // --- class-wide level state
  static inline std::string gameMode = "FREEPLAY";  // "FREEPLAY" or "CAREER"
  static inline int requiredBalance = 0;
  static inline int gameTime = 0;  // free play: whole seconds since the load; career: whole seconds left
  static inline int totalMoneyMade = 0;
  static inline bool gameIsFinished = false;
  static inline bool canUseCandy = false;
  static inline int globalTrashLoss = 15;
  static inline int deliveryQueueItems = 0;
  static inline int maxSlotState = 6;
  static inline bool deliveryQueueIsFull = false;
  static inline std::vector<int> deliveryQueueItemsContent;

  // --- scene
  int freeplayGoalBallance = 10000;
  int availableTime = 0;
  std::vector<TemplateRef> customers;
  std::vector<bool> availableSeatForCustomers;
  std::vector<Vec3> seatPositions;
  std::vector<Handle<GameObject>> additionalItems;
  Handle<GameObject> endGamePlane;
  std::vector<Handle<GameObject>> endGameTextures;  // 0 won, 1 lost
  Handle<GameObject> nextButton;
  Handle<GameObject> moneyText, missionText, timeText;
  AudioClipRef timeEndSfx, winSfx, loseSfx;

  // --- run time
  std::string remainingTime;
  int minutes = 0, seconds = 0;
  int delay = 11;
  bool canCreateNewCustomer = false;
  std::vector<int> freeSeatIndex;
  bool freeplayGoalReached = false;  // the free-play goal line and sound come once per crossing

  void Awake() override;  // the level's set-up (Init)
  void Start() override;
  void Update() override;

  void Init();
  void manageClock();
  void manageGuiTexts();
  Task checkGameWinState();
  bool monitorAvailableSeats();
  void createCustomer(int seatIndex);
  Task reactiveCustomerCreation();
  void saveCareerProgress();
  void playNormalSfx(const AudioClipRef& clip);

  static MainGameController* Find();  // the active object tagged "GameController"

 private:
  Task firstStart();
  static void SetText(const Handle<GameObject>& holder, const std::string& text);
};

}  // namespace velmo
