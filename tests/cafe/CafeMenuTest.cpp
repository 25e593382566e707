// The cafe's screens around the play scene as a player meets them: the career map's locks, stars,
// pages, unlock videos and the level it stores; the shop's purchases and its coin offer; the coin
// packs; the menu's buttons, balance, coins video and ways out; the language of the balance texts.
#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cafe/menus/CareerLevelSetup.h"
#include "cafe/menus/CareerMapManager.h"
#include "cafe/menus/CoinpackProperties.h"
#include "cafe/menus/MenuController.h"
#include "cafe/menus/MoneyController.h"
#include "cafe/menus/ShopController.h"
#include "cafe/menus/ShopItemProperties.h"
#include "cafe/play/HeartBeatAnimationEffect.h"
#include "cafe/play/MainGameController.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "engine/world/Collider.h"
#include "engine/world/Renderer.h"
#include "engine/world/TextMesh.h"
#include "hub/panels/UIManager.h"
#include "tests/support/Files.h"
#include "tests/support/Harness.h"

namespace velmo::test {
namespace {

constexpr const char* kMap = "LevelSelection-cafe";

// A path without a TextMesh gives an empty string, so a missing label shows up as a failed text
// comparison rather than a crash.
std::string Mesh(Harness& h, const std::string& path) {
  auto* t = h.ComponentAt<TextMesh>(path);
  return t ? t->text() : "";
}
std::string UiText(Harness& h, const std::string& path) {
  auto* t = h.ComponentAt<Text>(path);
  return t ? t->text() : "";
}
// Name and parameter must both match exactly, so the same command sent with another parameter
// counts as 0.
int Count(const std::vector<SentCommand>& sent, const std::string& name, const std::string& param) {
  return static_cast<int>(std::count(sent.begin(), sent.end(), SentCommand{name, param}));
}
std::string Level(int n) { return "MasterHolder/Level" + std::to_string(n); }
// The number of stars is read from the name of the material on the Stars child. A missing renderer
// gives "", which matches none of the expected names.
std::string StarsOf(Harness& h, int n) {
  auto* r = h.ComponentAt<MeshRenderer>(Level(n) + "/Stars");
  return r ? r->material().name : "";
}

// Loads `scene` after `before` wrote the store, and lets its first frames run.
void Open(Harness& h, const std::string& scene, int progress = -1) {
  // With the default of -1 the key is not written, so a fresh store stays fresh. A test that wants
  // a negative value in the store has to write it itself.
  if (progress >= 0) h.store().SetInt("userLevelAdvance", progress);
  // A failed ASSERT returns from this helper and not from the test that called it, which then runs
  // on with whatever scene is active.
  ASSERT_TRUE(h.Load(scene));
  h.Frames(2);
}

// --- career map

TEST(CareerMap, AFreshStoreOpensLevelOneOnPageOneAndProgressEightShowsPageTwoWithLevelNinePulsing) {
  struct Case {
    int progress;  // -1: no stored progress
    int next;
    int page;
  };
  // The next level is the stored progress plus one, and with eight levels to a page its page is
  // (next - 1) / 8 + 1. Progress 8 gives level 9 and (9 - 1) / 8 + 1 = 2; progress 16 gives level
  // 17 and page 3.
  for (const Case k : {Case{-1, 1, 1}, Case{8, 9, 2}, Case{16, 17, 3}}) {
    SCOPED_TRACE("progress " + std::to_string(k.progress));
    Harness h;
    Open(h, kMap, k.progress);
    h.Advance(0.2);  // the opening slide takes 0.1 s
    auto* map = h.ComponentAt<CareerMapManager>("CareerMapManager");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->currentHolderIndex, k.page);
    // Pages lie 20 units apart and the holder of all levels moves left to show them, so it rests
    // at 0, -20 and -40 for pages 1, 2 and 3.
    EXPECT_FLOAT_EQ(h.Get("MasterHolder")->localPosition().x, -20.0f * (k.page - 1));
    EXPECT_TRUE(map->canTap);
    EXPECT_EQ(Screen::sleepTimeout, Screen::NeverSleep);
    for (int n = 1; n <= 24; ++n) {
      SCOPED_TRACE("level " + std::to_string(n));
      const bool open = n <= k.next;
      EXPECT_EQ(h.ComponentAt<BoxCollider>(Level(n))->enabled(), open);
      EXPECT_FLOAT_EQ(h.ComponentAt<MeshRenderer>(Level(n))->color().a, open ? 1.0f : 0.5f);
      // Exactly one level pulses: the last open one, which is the next to be won.
      EXPECT_EQ(h.ComponentAt<HeartBeatAnimationEffect>(Level(n))->enabled(), n == k.next);
      EXPECT_EQ(h.Get(Level(n) + "/AdIcon")->activeSelf(), !open) << "unlock icons only on locked levels";
      EXPECT_EQ(Mesh(h, Level(n) + "/Label"), std::to_string(n));
    }
  }
}

TEST(CareerMap, StarsFollowTheSecondsToSpareOfTheLastWin) {
  Harness h;
  Open(h, kMap, 5);
  // The cases sit on both sides of each limit: 61 seconds to spare earn three stars but 60 only
  // two, and 31 earn two but 30 only one.
  struct Case {
    int level;
    float spare;  // seconds to spare at the last win; negative: never won
    const char* stars;
  };
  const Case cases[] = {{1, 61, "cafe_stars3"}, {2, 60, "cafe_stars2"},   {3, 31, "cafe_stars2"},
                        {4, 30, "cafe_stars1"}, {5, 0.5f, "cafe_stars1"}, {6, -1, "cafe_stars0"}};
  for (const Case& k : cases) {
    auto* level = h.ComponentAt<CareerLevelSetup>(Level(k.level));
    // The store holds the time the win took, not the time left, so the spare seconds are
    // subtracted from the level's time. With 300 s available, 61 to spare would be stored as 239.
    // A level never won gets no key.
    if (k.spare >= 0)
      h.store().SetFloat("Level-" + std::to_string(k.level), static_cast<float>(level->careerAvailableTime) - k.spare);
    // The map read the store when it was loaded, so each level is set up again to see the time
    // written just now. Progress 5 opens levels 1 to 6, which leaves level 7 as the locked one
    // checked below.
    level->Setup(5);
    EXPECT_EQ(StarsOf(h, k.level), k.stars) << "level " << k.level << ", " << k.spare << " s to spare";
  }
  EXPECT_EQ(StarsOf(h, 7), "cafe_stars0");
  EXPECT_FLOAT_EQ(h.ComponentAt<MeshRenderer>(Level(7) + "/Stars")->color().a, 0.5f)
      << "a locked level's stars are dim";
}

TEST(CareerMap, ATapOnALevelStoresItsWholeDefinitionAndPlaysItBehindTheLoadingScreen) {
  Harness h;
  h.store().SetInt("careerProduct_5", 6);  // left over from a level with more products
  Open(h, kMap, 12);
  h.Advance(0.2);
  // Progress 12 makes level 13 the highest open level, the last one that takes a tap.
  const auto* level = h.ComponentAt<CareerLevelSetup>(Level(13));
  ASSERT_TRUE(h.Tap(Level(13)).has_value());
  Store& s = h.store();
  EXPECT_EQ(s.GetString("gameMode"), "CAREER");
  EXPECT_EQ(s.GetInt("careerLevelID"), 13);
  EXPECT_EQ(s.GetInt("careerPrize"), level->levelPrize);
  EXPECT_EQ(s.GetInt("careerGoalBallance"), level->careerGoalBallance);
  EXPECT_EQ(s.GetInt("careerAvailableTime"), level->careerAvailableTime);
  EXPECT_EQ(s.GetInt("canUseCandy"), level->canUseCandy ? 1 : 0);
  // The count is asserted before the loop compares the products one by one, because the leftover
  // careerProduct_5 shows that the numbered keys alone do not tell where a level's list ends.
  ASSERT_EQ(s.GetInt("availableProducts"), static_cast<int>(level->availableProducts.size()));
  for (size_t i = 0; i < level->availableProducts.size(); ++i)
    EXPECT_EQ(s.GetInt("careerProduct_" + std::to_string(i)), level->availableProducts[i]);
  // The goal is copied while the map is still loaded. The level belongs to the map scene, so its
  // pointer must not be read after the change to the play scene.
  const int goal = level->careerGoalBallance;
  EXPECT_FALSE(h.ComponentAt<CareerMapManager>("CareerMapManager")->canTap) << "the map is being left";
  h.Advance(0.2);
  EXPECT_EQ(UIManager::Instance().Live("LoadPanel"), nullptr) << "a quarter second before the loading screen";
  h.Advance(5);
  ASSERT_EQ(h.ActiveScene(), "Game-cafe");
  // These statics are what the play scene took from the store, so the two checks cover the way
  // from the tap through the stored keys into the game.
  EXPECT_EQ(MainGameController::gameMode, "CAREER");
  EXPECT_EQ(MainGameController::requiredBalance, goal);
}

TEST(CareerMap, AWatchedUnlockVideoOpensTheNextLockedLevelAndAFailedOneOnlyAlerts) {
  for (const bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "failed");
    Harness h;
    h.SetVideoPolicy(watched ? VideoPolicy::Grant : VideoPolicy::Fail);
    Open(h, kMap, 3);
    // Commands sent while the map opened are dropped here, so the counts below belong to the tap
    // on the icon.
    h.TakeSent();
    // Progress 3 leaves level 5 as the next locked one. The icon of level 9 is tapped on purpose,
    // to show that the icon does not choose the level, and the returned path proves that the tap
    // met the icon and not the level under it.
    ASSERT_EQ(h.Tap(Level(9) + "/AdIcon"), std::optional<std::string>(Level(9) + "/AdIcon"));
    h.Frames(3);
    const auto sent = h.TakeSent();
    EXPECT_EQ(Count(sent, "TestADShowVideo", "unlock"), 1);
    EXPECT_EQ(Count(sent, "ADShowAlert", watched ? " Unlocked for successfully" : "Watch videos to earn rewards"), 1);
    EXPECT_EQ(h.store().GetInt("userLevelAdvance"), watched ? 4 : 3) << "whichever icon: the next locked level";
    EXPECT_EQ(h.Logged("!!!!!!!!!!!!!!!!!!!!!!!!!!4"), watched);
    h.Frames(2);
    // Progress 4 opens levels 1 to 5, so level 5 takes taps after a watched video while level 6
    // stays shut: one video is worth exactly one level.
    EXPECT_EQ(h.ComponentAt<BoxCollider>(Level(5))->enabled(), watched) << "the map came again";
    EXPECT_FALSE(h.ComponentAt<BoxCollider>(Level(6))->enabled());
  }
}

TEST(CareerMap, ArrowsTurnPagesOnlyBetweenTheFirstAndTheLastAndTheBackButtonLeadsToTheMenu) {
  Harness h;
  Open(h, kMap);
  auto* map = h.ComponentAt<CareerMapManager>("CareerMapManager");
  h.TakeSent();
  h.Tap("ArrowPrev");
  h.Advance(0.5);
  EXPECT_EQ(map->currentHolderIndex, 1) << "no page before the first";
  for (int page = 2; page <= 3; ++page) {
    h.Tap("ArrowNext");
    EXPECT_FALSE(map->canTap) << "taps wait for the slide";
    // The wait outlasts the slide, so canTap is back and the holder rests exactly on its page when
    // it is compared.
    h.Advance(0.45);
    EXPECT_TRUE(map->canTap);
    EXPECT_EQ(map->currentHolderIndex, page);
    EXPECT_FLOAT_EQ(h.Get("MasterHolder")->localPosition().x, -20.0f * (page - 1));
  }
  h.Tap("ArrowNext");
  h.Advance(0.5);
  EXPECT_EQ(map->currentHolderIndex, 3) << "no page after the last";
  // The arrows were tapped four times but only two taps turned a page. A tap at either end asks
  // for no ad.
  EXPECT_EQ(Count(h.TakeSent(), "ADShowNative", "105"), 2) << "AdLevelChoose per page turned";
  h.Tap("BackButton");
  h.Advance(0.9);
  EXPECT_EQ(h.ActiveScene(), kMap) << "a second of game time first";
  h.Advance(5);
  EXPECT_EQ(h.ActiveScene(), "Menu-cafe");
  EXPECT_EQ(Screen::sleepTimeout, Screen::SystemSetting) << "awake only while the map is shown";
}

TEST(CareerMap, ANegativeStoredProgressKeepsLevelOneOpen) {
  Harness h;
  // The value goes straight into the store because Open treats a negative progress as a request to
  // leave the key alone.
  h.store().SetInt("userLevelAdvance", -3);
  Open(h, kMap);
  EXPECT_TRUE(h.ComponentAt<BoxCollider>(Level(1))->enabled());
  EXPECT_FALSE(h.ComponentAt<BoxCollider>(Level(2))->enabled());
  EXPECT_TRUE(h.Logged("\"userLevelAdvance\" is -3; read as 0"));
  EXPECT_EQ(h.store().GetInt("userLevelAdvance"), -3) << "the stored value is left alone";
}

// --- shop

class ShopTest : public ::testing::Test {
 protected:
  void SetUp() override {  // the prices are scene data: read them from the shop itself
    ASSERT_TRUE(h_.Load("Shop-cafe"));
    // The prices are copied as plain numbers, since each test loads the shop again and the
    // property components read here belong to the scene loaded now.
    for (int i = 1; i <= 3; ++i)
      prices_[i] = h_.ComponentAt<ShopItemProperties>("shopItem-" + std::to_string(i))->itemPrice;
  }
  // The balance and the bought items are stored before the load because the shop builds its cards
  // and texts from them. Call this before using shop_, which is null until then.
  void Open(int money, const std::vector<int>& bought = {}) {
    h_.store().SetInt("PlayerMoney", money);
    for (int i : bought) h_.store().SetInt("shopItem-" + std::to_string(i), 1);
    ASSERT_TRUE(h_.Load("Shop-cafe"));
    h_.Frames(2);
    shop_ = h_.ComponentAt<ShopController>("ShopController");
    ASSERT_NE(shop_, nullptr);
  }
  int Price(int i) const { return prices_[i]; }
  Harness h_;
  // Indexed by the item's own number from 1 to 3; entry 0 is unused.
  int prices_[4] = {};
  // Points into the scene that Open loaded. A purchase reloads the shop after a second, and from
  // then on this pointer must not be followed.
  ShopController* shop_ = nullptr;
};

TEST_F(ShopTest, BuyingAtExactlyThePriceReloadsTheShopAfterASecondWithTheItemGreenAndUntappable) {
  const int price = Price(1);
  // A balance equal to the price is enough and leaves 0, so the check for affordability has to
  // include equality.
  Open(price);
  EXPECT_EQ(Mesh(h_, "Balance"), "Coins: " + std::to_string(price));
  EXPECT_EQ(Mesh(h_, "shopItem-1/Price"), "COINS: " + std::to_string(price));
  h_.Tap("shopItem-1");
  EXPECT_EQ(h_.store().GetInt("PlayerMoney"), 0);
  EXPECT_EQ(h_.store().GetInt("shopItem-1"), 1);
  EXPECT_EQ(shop_->saveName, "shopItem-1");
  // The two waits of 0.9 and 0.2 seconds lie on either side of the reload, which comes one second
  // after the purchase.
  h_.Advance(0.9);
  // The same component at the same address means that the scene has not been built anew.
  EXPECT_EQ(h_.Get("ShopController")->GetComponent<ShopController>(), shop_) << "not reloaded yet";
  h_.Advance(0.2);
  // The card is looked up after the reload, because the one that was tapped went with the old
  // scene.
  auto* item = h_.Get("shopItem-1");
  EXPECT_EQ(h_.ComponentAt<MeshRenderer>("shopItem-1")->color(), (Color{0, 1, 0, 1}));
  EXPECT_FALSE(item->GetComponent<BoxCollider>()->enabled());
  EXPECT_EQ(Mesh(h_, "Balance"), "Coins: 0");
  EXPECT_EQ(h_.Tap("shopItem-1"), std::nullopt) << "the bought card takes no tap";
  // The bought upgrade stands in the cafe.
  ASSERT_TRUE(h_.Load("Game-cafe"));
  EXPECT_TRUE(h_.Get("Decorations/Deco-Plant")->activeSelf());
  EXPECT_FALSE(h_.Get("Decorations/Deco-Painting")->activeSelf());
}

TEST_F(ShopTest, APurchaseThePlayerCannotAffordOpensTheCoinOfferWhichPaysIntoTheShop) {
  // One coin too few is the closest balance that must still be refused.
  Open(Price(2) - 1);
  h_.SetVideoPolicy(VideoPolicy::Grant);
  h_.Tap("shopItem-2");
  h_.Frames(2);
  EXPECT_EQ(h_.store().GetInt("PlayerMoney"), Price(2) - 1) << "nothing deducted";
  EXPECT_EQ(h_.store().GetInt("shopItem-2"), 0);
  auto* offer = UIManager::Instance().Live("GetCoinsPanel");
  ASSERT_NE(offer, nullptr);
  h_.Advance(1);
  ASSERT_TRUE(h_.Click(offer->go().Path() + "/Content/Form/Card/FreeBtn"));
  h_.Frames(3);
  // The 200 coins of the offer come on top of the price less one. At a price of 500 that would be
  // 499 + 200 = 699, or the price plus 199.
  EXPECT_EQ(h_.store().GetInt("PlayerMoney"), Price(2) + 199);
  // Nothing was bought, so the shop was not reloaded and shop_ still holds. Its own copy of the
  // balance has to follow the store, or the next purchase would be judged by the old amount.
  EXPECT_EQ(shop_->availableMoney(), Price(2) + 199);
  EXPECT_EQ(Mesh(h_, "Balance"), "Coins: " + std::to_string(Price(2) + 199)) << "redrawn through Refresf";
}

TEST_F(ShopTest, ASecondItemCanBeBoughtBeforeTheReloadButTheSameItemIsPaidOnce) {
  // The balance covers both items with 10 left over. Charging the first item twice would leave a
  // different amount, so the final 10 proves a single payment for each.
  Open(Price(1) + Price(2) + 10);
  h_.Tap("shopItem-1");
  h_.Tap("shopItem-1");  // during the pulse: ignored
  // After 0.3 seconds the pulse no longer blocks taps, but the reload is still to come. The next
  // tap on the same card is therefore refused because the item is bought and not because of the
  // pulse.
  h_.Advance(0.3);
  h_.Tap("shopItem-1");  // after the pulse, before the reload: bought already
  h_.Tap("shopItem-2");
  EXPECT_EQ(h_.store().GetInt("PlayerMoney"), 10);
  EXPECT_EQ(h_.store().GetInt("shopItem-2"), 1);
  EXPECT_TRUE(h_.Logged("shopItem-1 is bought already"));
  h_.Advance(1.5);
  EXPECT_EQ(Mesh(h_, "Balance"), "Coins: 10");
}

// --- coin packs

TEST(CoinPacks, EachTapAddsThePacksFixedAmountAlsoBeforeTheReload) {
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE("pack " + std::to_string(n));
    Harness h;
    // A balance other than 0 shows that a pack is added to the money and does not replace it.
    h.store().SetInt("PlayerMoney", 7);
    Open(h, "BuyCoinPack-cafe");
    const std::string pack = "coinPack-" + std::to_string(n);
    const auto* p = h.ComponentAt<CoinpackProperties>(pack);
    EXPECT_EQ(Mesh(h, pack + "/Name"), std::to_string(p->itemValue) + " Coins");
    h.Tap(pack);
    h.Advance(0.3);  // the pulse is over; the reload is 1.5 s away
    h.Tap(pack);
    // The amounts are written out here instead of being read from the pack, so a change in the
    // scene data shows up. Pack 3 tapped twice gives 7 + 2 * 1500 = 3007.
    const int add = std::vector<int>{250, 600, 1500}[n - 1];
    EXPECT_EQ(h.store().GetInt("PlayerMoney"), 7 + 2 * add);
    h.Advance(1.5);
    EXPECT_EQ(Mesh(h, "Balance"), "Coins: " + std::to_string(7 + 2 * add));
  }
  {
    Harness top;  // a balance at the top stays there instead of wrapping negative
    // Only 100 coins fit below the largest int, so the 250 of pack 1 would overflow a plain
    // addition. The sum has to stop at the limit.
    top.store().SetInt("PlayerMoney", std::numeric_limits<int>::max() - 100);
    Open(top, "BuyCoinPack-cafe");
    top.Tap("coinPack-1");
    EXPECT_EQ(top.store().GetInt("PlayerMoney"), std::numeric_limits<int>::max());
  }
  Harness h;
  Open(h, "BuyCoinPack-cafe");
  EXPECT_EQ(Mesh(h, "coinPack-1/Price"), "Buy for $0.99");
  // A whole price is written without decimals, unlike the 0.99 of pack 1. The text is made from
  // the price at the call, so changing the field is enough.
  h.ComponentAt<CoinpackProperties>("coinPack-2")->itemPrice = 2;
  EXPECT_EQ(h.ComponentAt<CoinpackProperties>("coinPack-2")->PriceText(), "Buy for $2");
}

// --- the language of the balance texts

TEST(CafeScreens, InChineseTheMenuAndTheShopShowTheChineseBalanceButTheCoinPacksStayInEnglish) {
  HarnessOptions o;
  // The language is an option of the harness, so it is chosen before any scene has built its
  // texts.
  o.lang = "zh";
  Harness h(o);
  h.store().SetInt("PlayerMoney", 420);
  Open(h, "Menu-cafe");
  // The menu draws its balance with a canvas Text, while the shop and the coin packs use a
  // TextMesh; hence the two different readers in this test.
  EXPECT_EQ(UiText(h, "Canvas/Balance/Money"), "积分: 420");
  Open(h, "Shop-cafe");
  EXPECT_EQ(Mesh(h, "Balance"), "积分: 420");
  EXPECT_EQ(Mesh(h, "shopItem-3/Price"),
            "积分: " + std::to_string(h.ComponentAt<ShopItemProperties>("shopItem-3")->itemPrice));
  Open(h, "BuyCoinPack-cafe");
  EXPECT_EQ(Mesh(h, "Balance"), "Coins: 420");
}

// --- menu

class MenuTest : public ::testing::Test {
 protected:
  // Writes the channel's flags first and then builds the harness that reads them, so the flags
  // hold from the start. What the menu sends while opening is thrown away, and each test counts
  // just its own commands.
  void Boot(bool showLogout, bool showExit) {
    WriteFile(dir_.path() / "host.json", std::string(R"({"channel": {"showLogout": )") +
                                             (showLogout ? "true" : "false") + R"(, "showExit": )" +
                                             (showExit ? "true" : "false") + "}}");
    HarnessOptions o;
    o.hostConfig = dir_.path() / "host.json";
    h_.emplace(o);
    Open(*h_, "Menu-cafe");
    h_->TakeSent();
  }
  // Declared before h_, so it is destroyed after it and the harness does not outlive the folder
  // with its host file.
  TempDir dir_{"cafe-menu"};
  // Optional because the harness can be built only once the host file exists, and because tests
  // with several cases need a fresh one for each.
  std::optional<Harness> h_;
};

TEST_F(MenuTest, PrivacyAndMoreGamesGoToTheHost) {
  Boot(false, false);
  ASSERT_TRUE(h_->Click("Canvas/BottomRow/Privacy"));
  ASSERT_TRUE(h_->Click("Canvas/BottomRow/MoreGames"));
  const auto sent = h_->TakeSent();
  EXPECT_EQ(Count(sent, "YinSiZhengCe", ""), 1);
  EXPECT_EQ(Count(sent, "ADShowMoreExciting", ""), 1);
}

TEST_F(MenuTest, LogoutAndQuitFollowTheChannelsFlags) {
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "the channel shows them" : "the channel hides them");
    // The harness of the case before is taken down before Boot writes the host file again.
    h_.reset();
    Boot(shown, shown);
    Harness& h = *h_;
    ASSERT_TRUE(h.Click("Canvas/BottomRow/Logout"));
    h.Frames(2);
    ASSERT_TRUE(h.Click("Canvas/BottomRow/Quit"));
    h.Frames(2);
    auto sent = h.TakeSent();
    // Without the flag the button sends its command at once. With it the button opens a panel, and
    // nothing is sent until Yes is pressed there.
    EXPECT_EQ(Count(sent, "onLogout", ""), shown ? 0 : 1);
    EXPECT_EQ(Count(sent, "ADShowQuit", ""), shown ? 0 : 1);
    EXPECT_EQ(h.Get("Canvas/LogoutPanel")->activeSelf(), shown);
    EXPECT_EQ(h.Get("Canvas/ExitPanel")->activeSelf(), shown);
    if (!shown) continue;
    EXPECT_EQ(Count(sent, "ADShowNative", "101"), 2) << "AdCom with each panel";
    ASSERT_TRUE(h.Click("Canvas/LogoutPanel/Card/Yes"));
    ASSERT_TRUE(h.Click("Canvas/ExitPanel/Card/Yes"));
    // Replaces the earlier list, so the two counts below cover the Yes buttons alone.
    sent = h.TakeSent();
    EXPECT_EQ(Count(sent, "onLogout", ""), 1);
    EXPECT_EQ(Count(sent, "ADShowQuit", ""), 1);
    ASSERT_TRUE(h.Click("Canvas/ExitPanel/Card/No"));
    EXPECT_FALSE(h.Get("Canvas/ExitPanel")->activeSelf());
    EXPECT_FALSE(h.Get("Canvas/LogoutPanel")->activeSelf()) << "No hides both";
    EXPECT_EQ(Count(h.TakeSent(), "ADShowNative", "106"), 1) << "AdHome";
  }
}

TEST_F(MenuTest, HomeGoesBackToTheHubAfterASecondBehindTheLoadingScreenOnlyOnceHoweverOftenTapped) {
  Boot(false, false);
  Harness& h = *h_;
  ASSERT_TRUE(h.Click("Canvas/BottomRow/Home"));
  // The second click comes while the first is still waiting, the moment in which a second change
  // of scene could be started.
  ASSERT_TRUE(h.Click("Canvas/BottomRow/Home"));
  h.Advance(0.9);
  // Both a panel that does not exist yet and one that exists but is inactive count as not shown.
  EXPECT_EQ(
      UIManager::Instance().Live("LoadPanel") ? UIManager::Instance().Live("LoadPanel")->go().activeSelf() : false,
      false)
      << "got, not shown, during the second of real time";
  h.Advance(6);
  EXPECT_EQ(h.ActiveScene(), "All_MainScene");
  EXPECT_EQ(Count(h.TakeSent(), "CustomizeImg", "3"), 1) << "one loading screen";
}

TEST_F(MenuTest, TheBigButtonsStoreTheModeAndLeadToTheirScreens) {
  struct Case {
    const char* button;
    const char* mode;  // "" leaves the mode alone
    const char* scene;
  };
  for (const Case k : {Case{"FreePlay", "FREEPLAY", "Game-cafe"}, Case{"Career", "CAREER", "LevelSelection-cafe"},
                       Case{"Shop", "", "Shop-cafe"}, Case{"CoinPacks", "", "BuyCoinPack-cafe"}}) {
    SCOPED_TRACE(k.button);
    h_.reset();
    Boot(false, false);
    Harness& h = *h_;
    // A marker that no button writes, so a button that leaves the mode alone can be told from one
    // that stores an empty mode.
    h.store().SetString("gameMode", "before");
    ASSERT_TRUE(h.Click(std::string("Canvas/Buttons/") + k.button));
    // An empty mode in the table means that the marker must still be there: Shop and CoinPacks
    // expect "before", FreePlay and Career their own mode.
    EXPECT_EQ(h.store().GetString("gameMode"), *k.mode ? k.mode : "before");
    h.Advance(5);
    EXPECT_EQ(h.ActiveScene(), k.scene);
  }
}

TEST_F(MenuTest, TheCoinsVideoAdds200AndRedrawsTheBalanceAndAFailedOneChangesNothing) {
  for (const bool watched : {true, false}) {
    h_.reset();
    Boot(false, false);
    Harness& h = *h_;
    h.SetVideoPolicy(watched ? VideoPolicy::Grant : VideoPolicy::Fail);
    // The 50 coins are stored after the menu has drawn its balance, so the text still says 0. Only
    // a watched video redraws it, to 50 + 200 = 250; after a failed one text and store keep
    // differing.
    h.store().SetInt("PlayerMoney", 50);
    ASSERT_TRUE(h.Click("Canvas/Balance/Coins"));
    EXPECT_TRUE(h.Get("Canvas/CoinsPanel")->activeSelf());
    ASSERT_TRUE(h.Click("Canvas/CoinsPanel/Card/Yes"));
    h.Frames(3);
    EXPECT_EQ(h.store().GetInt("PlayerMoney"), watched ? 250 : 50);
    EXPECT_EQ(UiText(h, "Canvas/Balance/Money"), watched ? "Coins: 250" : "Coins: 0") << "shown when the menu opened";
    const auto sent = h.TakeSent();
    EXPECT_EQ(Count(sent, "TestADShowVideo", "buy"), 1);
    EXPECT_EQ(Count(sent, "ADShowAlert", watched ? " Unlocked for successfully" : "Watch videos to earn rewards"), 1);
    ASSERT_TRUE(h.Click("Canvas/CoinsPanel/Card/No"));
    EXPECT_FALSE(h.Get("Canvas/CoinsPanel")->activeSelf());
  }
}

TEST(CafeScreens, TheMenuAndThePlaySceneSetTheTimeScaleBackToOneButTheMapAndTheShopDoNot) {
  struct Case {
    const char* scene;
    float scale;
  };
  // A scale of 1 means that the scene resets the time itself; 0.5 means that the value set before
  // the load came through untouched.
  for (const Case k : {Case{"Menu-cafe", 1}, Case{"Game-cafe", 1}, Case{"LevelSelection-cafe", 0.5f},
                       Case{"Shop-cafe", 0.5f}, Case{"BuyCoinPack-cafe", 0.5f}}) {
    Harness h;
    Time::setTimeScale(0.5f);
    ASSERT_TRUE(h.Load(k.scene));
    h.Frames(1);
    EXPECT_EQ(Time::timeScale(), k.scale) << k.scene;
  }
}

}  // namespace
}  // namespace velmo::test

namespace velmo::test {
namespace {

TEST(CareerMap, TheTwentyFourLevelsAreWholeAndSitEightToAPageInOrder) {
  Harness h;
  ASSERT_TRUE(h.Load("LevelSelection-cafe"));
  for (int n = 1; n <= 24; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    auto* level = h.ComponentAt<CareerLevelSetup>("MasterHolder/Level" + std::to_string(n));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->levelID, n);
    EXPECT_FALSE(level->availableProducts.empty());
    // Products are numbered from 1, so a 0 or anything above 6 in the scene data is an error.
    for (int p : level->availableProducts) EXPECT_TRUE(p >= 1 && p <= 6) << "product " << p;
    EXPECT_GT(level->careerGoalBallance, 0);
    // Three stars need more than 60 seconds to spare, so a level of 60 seconds or less could not
    // earn them.
    EXPECT_GT(level->careerAvailableTime, 60);
    // The integer division gives the page counted from 0: level 8 has 7 / 8 = 0 and level 9 has 8
    // / 8 = 1. Level 9 must then lie between 11.1 and 28.9, within 8.9 of its page's middle at 20.
    const float x = level->go().localPosition().x, page = static_cast<float>((n - 1) / 8);
    EXPECT_TRUE(x > page * 20 - 8.9f && x < page * 20 + 8.9f) << "x " << x << " is not on page " << page + 1;
    // The list of icons is found by position, so entry n - 1 has to be the icon of level n.
    EXPECT_EQ(level->go().Find("AdIcon"), h.ComponentAt<CareerMapManager>("CareerMapManager")->Adicons[n - 1].get());
  }
}

}  // namespace
}  // namespace velmo::test

namespace velmo::test {
namespace {

TEST(CafeScreens, TheCoinOfferOverTheShopTakesTheTapsMeantForTheCardsBehindIt) {
  Harness h;
  // Too little for item 2, so the tap opens the offer instead of buying.
  h.store().SetInt("PlayerMoney", 10);
  ASSERT_TRUE(h.Load("Shop-cafe"));
  h.Frames(2);
  h.Tap("shopItem-2");
  h.Advance(1);
  ASSERT_NE(UIManager::Instance().Live("GetCoinsPanel"), nullptr);
  // Now the item could be paid for, and Refresf makes the shop take the new balance. A lack of
  // coins can no longer explain why nothing is bought; only the panel in front can.
  h.store().SetInt("PlayerMoney", 100000);
  h.ComponentAt<ShopController>("ShopController")->Refresf();
  h.Tap("shopItem-2");  // under the offer's dimmed backdrop
  h.Tap("BackButton");
  // Long enough for a purchase or the way back to take effect, had either tap reached the shop.
  h.Advance(2);
  EXPECT_EQ(h.store().GetInt("shopItem-2"), 0) << "not bought through the panel";
  EXPECT_EQ(h.ActiveScene(), "Shop-cafe");
}

}  // namespace
}  // namespace velmo::test
