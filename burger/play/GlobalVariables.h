// The burger game's global state: class-wide progress fields, the star record of the three worlds
// ("AllLevels" in the store), the coin-counting timed step and the cooldown written at quit.
// - One object carries it, in the burger game's first scene; when it starts it loads the progress,
//   renames its object "GlobalVariables" and survives every later scene load.
// - World codes: 1, 2, 0 stand for worlds 1, 2, 3. Mode codes: 0 championship, 1 career, 2 Time Attack
//   (named in burger/BurgerKeys.h).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "burger/BurgerKeys.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Task.h"

namespace velmo {

class Text;

class GlobalVariables : public Behaviour {
  VELMO_CLASS(GlobalVariables)
 public:
  static constexpr int kWorlds = 3;
  static constexpr int kLevelsPerWorld = 60;

  // --- class-wide state (one copy for the whole run)
  static inline Handle<GlobalVariables> instance;
  static inline int coins = 0;  // as loaded at start; the stored "coins" is the real balance
  static inline bool tutorialPassed = false;
  static inline int numberOfWorldSelected = WorldCode::kWorld1;
  static inline int numberOfWorldUnlocked = 1;  // 1..3
  static constexpr int kStarsForWorld2 = 150;   // stars of all worlds together that open world 2
  static constexpr int kStarsForWorld3 = 310;   // ... and world 3
  static inline int numberOfUnlockedIngredients = 5;
  static inline int numberOfUnlockedSideFoods = 0;
  static inline int currentStars = 0;
  static inline int currentStarsWorld1 = 0;
  static inline int currentStarsWorld2 = 0;
  static inline int currentStarsWorld3 = 0;
  static inline int GameplayMode = BurgerMode::kCareer;

  // --- per object: best stars per level ("-1" locked, "0".."3"), index 0 = level 1
  std::vector<std::string> world1Stars;
  std::vector<std::string> world2Stars;
  std::vector<std::string> world3Stars;

  // The one object; searched for in the loaded scenes when not yet known. Null (and a log line) if
  // no loaded scene has one.
  static GlobalVariables* Instance();

  void ReadLevels();
  void InitializeLevels();
  void ChangeStarsOnWorld(int numberOfWorldSelected, int newStars);
  // The star array of a world code; null for a code that is none of 1, 2, 0.
  std::vector<std::string>* WorldArray(int worldCode);

  // Timed step in game time: credits `kolicina` coins to the stored "coins" at once, then counts the
  // number shown in `moneyText` towards the new value in steps of kolicina/10 every 0.07 s and
  // ends showing the stored balance. Start it on any behaviour: c->StartCoroutine(moneyCounter(...)).
  static Task moneyCounter(int kolicina, Handle<Text> moneyText);

  // The initial record: level 1 of every world unlocked ("0"), every other level "-1".
  static std::string InitialLevels();
  // Joins three 60-entry arrays into the "AllLevels" format.
  static std::string JoinLevels(const std::vector<std::string>& w1, const std::vector<std::string>& w2,
                                const std::vector<std::string>& w3);

  void Start() override;
  void OnApplicationQuit() override;  // a running cooldown, by the wall clock, as "ChefTimer" at now
  bool WantsUpdate() const override { return false; }
};

}  // namespace velmo
