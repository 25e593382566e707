// Drinks and candies as a player meets them: a drink carried from its source to a customer, coffee made
// in the coffee maker and fetched again, and candies from the jar with the video that buys more.
#include <cmath>
#include <string>

#include "cafe/play/CandyController.h"
#include "cafe/play/CoffeeMakerController.h"
#include "cafe/play/SideRequestMover.h"
#include "cafe/play/SideRequestsController.h"
#include "engine/world/TextMesh.h"
#include "i18n/LanguageManager.h"
#include "tests/cafe/CafeSupport.h"

namespace velmo::test {
namespace {

enum Drink { kCoffee = 0, kJuice = 1, kSoda = 2 };
const std::vector<std::string> kDrinks = {"Cafe/Drinks/Coffee", "Cafe/Drinks/Juice", "Cafe/Drinks/Soda"};

class CafeDrinksTest : public CafeTest {
 protected:
  // A customer of look `look` ordering product index `needs` that asks for drink `drink` (a drink-only
  // customer when `only`), found by trying seeds of the draws made at its set-up.
  CustomerController* Wanting(int look, int needs, int seat, int drink, bool only = false) {
    for (uint32_t seed = 1; seed < 2000; ++seed) {
      h_.Seed(seed);
      CustomerController* c = MakeCustomer(look, needs, seat, kDrinks);
      if (c->customerSideReq == drink && c->isOnlyAskingForDrink == only) return c;
      Runtime::Destroy(c->gameObject());
      gc_->availableSeatForCustomers[seat] = true;
      h_.Frames(1);
    }
    ADD_FAILURE() << "no seed gave a customer asking for drink " << drink;
    return nullptr;
  }
  static const char* SourceOfDrink(int drink) {
    static const char* names[] = {"Drink-Coffee", "Drink-Juice", "Drink-Soda"};
    return names[drink];
  }
  // A drink from its source onto `to` (the source's 1 s rest is waited out first).
  void Carry(int drink, Vec3 to) {
    h_.Advance(1.05);
    ASSERT_TRUE(h_.Drag(At(SourceOfDrink(drink)), to));
  }
  // The drink standing in the coffee maker, or null.
  GameObject* InMaker() const {
    for (const auto& ch : h_.Get("CoffeeMaker")->children())
      if (ch->GetComponent<SideRequestMover>() && !ch->pendingDestroy()) return ch.get();
    return nullptr;
  }
  CoffeeMakerController* Maker() const { return h_.ComponentAt<CoffeeMakerController>("CoffeeMaker"); }
  // A raw coffee into the maker, made ready.
  GameObject* BrewCoffee() {
    Carry(kCoffee, At("CoffeeMaker"));
    h_.Advance(5.05);
    GameObject* cup = InMaker();
    if (!cup || !cup->GetComponent<SideRequestMover>()->isProcessed) ADD_FAILURE() << "no finished coffee";
    return cup;
  }
  // Whether a line logged since the previous call (or TakeLog) contains `part`.
  bool NewlyLogged(std::string_view part) {
    for (const std::string& line : h_.TakeLog())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  void CandyOnto(Vec3 to) {
    h_.Advance(0.3);
    ASSERT_TRUE(h_.Drag(At("CandyJar"), to));
  }
};

TEST_F(CafeDrinksTest, ACustomerWithAProductAndADrinkPaysAtTheEndOfTheFrameTheSecondArrivesInEitherOrder) {
  for (const bool drinkFirst : {false, true}) {
    SCOPED_TRACE(drinkFirst ? "drink first" : "plate first");
    Start();
    CustomerController* c = Wanting(1, 2, 1, kJuice);  // the salad: lettuce, tomato
    ASSERT_NE(c, nullptr);
    Seat(c);
    ASSERT_NE(c->sideReq.get(), nullptr);
    if (drinkFirst) {
      Carry(kJuice, c->go().position());
      EXPECT_TRUE(c->sideRequestIsFulfilled);
      EXPECT_FALSE(c->sideReq->GetComponent<Renderer>()->enabled()) << "the drink's picture goes off";
      LayRecipe({3, 4});
    } else {
      LayRecipe({3, 4});
      Serve(c);
      EXPECT_TRUE(c->mainOrderIsFulfilled);
      EXPECT_FALSE(c->productImage->GetComponent<Renderer>()->enabled());
    }
    EXPECT_EQ(Level::totalMoneyMade, 0);
    EXPECT_FALSE(c->isLeaving);
    // The second item, up to the frame before its release: still unpaid; the release frame pays.
    h_.Advance(1.05);
    ASSERT_TRUE(h_.PressAt(drinkFirst ? At("Plate") : At("Drink-Juice")));
    ASSERT_TRUE(h_.MoveTo(c->go().position()));
    EXPECT_EQ(Level::totalMoneyMade, 0);
    h_.Release();
    EXPECT_GT(Level::totalMoneyMade, 50) << "the salad's price and a tip";
    EXPECT_EQ(c->moodIndex, 2);
    EXPECT_TRUE(c->isLeaving);
  }
}

TEST_F(CafeDrinksTest, AWrongDrinkSendsTheCustomerAwayAngryAndADrinkDroppedOnNobodyIsLost) {
  Start();
  CustomerController* c = Wanting(2, 1, 2, kSoda);
  ASSERT_NE(c, nullptr);
  Seat(c);
  Carry(kJuice, At("TrashBin"));  // far from every customer
  EXPECT_FALSE(c->isLeaving);
  EXPECT_EQ(h_.Find("Juice"), nullptr) << "the dropped drink is gone";
  EXPECT_FALSE(SideRequestsController::canDeliverSideRequest);
  Carry(kJuice, c->go().position());
  EXPECT_TRUE(h_.Logged(" received a side-request, ID: 1 - Original request ID was: 2"));
  EXPECT_EQ(c->moodIndex, 3);
  EXPECT_TRUE(c->isLeaving);
  h_.Frames(1);
  EXPECT_EQ(Level::totalMoneyMade, 0);
}

TEST_F(CafeDrinksTest, CoffeeTakesFiveSecondsAndTheMakerRefusesMoreUntilTheFinishedCupLeaves) {
  Start();
  CustomerController* c = Wanting(3, 1, 0, kCoffee, true);
  ASSERT_NE(c, nullptr);
  Seat(c);
  // A drink-only customer's bubble shows the drink alone, in its finished look.
  for (auto& icon : c->helperIngredients) EXPECT_FALSE(icon->GetComponent<Renderer>()->enabled());
  EXPECT_EQ(c->sideReq->GetComponent<Renderer>()->material().texture.name, "cafe_drink_coffee");
  EXPECT_FALSE(c->sideReq->GetComponent<SideRequestMover>()->enabled());
  // The raw coffee as it comes from its source: raw look, collider on, not yet for customers.
  h_.Advance(1.05);
  ASSERT_TRUE(h_.PressAt(At("Drink-Coffee")));
  GameObject* raw = h_.Find("Coffee-RAW");
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(raw->tag, "rawSideRequest");
  EXPECT_FALSE(SideRequestsController::canDeliverSideRequest);
  ASSERT_TRUE(h_.MoveTo(At("CoffeeMaker")));
  h_.Release();
  CoffeeMakerController* maker = Maker();
  GameObject* cup = InMaker();
  ASSERT_EQ(cup, raw);
  EXPECT_NEAR(Vec3::Distance(cup->position(), At("CoffeeMaker") + Vec3{0.15f, -0.45f, -0.1f}), 0, 1e-4);
  EXPECT_TRUE(maker->isOn);
  EXPECT_FALSE(maker->isEmpty);
  h_.Frames(1);
  EXPECT_TRUE(h_.Get("CoffeeMaker/Pour")->activeSelf()) << "pouring while it works";
  auto* m = cup->GetComponent<SideRequestMover>();
  h_.Advance(4.85);
  EXPECT_FALSE(m->isProcessed);
  h_.Advance(0.15);
  EXPECT_TRUE(m->isProcessed);
  EXPECT_EQ(cup->tag, "sideRequest");
  EXPECT_EQ(cup->name, "Coffee-RAW") << "the name keeps its ending";
  EXPECT_EQ(cup->GetComponent<Renderer>()->material().texture.name, "cafe_drink_coffee");
  EXPECT_FALSE(maker->isOn);
  EXPECT_FALSE(maker->isEmpty) << "taken while the finished cup stands in it";
  h_.Frames(1);
  EXPECT_FALSE(h_.Get("CoffeeMaker/Pour")->activeSelf());

  // A second raw coffee dropped on it is thrown away; the finished cup stays.
  Carry(kCoffee, At("CoffeeMaker"));
  h_.Frames(1);
  EXPECT_EQ(InMaker(), cup);
  EXPECT_EQ(h_.Get("CoffeeMaker")->children().size(), 3u) << "light, pour and the one cup";

  // Handed over: the maker is free at once, the cup goes 0.05 s later.
  h_.Advance(1.05);
  ASSERT_TRUE(h_.Drag(cup->position(), c->go().position()));
  EXPECT_TRUE(c->sideRequestIsFulfilled);
  EXPECT_TRUE(maker->isEmpty);
  EXPECT_FALSE(SideRequestsController::canDeliverSideRequest);
  h_.Advance(0.1);
  EXPECT_EQ(InMaker(), nullptr);
  EXPECT_TRUE(c->isLeaving) << "a drink-only customer pays for its drink";
}

TEST_F(CafeDrinksTest, AFinishedCupReleasedNearNobodyGoesBackAtTheSecondPlaceAndWithNobodyAtAllIsThrownAway) {
  Start();
  // Nobody in the cafe: the cup is thrown away and the maker freed.
  GameObject* cup = BrewCoffee();
  ASSERT_NE(cup, nullptr);
  ASSERT_TRUE(h_.Drag(cup->position(), At("TrashBin")));
  h_.Frames(1);
  EXPECT_EQ(InMaker(), nullptr);
  EXPECT_TRUE(Maker()->isEmpty);

  // With a customer in the cafe, a release away from it puts the cup back, beside the first place.
  CustomerController* c = Wanting(0, 1, 3, kCoffee);
  ASSERT_NE(c, nullptr);
  cup = BrewCoffee();
  ASSERT_NE(cup, nullptr);
  ASSERT_TRUE(h_.Drag(cup->position(), At("Source-Toast")));
  h_.Frames(1);
  ASSERT_EQ(InMaker(), cup);
  EXPECT_NEAR(Vec3::Distance(cup->position(), At("CoffeeMaker") + Vec3{0.35f, -0.35f, -0.1f}), 0, 1e-4);
  EXPECT_EQ(cup->tag, "sideRequest");
  EXPECT_FALSE(Maker()->isEmpty);
  EXPECT_FALSE(c->sideRequestIsFulfilled);
  // And it can be picked up again.
  Seat(c);
  ASSERT_TRUE(h_.Drag(cup->position(), c->go().position()));
  EXPECT_TRUE(c->sideRequestIsFulfilled);
  EXPECT_TRUE(Maker()->isEmpty);
}

TEST_F(CafeDrinksTest, ACandyRefillsThePatienceBarButNotTheTip) {
  Start();
  CustomerController* c = MakeCustomer(0, 2, 1);  // the salad (50): lettuce, tomato; 30 s of patience
  Seat(c);
  h_.Advance(20);
  ASSERT_LT(c->currentCustomerPatience, 15);
  GameObject* bar = c->patienceBarFG.get();
  ASSERT_LT(bar->localScale().x, 0.5f);
  CandyOnto(c->go().position());
  EXPECT_TRUE(h_.Logged(" received a candy!"));
  // Refilled in the release frame; the patience step has run that frame's 0.02 s since.
  EXPECT_NEAR(c->currentCustomerPatience, c->customerPatience, 0.021);
  EXPECT_NEAR(bar->localScale().x, 1, 0.001);
  // The bar stands upright, so its local x is the height its top comes down by: one frame's worth.
  EXPECT_NEAR(bar->localPosition().x, 0, 0.002);
  EXPECT_EQ(CandyController::availableCandy, 4);
  h_.Advance(12);  // past its patience since it came in
  EXPECT_FALSE(c->isLeaving) << "the candy keeps it waiting";
  LayRecipe({3, 4});
  ASSERT_TRUE(h_.PressAt(At("Plate")));
  ASSERT_TRUE(h_.MoveTo(c->go().position()));
  const double servedAt = Time::time() + Time::FrameStep();
  h_.Release();
  const int tip = static_cast<int>(std::nearbyint(c->customerPatience - (servedAt - c->creationTime)));
  EXPECT_LT(tip, 0) << "the tip counts from its arrival";
  EXPECT_EQ(Level::totalMoneyMade, 50 + tip);
}

TEST_F(CafeDrinksTest, OnlyACandyThatReachesACustomerCountsAndAtZeroTheJarHandsOutNothing) {
  Start();
  CustomerController* c = MakeCustomer(2, 1, 2);
  Seat(c);
  CandyController::availableCandy = 1;
  for (int i = 0; i < 2; ++i) {
    CandyOnto(At("Plate"));  // nobody there
    EXPECT_EQ(CandyController::availableCandy, 1);
    EXPECT_EQ(h_.Find("DeliveryCandy"), nullptr);
  }
  h_.Frames(1);
  EXPECT_FALSE(h_.Get("CandyJar/BuyMore")->activeSelf());
  CandyOnto(c->go().position());
  EXPECT_EQ(CandyController::availableCandy, 0);
  h_.Frames(1);
  EXPECT_EQ(h_.ComponentAt<TextMesh>("CandyJar/Count")->text(), "x0");
  EXPECT_FLOAT_EQ(h_.Get("CandyJar/Icon")->GetComponent<Renderer>()->alpha(), 0.5f);
  EXPECT_TRUE(h_.Get("CandyJar/BuyMore")->activeSelf()) << "shown from the frame after the last candy";
  // The button covers the jar now; a press on the jar's edge finds it empty.
  h_.Advance(0.3);
  ASSERT_TRUE(h_.PressAt(At("CandyJar") + Vec3{0, 0.45f, 0}));
  EXPECT_EQ(h_.Find("DeliveryCandy"), nullptr);
  EXPECT_FALSE(IngredientsController::itemIsInHand);
  h_.Release();
}

TEST_F(CafeDrinksTest, TheCandyVideoGoesThroughTheHostAndAlertsInTheCurrentLanguage) {
  struct Case {
    VideoPolicy policy;
    Language lang;
    int added;
    std::string alert;
  };
  // Ask: the desktop host's overlay counts its 5 s down and grants the reward.
  for (const Case& k : {Case{VideoPolicy::Grant, Language::English, 5, " Unlocked for successfully"},
                        Case{VideoPolicy::Fail, Language::English, 0, "Watch videos to earn rewards"},
                        Case{VideoPolicy::Ask, Language::English, 5, " Unlocked for successfully"},
                        Case{VideoPolicy::Grant, Language::Chinese, 5, "解锁成功"},
                        Case{VideoPolicy::Fail, Language::Chinese, 0, "奖励获取失败"}}) {
    SCOPED_TRACE(std::string(VideoPolicyName(k.policy)) + (k.lang == Language::Chinese ? " zh" : " en"));
    Start();
    h_.TakeLog();
    LanguageManager::mLanguage = k.lang;
    h_.SetVideoPolicy(k.policy);
    CandyController::availableCandy = 0;
    h_.Frames(2);
    h_.TakeSent();
    ASSERT_TRUE(h_.Tap("CandyJar/BuyMore").has_value());
    h_.Frames(2);
    if (k.policy == VideoPolicy::Ask) {
      EXPECT_EQ(CandyController::availableCandy, 0) << "nothing before the video has run";
      h_.Advance(5.2);
    }
    const auto sent = h_.TakeSent();
    EXPECT_NE(std::find(sent.begin(), sent.end(), SentCommand{"TestADShowVideo", "buy"}), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), SentCommand{"ADShowAlert", k.alert}), sent.end());
    EXPECT_EQ(CandyController::availableCandy, k.added);
    EXPECT_EQ(NewlyLogged("Bought 5 candy!"), k.added > 0);
  }
}

TEST_F(CafeDrinksTest, AVideoAskedWhileOneIsPendingIsAnotherRequestAndEverySuccessAddsFive) {
  Start();
  CandyController::availableCandy = 0;
  h_.Frames(2);
  h_.TakeSent();
  ASSERT_TRUE(h_.Tap("CandyJar/BuyMore").has_value());
  ASSERT_TRUE(h_.Tap("CandyJar/BuyMore").has_value());  // the first is still unanswered
  const auto sent = h_.TakeSent();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), SentCommand{"TestADShowVideo", "buy"}), 2);
  EXPECT_EQ(*h_.Field("CandyJar", "CandyController.videosAsked"), Json(2));
  h_.HostSend("callMsg", "watched");
  EXPECT_EQ(CandyController::availableCandy, 5);
  // Spent again and bought again: this success adds its own 5 too.
  CandyController::availableCandy = 0;
  h_.Frames(2);
  h_.SetVideoPolicy(VideoPolicy::Grant);
  ASSERT_TRUE(h_.Tap("CandyJar/BuyMore").has_value());
  h_.Frames(1);
  EXPECT_EQ(CandyController::availableCandy, 5);
  int bought = 0;
  for (const std::string& line : h_.LogSoFar()) bought += line.find("Bought 5 candy!") != std::string::npos;
  EXPECT_EQ(bought, 2);
}

TEST_F(CafeDrinksTest, ACareerLevelStoredWithoutCandiesHasNoJarCountOrButton) {
  struct Case {
    const char* stored;  // "canUseCandy": "0", "1" or none
    bool jar;
  };
  for (const Case& k : {Case{"0", false}, Case{"1", true}, Case{nullptr, true}}) {
    SCOPED_TRACE(k.stored ? k.stored : "no key");
    Start([&](Store& s) {
      Career(s, 1500, 300);
      if (k.stored) s.SetInt("canUseCandy", std::stoi(k.stored));
      else s.DeleteKey("canUseCandy");
    });
    EXPECT_EQ(Level::canUseCandy, k.jar);
    h_.Frames(1);
    EXPECT_EQ(h_.Get("CandyJar")->activeInHierarchy(), k.jar);
    EXPECT_EQ(h_.Get("CandyJar/Count")->activeInHierarchy(), k.jar);
    CandyController::availableCandy = 0;
    h_.Frames(2);
    EXPECT_EQ(h_.Get("CandyJar/BuyMore")->activeInHierarchy(), k.jar);
  }
}

TEST_F(CafeDrinksTest, ADrinkOrACandyDroppedOnACustomerThatHasPaidIsLost) {
  Start();
  CustomerController* c = Wanting(4, 1, 1, kJuice, true);
  ASSERT_NE(c, nullptr);
  Seat(c);
  h_.Frames(10);
  const float patience = c->currentCustomerPatience;
  Carry(kJuice, c->go().position());
  const int paid = Level::totalMoneyMade;
  ASSERT_GT(paid, 0);
  ASSERT_TRUE(c->isLeaving);
  h_.TakeLog();
  Carry(kJuice, c->go().position());
  EXPECT_FALSE(NewlyLogged(" received a side-request"));
  EXPECT_EQ(h_.Find("Juice"), nullptr) << "the drink is gone";
  CandyOnto(c->go().position());
  EXPECT_FALSE(NewlyLogged(" received a candy!"));
  EXPECT_EQ(CandyController::availableCandy, 5) << "not counted";
  EXPECT_LT(c->currentCustomerPatience, patience);
  EXPECT_EQ(Level::totalMoneyMade, paid);
}

TEST_F(CafeDrinksTest, NothingComesOutOfTheSourcesOrTheJarWhileCarryingOrOnceTheLevelIsOver) {
  Start();
  // A touch that carries a toast and moves on over a drink source and the jar presses them every frame.
  h_.Advance(1.05);
  ASSERT_TRUE(h_.PressAt(At("Source-Toast"), PointerSource::Touch));
  ASSERT_TRUE(IngredientsController::itemIsInHand);
  ASSERT_TRUE(h_.MoveTo(At("Drink-Juice"), 6));
  ASSERT_TRUE(h_.MoveTo(At("CandyJar"), 6));
  EXPECT_EQ(*h_.Field("Drink-Juice", "SideRequestsController.handedOut"), Json(0));
  EXPECT_EQ(h_.Find("DeliveryCandy"), nullptr);
  h_.Release();
  Level::gameIsFinished = true;
  h_.Advance(1.05);
  ASSERT_TRUE(h_.Drag(At("Drink-Soda"), At("Plate")));
  ASSERT_TRUE(h_.Drag(At("Drink-Coffee"), At("CoffeeMaker")));
  ASSERT_TRUE(h_.PressAt(At("CandyJar")));
  EXPECT_EQ(h_.Find("DeliveryCandy"), nullptr);
  h_.Release();
  EXPECT_EQ(*h_.Field("Drink-Soda", "SideRequestsController.handedOut"), Json(0));
  EXPECT_EQ(*h_.Field("Drink-Coffee", "SideRequestsController.handedOut"), Json(0));
}

}  // namespace
}  // namespace velmo::test
