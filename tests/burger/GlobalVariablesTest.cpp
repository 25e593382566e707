// The star record, world unlocks, coin counter and quit step as a returning or new player sees them.
#include <algorithm>

#include "burger/menus/Timer.h"
#include "engine/LocalClock.h"
#include "engine/ui/Text.h"
#include "tests/burger/BurgerTestSupport.h"

namespace velmo::burgertest {
namespace {

// Seeds the Store, runs GlobalVariables on it and compares the stored record, the object's star
// lists and the static totals. The record is one string, "AllLevels": three worlds joined by '%',
// each with 60 entries joined by '!', where -1 is a locked level and 0 to 3 are the stars of an
// open one. Tests of startup use Boot; the others create a bare object and must call ReadLevels
// before ChangeStarsOnWorld. The Store and the statics outlive such an object, so a test sets what
// it depends on first. The money and quit tests follow the coin balance and the cooldown through
// the same Store.
class GlobalVariablesTest : public BurgerTest {
 protected:
  // Stored values must be set before this call, since startup reads them. The pointer stays valid
  // after AddRoot because moving the unique_ptr hands over ownership without moving the object.
  GlobalVariables* Boot() {
    auto go = std::make_unique<GameObject>("Holder");
    auto* gv = go->AddComponent<GlobalVariables>();
    AddRoot(std::move(go));
    Frames(1);
    return gv;
  }
  // Joins entries as the record stores one world, with no separator at either end: {"0", "-1"}
  // gives "0!-1".
  static std::string World(std::vector<std::string> entries) {
    std::string s;
    for (size_t i = 0; i < entries.size(); ++i) s += (i ? "!" : "") + entries[i];
    return s;
  }
  // A world as a new player has it: level 1 open without stars, levels 2 to 60 locked.
  static std::vector<std::string> Fresh() {
    std::vector<std::string> w(60, "-1");
    w[0] = "0";
    return w;
  }
};

TEST_F(GlobalVariablesTest, FirstStartWritesTheInitialRecordAndDefaults) {
  GlobalVariables* gv = Boot();
  const std::string all = Store::Get().GetString("AllLevels");
  EXPECT_EQ(std::count(all.begin(), all.end(), '%'), 2);
  // 60 entries need 59 separators, and three worlds make 3 x 59 = 177.
  EXPECT_EQ(std::count(all.begin(), all.end(), '!'), 177);
  EXPECT_EQ(all, GlobalVariables::InitialLevels());
  EXPECT_EQ(all.substr(0, 6), "0!-1!-");
  // The fallback of -5 differs from the expected 0, so a key that was never written fails here.
  EXPECT_EQ(Store::Get().GetInt("coins", -5), 0);
  EXPECT_TRUE(Store::Get().HasKey("tutorialPassed"));
  EXPECT_EQ(Store::Get().GetInt("tutorialPassed", -5), 0);
  EXPECT_EQ(Store::Get().GetInt("numberOfWorldUnlocked"), 1);
  for (auto* w : {&gv->world1Stars, &gv->world2Stars, &gv->world3Stars}) {
    ASSERT_EQ(w->size(), 60u);
    EXPECT_EQ((*w)[0], "0");
    EXPECT_TRUE(std::all_of(w->begin() + 1, w->end(), [](auto& e) { return e == "-1"; }));
  }
  EXPECT_EQ(GlobalVariables::currentStars, 0);
  // Boot named the object "Holder", so the new name, the registered instance and the persistent
  // scene must all come from startup.
  EXPECT_EQ(gv->go().name, "GlobalVariables");
  EXPECT_EQ(GlobalVariables::Instance(), gv);
  EXPECT_EQ(gv->go().scene(), &SceneManager::Get().persistentScene());
}

TEST_F(GlobalVariablesTest, AReturningPlayerKeepsCoinsTutorialAndUnlocks) {
  Store::Get().SetInt("coins", 420);
  Store::Get().SetInt("tutorialPassed", 1);
  Store::Get().SetInt("numberOfWorldUnlocked", 2);
  // This record holds no stars and would earn one world by itself, so the 2 expected below can
  // come only from the stored unlock count.
  Store::Get().SetString("AllLevels", GlobalVariables::InitialLevels());
  Boot();
  EXPECT_EQ(GlobalVariables::coins, 420);
  EXPECT_TRUE(GlobalVariables::tutorialPassed);
  EXPECT_EQ(GlobalVariables::numberOfWorldUnlocked, 2) << "a recount never locks a world again";
}

TEST_F(GlobalVariablesTest, ChangeStarsOnWorldRecordsTheBestResultAndOpensTheNextLevel) {
  struct Case {
    int world, level, stars;
    std::string before, after;  // entry of the level before and after
    std::string nextAfter;      // entry of the next level after (level < 60)
    int arrayIndex;             // 0, 1, 2 = worlds 1, 2, 3
  };
  // The world code is not the list index: 1 and 2 map to lists 0 and 1, and code 0 maps to list 2.
  const Case cases[] = {
      {1, 1, 3, "0", "3", "0", 0}, {2, 5, 2, "1", "2", "0", 1},  // better result
      {2, 5, 1, "2", "2", "0", 1},                               // worse result keeps the record
      {2, 5, 2, "2", "2", "0", 1},                               // the same result rewrites it
      {0, 7, 1, "0", "1", "0", 2},                               // code 0 is the third world
      {0, 9, 2, "0", "2", "2", 2},                               // an already open next level keeps its stars
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("world " + std::to_string(c.world) + " level " + std::to_string(c.level));
    std::vector<std::string> w[3] = {Fresh(), Fresh(), Fresh()};
    w[c.arrayIndex][c.level - 1] = c.before;
    // A "2" in nextAfter also seeds the next level as already open. In the other cases that level
    // starts at -1 and must become 0. Lists count from zero, so index c.level is the level after
    // c.level.
    if (c.nextAfter == "2") w[c.arrayIndex][c.level] = "2";
    Store::Get().SetString("AllLevels", World(w[0]) + "%" + World(w[1]) + "%" + World(w[2]));
    // ChangeStarsOnWorld is given the world and the stars but no level; it takes the level from
    // this key.
    Store::Get().SetInt("currentLevel", c.level);
    GlobalVariables gv;
    gv.ReadLevels();
    gv.ChangeStarsOnWorld(c.world, c.stars);
    std::vector<std::string> expected[3] = {w[0], w[1], w[2]};
    expected[c.arrayIndex][c.level - 1] = c.after;
    expected[c.arrayIndex][c.level] = c.nextAfter;
    // Comparing the whole string also proves that no entry besides the level and its successor
    // changed.
    EXPECT_EQ(Store::Get().GetString("AllLevels"),
              World(expected[0]) + "%" + World(expected[1]) + "%" + World(expected[2]));
  }
}

TEST_F(GlobalVariablesTest, WinningLevel60UnlocksNothingAndDropsTheNextButtons) {
  auto win = std::make_unique<GameObject>("WinMenu");
  GameObject* holder = win.get();
  // The buttons must sit under exactly this chain of names, in which AnimationHolder occurs twice.
  // Each new child becomes the parent of the next.
  for (const char* step : {"AnimationHolder", "WinHolder", "AnimationHolder", "ButtonsHolder"}) {
    holder = holder->AddChild(std::make_unique<GameObject>(step));
  }
  GameObject* next = holder->AddChild(std::make_unique<GameObject>("ButtonNext"));
  GameObject* restartBg = holder->AddChild(std::make_unique<GameObject>("ButtonRestartBG"));
  GameObject* restart = holder->AddChild(std::make_unique<GameObject>("ButtonRestart"));
  AddRoot(std::move(win));
  Store::Get().SetString("AllLevels", GlobalVariables::InitialLevels());
  Store::Get().SetInt("currentLevel", 60);
  GlobalVariables gv;
  gv.ReadLevels();
  gv.ChangeStarsOnWorld(1, 3);
  EXPECT_EQ(gv.world1Stars[59], "3");
  // A new world has 59 locked entries, levels 2 to 60. Level 60 goes from -1 to 3, which leaves
  // 58.
  EXPECT_EQ(std::count(gv.world1Stars.begin(), gv.world1Stars.end(), "-1"), 58) << "only level 60 changed";
  EXPECT_FALSE(next->activeSelf());
  EXPECT_FALSE(restartBg->activeSelf());
  // With the next button gone, the restart button is moved to a new place.
  EXPECT_EQ(restart->localPosition().x, 208);
  EXPECT_FLOAT_EQ(restart->localPosition().y, -2.6f);
}

TEST_F(GlobalVariablesTest, AStoredLevelOutsideTheWorldRecordsNothing) {
  Store::Get().SetString("AllLevels", GlobalVariables::InitialLevels());
  // 0 and 61 lie just outside the valid 1 to 60. As level - 1 they would index -1 and 60 in a list
  // whose last index is 59.
  for (int level : {0, 61, -3}) {
    Store::Get().SetInt("currentLevel", level);
    GlobalVariables gv;
    gv.ReadLevels();
    gv.ChangeStarsOnWorld(1, 3);
    EXPECT_EQ(Store::Get().GetString("AllLevels"), GlobalVariables::InitialLevels());
    EXPECT_TRUE(Logged("currentLevel")) << level;
  }
}

TEST_F(GlobalVariablesTest, StarTotalsUnlockWorldsAt150And310AndNeverLockAgain) {
  struct Case {
    int stars, unlockedBefore, unlockedAfter;
  };
  // Both limits are inclusive: 149 stars leave one world and 150 open the second, 309 leave two
  // and 310 open the third. The last two rows start with more worlds than their stars earn and
  // must keep them.
  const Case cases[] = {{149, 1, 1}, {150, 1, 2}, {309, 1, 2}, {310, 1, 3}, {0, 3, 3}, {149, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stars);
    // Spread the stars over the three worlds, 3 per level, the rest on the next level.
    std::vector<std::string> w[3] = {Fresh(), Fresh(), Fresh()};
    int left = c.stars;
    // For 310 stars, 103 levels get 3 and the next gets 1, so world 1 holds 180 and world 2 holds
    // 130.
    for (int i = 0; i < 180 && left > 0; ++i) {
      const int s = std::min(3, left);
      w[i / 60][i % 60] = std::to_string(s);
      left -= s;
    }
    Store::Get().SetString("AllLevels", World(w[0]) + "%" + World(w[1]) + "%" + World(w[2]));
    // The count is seeded in the static, not in the Store. ReadLevels starts from it and writes
    // the result back to the Store.
    GlobalVariables::numberOfWorldUnlocked = c.unlockedBefore;
    GlobalVariables gv;
    gv.ReadLevels();
    // The totals are static, so ReadLevels must start them from zero; adding up across cases would
    // give 149 + 150 = 299 in the second one.
    EXPECT_EQ(GlobalVariables::currentStars, c.stars);
    EXPECT_EQ(
        GlobalVariables::currentStarsWorld1 + GlobalVariables::currentStarsWorld2 + GlobalVariables::currentStarsWorld3,
        c.stars);
    EXPECT_EQ(GlobalVariables::numberOfWorldUnlocked, c.unlockedAfter);
    EXPECT_EQ(Store::Get().GetInt("numberOfWorldUnlocked"), c.unlockedAfter);
  }
}

TEST_F(GlobalVariablesTest, ADamagedRecordIsRepairedKeepingValidEntries) {
  std::vector<std::string> w1 = Fresh();
  w1[0] = "3";
  w1[1] = "2";
  struct Case {
    std::string name, record;
    std::vector<std::string> world1, world2, world3;
  };
  std::vector<std::string> short1 = {"3", "2", "0"};
  std::vector<std::string> short1Repaired = Fresh();
  short1Repaired[0] = "3", short1Repaired[1] = "2", short1Repaired[2] = "0";
  std::vector<std::string> bad = w1;
  bad[1] = "x";
  std::vector<std::string> badRepaired = w1;
  badRepaired[1] = "-1";
  std::vector<std::string> firstBad = Fresh();
  // An unreadable first entry is repaired to "0" and not to "-1", otherwise the world would have
  // no open level to begin with.
  firstBad[0] = "";
  // Numbers the game never writes that still read as one: kept as the number they are, in the form
  // every later comparison expects ("-01" must not count as an unlocked level of -1 stars).
  std::vector<std::string> odd = Fresh();
  odd[0] = "02", odd[1] = "-01", odd[2] = "-0", odd[3] = "003";
  // Entry 1 needs no line of its own: "-01" becomes "-1", which Fresh already holds there.
  std::vector<std::string> oddRepaired = Fresh();
  oddRepaired[0] = "2", oddRepaired[2] = "0", oddRepaired[3] = "3";
  // Missing worlds come back as new ones and a short world is filled up with "-1" to 60 entries.
  // In the out of range row, replace turns the leading "0" of world 3 into "9"; that is above 3
  // stars, so level 1 goes back to "0".
  const Case cases[] = {
      {"numbers written oddly", World(odd) + "%" + World(Fresh()) + "%" + World(Fresh()), oddRepaired, Fresh(),
       Fresh()},
      {"one world only", World(w1), w1, Fresh(), Fresh()},
      {"a short world", World(short1) + "%" + World(Fresh()) + "%" + World(Fresh()), short1Repaired, Fresh(), Fresh()},
      {"a non-number", World(bad) + "%" + World(Fresh()) + "%" + World(Fresh()), badRepaired, Fresh(), Fresh()},
      {"level 1 lost", World(w1) + "%" + World(firstBad) + "%" + World(Fresh()), w1, Fresh(), Fresh()},
      {"out of range", World(w1) + "%" + World(Fresh()) + "%" + World(Fresh()).replace(0, 1, "9"), w1, Fresh(),
       Fresh()},
      {"empty", "", Fresh(), Fresh(), Fresh()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store::Get().SetString("AllLevels", c.record);
    // Empties the log, so the "damaged" line looked for below must come from this record.
    Log::TakeLines();
    GlobalVariables gv;
    gv.ReadLevels();
    EXPECT_EQ(gv.world1Stars, c.world1);
    EXPECT_EQ(gv.world2Stars, c.world2);
    EXPECT_EQ(gv.world3Stars, c.world3);
    EXPECT_TRUE(Logged("damaged"));
    // The repair is also written back, so the next read finds a sound record.
    EXPECT_EQ(Store::Get().GetString("AllLevels"), World(c.world1) + "%" + World(c.world2) + "%" + World(c.world3));
    int stars = 0;
    // Locked entries count as 0 and must not subtract a star: 3, 2 and 58 times -1 make 5.
    for (const std::string& e : c.world1) stars += e == "-1" ? 0 : std::stoi(e);
    EXPECT_EQ(GlobalVariables::currentStarsWorld1, stars);
  }
  // A sound record is read as it stands, without a word.
  Store::Get().SetString("AllLevels", GlobalVariables::InitialLevels());
  // The cases above logged "damaged", so their lines must go before its absence can be checked.
  Log::TakeLines();
  GlobalVariables gv;
  gv.ReadLevels();
  EXPECT_FALSE(Logged("damaged"));
}

class MoneyCounterTest : public GlobalVariablesTest {
 protected:
  // Runs the counter on a text showing `shown`; returns the texts seen after each frame, deduplicated.
  std::vector<std::string> Count(int amount, int shown, int frames) {
    auto go = std::make_unique<GameObject>("Coins");
    Text* text = go->AddComponent<Text>();
    // The counter is a coroutine and needs a component to run on; this one serves as its host.
    auto* host = go->AddComponent<GlobalVariables>();
    text->setText(std::to_string(shown));
    AddRoot(std::move(go));
    std::vector<std::string> seen{text->text()};
    host->StartCoroutine(GlobalVariables::moneyCounter(amount, text), "money");
    if (seen.back() != text->text()) seen.push_back(text->text());  // the first step runs at once
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      // Only neighbouring repeats are dropped, so frames spent waiting vanish while a value that
      // returns later would still show.
      if (seen.back() != text->text()) seen.push_back(text->text());
    }
    return seen;
  }
};

TEST_F(MoneyCounterTest, CreditsAtOnceAndCountsInTenthsEndingOnTheBalance) {
  Store::Get().SetInt("coins", 1000);
  Store::Get().SetString("AllLevels", GlobalVariables::InitialLevels());
  auto seen = Count(1000, 1000, 0);
  EXPECT_EQ(Store::Get().GetInt("coins"), 2000) << "the credit happens before the first frame";
  EXPECT_TRUE(Logged("MoneyCounter 1000"));
  // The counter above was given no frames to finish, so the runtime is reset before the cases set
  // their own balances.
  Runtime::Get().Reset();

  struct Case {
    int amount, stored, shown;
    std::vector<std::string> texts;
  };
  // The step is the amount divided by ten in whole numbers. For 25 it is 2: the count passes 24,
  // overshoots to 26 and is then set to the balance of 25. For -5 the division gives 0, so the
  // count moves by one instead. An amount of 0 replaces the shown 60 with the stored 70 at once.
  const Case cases[] = {
      {1000, 0, 0, {"100", "200", "300", "400", "500", "600", "700", "800", "900", "1000"}},
      {25, 0, 0, {"2", "4", "6", "8", "10", "12", "14", "16", "18", "20", "22", "24", "26", "25"}},
      {-1000, 1500, 1500, {"1400", "1300", "1200", "1100", "1000", "900", "800", "700", "600", "500"}},
      {0, 70, 60, {"70"}},
      {-5, 10, 10, {"9", "8", "7", "6", "5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    Store::Get().SetInt("coins", c.stored);
    auto texts = Count(c.amount, c.shown, 120);
    texts.erase(texts.begin());  // the start value
    EXPECT_EQ(texts, c.texts);
    // The balance must be exact even where the shown numbers overshoot on the way.
    EXPECT_EQ(Store::Get().GetInt("coins"), c.stored + c.amount);
    Runtime::Get().Reset();
  }
}

TEST_F(MoneyCounterTest, ThousandCoinsCountForAboutSevenTenthsOfASecond) {
  Store::Get().SetInt("coins", 0);
  auto go = std::make_unique<GameObject>("Coins");
  Text* text = go->AddComponent<Text>();
  auto* host = go->AddComponent<GlobalVariables>();
  text->setText("0");
  AddRoot(std::move(go));
  const uint64_t id = host->StartCoroutine(GlobalVariables::moneyCounter(1000, text));
  // At 60 frames a second, the checks at 40 and 50 frames place the end between about 0.67 and
  // 0.83 seconds.
  Frames(40);  // 0.67 s: still counting
  EXPECT_TRUE(Scheduler::Get().IsRunning(id));
  Frames(10);
  EXPECT_FALSE(Scheduler::Get().IsRunning(id));
  EXPECT_EQ(text->text(), "1000");
}

TEST_F(GlobalVariablesTest, QuitStoresTheCooldownAndTheLocalTime) {
  GlobalVariables* gv = Boot();
  (void)gv;
  LocalClock::Set({2024, 5, 6, 7, 8, 9});
  // The stamp is 06:08:09 and the clock says 07:08:09, so 3600 of the 7200 seconds have passed and
  // 3600 remain.
  Store::Get().SetFloat("ChefTimer", 7200);  // a championship ended an hour ago
  Store::Get().SetString("VremeQuit", "2024-05-06 06:08:09");
  Runtime::Get().Quit();
  EXPECT_FLOAT_EQ(Store::Get().GetFloat("ChefTimer"), 3600);
  // The stamp has to move together with the remaining time; with the old stamp, the same hour
  // would be taken off again at the next start.
  EXPECT_EQ(Store::Get().GetString("VremeQuit"), "2024-05-06 07:08:09");
  // The clock set above is shared state, so it is handed back to the system for the tests that
  // follow.
  LocalClock::UseSystem();
}

}  // namespace
}  // namespace velmo::burgertest
