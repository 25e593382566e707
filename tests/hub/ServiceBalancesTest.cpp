// Stamina, hub coins and the cafe's money as the reward panels pay them, the stored hub balances, and
// the hub's level objects.
#include <limits>
#include <set>

#include "engine/Random.h"
#include "engine/Runtime.h"
#include "hub/BrawnManager.h"
#include "hub/LevelManager.h"
#include "hub/panels/BrawnPanel.h"
#include "hub/panels/GetCoinsPanel.h"
#include "tests/hub/ServiceTestSupport.h"

namespace velmo::test {
namespace {

// Plays both ends of the hub's money paths: the test clicks a panel's free button, finds the video
// request among the sent commands, then answers as the host with callMsg or callFail and looks at
// what reached the store. BrawnManager caches its balances, so several checks change the store
// behind its back to tell a cached value from a fresh read. Logs and sent commands pile up until
// taken, so they are drained before the step they are meant to measure. The LevelManager tests
// build their own scene objects and look at which one stays active.
constexpr const char* kBrawnFree = "Canvas/BrawnPanel/Content/Form/Card/FreeBtn";
constexpr const char* kCoinsFree = "Canvas/GetCoinsPanel/Content/Form/Card/FreeBtn";

// Stands in for the cafe's shop controller: a balance it shows and how often it redrew it.
class FakeShop : public Behaviour, public CoinShop {
  VELMO_CLASS(FakeShop)
 public:
  int money = 50;
  int redraws = 0;
  int shownBalance = 0;
  int& availableMoney() override { return money; }
  void Refresf() override {
    ++redraws;
    // A copy taken at redraw time: it keeps the old balance if the redraw comes before the credit,
    // which the coin video test relies on.
    shownBalance = money;
  }
};

class BalancesTest : public HubServiceTest {
 protected:
  void SetUp() override { Boot(); }
};

TEST_F(BalancesTest, StoredBalancesAreReadOnceAndWrittenThroughWithASave) {
  BrawnManager& m = BrawnManager::Instance();
  EXPECT_EQ(m.Brawns(), 0);  // nothing stored yet
  h().store().SetInt("Brawns", 7);
  EXPECT_EQ(m.Brawns(), 0);  // cached
  // Adds to the cached 0, not to the stored 7, and writes the sum over it: 0 + 5 = 5, where a
  // fresh read would have given 12.
  m.AddBrawns(5);
  EXPECT_EQ(h().store().GetInt("Brawns"), 5);
  EXPECT_EQ(h().Static("BrawnManager.brawns"), nlohmann::json(5));
  EXPECT_FALSE(h().store().Dirty());

  h().store().SetInt("VelmoCoins", 30);
  EXPECT_EQ(m.Coins(), 30);
  // For coins 0 doubles as the mark for unknown, unlike the stamina cache above, which held on to
  // its 0.
  m.Coins(0);
  h().store().SetInt("VelmoCoins", 12);
  EXPECT_EQ(m.Coins(), 12);  // a balance of 0 reads the store again
  m.DelCoins(20);
  EXPECT_EQ(m.Coins(), -8);  // no lower bound
  EXPECT_EQ(h().store().GetInt("VelmoCoins"), -8);

  m.GetBrawnsTime("2024-03-15 10:00:00");
  EXPECT_EQ(h().store().GetString("BrawnsTime"), "2024-03-15 10:00:00");
  EXPECT_FALSE(h().store().Dirty());
}

TEST_F(BalancesTest, ARuntimeResetForgetsTheCachesSoTheNextUseReadsTheStore) {
  BrawnManager& m = BrawnManager::Instance();
  m.Brawns(7);
  m.Coins(30);
  m.GetBrawnsTime("2024-03-15 10:00:00");
  m.BrawnsMax = 3;
  m.CoinsPPName = "OtherCoins";
  // The reference taken before the reset is used after it, so the manager is cleared in place. The
  // values stored next differ from the cached ones (4 against 7, 9 against 30), so a surviving
  // cache would show.
  Runtime::Get().Reset();
  EXPECT_EQ(m.BrawnsMax, 10);
  EXPECT_EQ(m.CoinsPPName, "VelmoCoins");
  h().store().SetInt("Brawns", 4);
  h().store().SetInt("VelmoCoins", 9);
  h().store().SetString("BrawnsTime", "2025-01-01 08:00:00");
  EXPECT_EQ(m.Brawns(), 4);
  EXPECT_EQ(m.Coins(), 9);
  EXPECT_EQ(m.GetBrawnsTime(), "2025-01-01 08:00:00");
}

TEST_F(BalancesTest, BalancesAtTheLimitsOfAnIntSaturateInsteadOfWrapping) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    const char* what;
    const char* key;
    int stored;
    void (*change)(BrawnManager&);
    int after;
  };
  // Four changes pass a limit: 2147483600 + 300 is 253 above the top, (kMin + 5) - 10 is 5 below
  // the bottom, 1 - kMin is 2147483649, and kMax - 2 + 3 is one too many. DelCoins(kMin) can't
  // simply negate its argument either, since -kMin doesn't fit in an int.
  const Case cases[] = {
      {"a 300-coin prize near the top", "VelmoCoins", 2147483600, [](BrawnManager& m) { m.AddCoins(300); }, kMax},
      {"spending near the bottom", "VelmoCoins", kMin + 5, [](BrawnManager& m) { m.DelCoins(10); }, kMin},
      {"spending the lowest int", "VelmoCoins", 1, [](BrawnManager& m) { m.DelCoins(kMin); }, kMax},
      {"stamina near the top", "Brawns", kMax - 2, [](BrawnManager& m) { m.AddBrawns(3); }, kMax},
      {"an ordinary prize", "VelmoCoins", 100, [](BrawnManager& m) { m.AddCoins(300); }, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BrawnManager& m = BrawnManager::Instance();
    m.coins = 0;  // the unknown marks: the next use reads the value stored below
    m.brawns = -1;
    h().store().SetInt(c.key, c.stored);
    h().TakeLog();
    c.change(m);
    EXPECT_EQ(h().store().GetInt(c.key), c.after);
    // Tells the cases apart by result: 400 belongs to the one sum that fits. A new case that isn't
    // clamped has to end at 400 too, or this condition must change.
    const bool clamped = c.after != 400;
    EXPECT_EQ(LinesWith(h().TakeLog(), "is out of range").size(), clamped ? 1u : 0u);
  }

  // The stamina video pays into a balance at the top without wrapping either.
  BrawnManager::Instance().Brawns(kMax - 5);
  UIManager::Instance().ShowPanel<BrawnPanel>();
  h().Frames(2);
  ASSERT_TRUE(h().Click(kBrawnFree));
  h().HostSend("callMsg", "video");
  EXPECT_EQ(h().store().GetInt("Brawns"), kMax);
}

TEST_F(BalancesTest, StaminaVideoPaysTenWithoutACapOnlyWhenWatched) {
  struct Case {
    const char* handler;
    int brawnsAfter;
    const char* alert;
    bool panelHides;
  };
  const Case cases[] = {
      {"callMsg", 20, "Congratulations on successfully get 10 brawns!", true},
      {"callFail", 10, "Failed to collect brawns!", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    // Starts at the default BrawnsMax of 10, so ending at 20 shows that the reward isn't held to
    // that maximum. Setting it in each round also undoes the previous payout.
    BrawnManager::Instance().Brawns(10);
    BrawnPanel* p = UIManager::Instance().ShowPanel<BrawnPanel>();
    h().Frames(2);
    EXPECT_EQ(Count(h().TakeSent(), "ADShowNative", "101"), 1);
    ASSERT_TRUE(h().Click(kBrawnFree));
    EXPECT_EQ(Count(h().TakeSent(), "TestADShowVideo", "Brawns"), 1);
    h().HostSend(c.handler, "video");
    const auto sent = h().TakeSent();
    EXPECT_EQ(h().store().GetInt("Brawns"), c.brawnsAfter);
    EXPECT_EQ(Alerts(sent), std::vector<std::string>{c.alert});
    EXPECT_EQ(p->state == BasePanel::PanelState::Hiding, c.panelHides);
    EXPECT_EQ(Count(sent, "ADShowNative", "106"), c.panelHides ? 1 : 0);
    // After a failed video the panel is still up, so it is closed here for both cases. The second
    // of time lets it fade out, and the last TakeSent keeps its commands out of the next round's
    // counts.
    UIManager::Instance().HidePanel<BrawnPanel>();
    h().Advance(1);
    h().TakeSent();
  }
}

TEST_F(BalancesTest, CoinVideoCreditsTheShopAndRedrawsItBeforeTheAlert) {
  // The shop is looked up by this object name; without it the money goes straight to the store, as
  // the next test shows.
  GameObject* shopObj = SceneManager::Get().activeScene()->AddRoot(std::make_unique<GameObject>("ShopController"));
  FakeShop* shop = shopObj->AddComponent<FakeShop>();
  UIManager::Instance().ShowPanel<GetCoinsPanel>();
  h().Frames(2);
  h().TakeSent();
  ASSERT_TRUE(h().Click(kCoinsFree));
  EXPECT_EQ(Count(h().TakeSent(), "TestADShowVideo", "Coins"), 1);
  h().HostSend("callMsg", "video");
  EXPECT_EQ(shop->money, 250);
  EXPECT_EQ(shop->redraws, 1);
  // Shows the order: 50 + 200 is credited first, then drawn. A redraw before the credit would have
  // kept 50 here.
  EXPECT_EQ(shop->shownBalance, 250);
  EXPECT_EQ(h().store().GetInt("PlayerMoney"), 250);
  EXPECT_FALSE(h().store().Dirty());
  EXPECT_EQ(Alerts(h().TakeSent()), std::vector<std::string>{"Congratulations, you collected 200 coins!"});
  EXPECT_EQ(Panel<GetCoinsPanel>()->state, BasePanel::PanelState::Hiding);
}

TEST_F(BalancesTest, CoinVideoWithoutAShopStillCreditsTheStoredMoney) {
  h().store().SetInt("PlayerMoney", 100);
  UIManager::Instance().ShowPanel<GetCoinsPanel>();
  h().Frames(2);
  ASSERT_TRUE(h().Click(kCoinsFree));
  h().HostSend("callMsg", "video");
  EXPECT_EQ(h().store().GetInt("PlayerMoney"), 300);
  EXPECT_FALSE(h().store().Dirty());
  EXPECT_TRUE(h().Logged("no \"ShopController\" in the scene"));
  EXPECT_EQ(Alerts(h().TakeSent()), std::vector<std::string>{"Congratulations, you collected 200 coins!"});
}

TEST_F(BalancesTest, AFailedCoinVideoPaysNothing) {
  h().store().SetInt("PlayerMoney", 100);
  UIManager::Instance().ShowPanel<GetCoinsPanel>();
  h().Frames(2);
  ASSERT_TRUE(h().Click(kCoinsFree));
  h().HostSend("callFail", "no fill");
  EXPECT_EQ(h().store().GetInt("PlayerMoney"), 100);
  EXPECT_EQ(Alerts(h().TakeSent()), std::vector<std::string>{"Failed to collect coins!"});
  EXPECT_EQ(Panel<GetCoinsPanel>()->state, BasePanel::PanelState::Shown);
}

// A scene object holding `n` level objects and a LevelManager at `level`, started.
LevelManager* MakeLevels(Harness& h, int n, int level) {
  GameObject* root = SceneManager::Get().activeScene()->AddRoot(std::make_unique<GameObject>("Levels"));
  root->SetActive(false);  // fields first, then its Start
  auto* lm = root->AddComponent<LevelManager>();
  lm->level = level;
  for (int i = 0; i < n; ++i)
    lm->Levels.push_back(root->AddChild(std::make_unique<GameObject>("L" + std::to_string(i))));
  root->SetActive(true);
  h.Frames(1);
  return lm;
}

// Lists the indices of the objects switched on. Compared with a one-element vector, it proves both
// that the right object shows and that the others are hidden.
std::vector<int> ActiveLevels(const LevelManager* lm) {
  std::vector<int> out;
  for (size_t i = 0; i < lm->Levels.size(); ++i)
    if (lm->Levels[i]->activeSelf()) out.push_back(static_cast<int>(i));
  return out;
}

TEST_F(BalancesTest, LevelObjectShownByTheLevelNumber) {
  struct Case {
    // Levels count from 1 and indices from 0, so level 3 of 4 gives index 2. Level 0 gives index 1
    // where such an object exists; with a single object, levels 0 and -2 end at index 0.
    int n, level, index;
  };
  // Level 0 with one object has no object at index 1: the one object shows.
  const Case cases[] = {{4, 3, 2}, {4, 1, 0}, {4, 4, 3}, {3, 0, 1}, {1, 0, 0}, {1, -2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " of " + std::to_string(c.n));
    LevelManager* lm = MakeLevels(h(), c.n, c.level);
    EXPECT_EQ(lm->currentLevel, c.index);
    EXPECT_EQ(ActiveLevels(lm), std::vector<int>{c.index});
    Runtime::Destroy(lm->gameObject());
    h().Frames(1);
  }
}

TEST_F(BalancesTest, LevelBeyondTheObjectsShowsARandomOne) {
  std::set<int> seen;
  // Level 7 of 4 has no object of its own. Fixed seeds make the run repeatable, and 24 of them
  // give the random choice room to vary; the last check asks for at least two different indices,
  // not for all four.
  for (uint32_t seed = 1; seed <= 24; ++seed) {
    h().Seed(seed);
    LevelManager* lm = MakeLevels(h(), 4, 7);
    ASSERT_GE(lm->currentLevel, 0);
    ASSERT_LE(lm->currentLevel, 3);
    EXPECT_EQ(ActiveLevels(lm), std::vector<int>{lm->currentLevel});
    seen.insert(lm->currentLevel);
    Runtime::Destroy(lm->gameObject());
    h().Frames(1);
  }
  EXPECT_GT(seen.size(), 1u);
}

TEST_F(BalancesTest, HubLevelIsStoredAndReadBackWhenUnknown) {
  LevelManager& lm = LevelManager::Instance();
  lm.Level(5);
  EXPECT_EQ(h().store().GetInt("VelmoLevel"), 5);
  EXPECT_FALSE(h().store().Dirty());
  // Puts the cached level back to its unknown mark, so the 5 read next has to come from the store.
  lm.level = 0;
  EXPECT_EQ(lm.Level(), 5);
}

}  // namespace
}  // namespace velmo::test
