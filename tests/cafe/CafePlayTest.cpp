// Cafe play as a player meets it: customers served with the plate built by drags, the grill's cooking
// and burning, the trash bin, the seat pacing, the clock and the career judging, pause, the floating
// money text, the heartbeat and the scrolling texture, and tap to carry with its settings switch.
#include <cmath>
#include <string>

#include "cafe/play/BackButton.h"
#include "cafe/play/CafeInput.h"
#include "cafe/play/GrillController.h"
#include "cafe/play/HeartBeatAnimationEffect.h"
#include "cafe/play/PauseManager.h"
#include "cafe/play/ProductMover.h"
#include "cafe/play/TextMeshController.h"
#include "cafe/play/TextureScroller.h"
#include "cafe/play/TrashBinController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/world/Collider.h"
#include "engine/world/TextMesh.h"
#include "hub/panels/SettingPanel.h"
#include "hub/panels/UIManager.h"
#include "tests/cafe/CafeSupport.h"

namespace velmo::test {
namespace {

// The stay of 12.4 seconds leaves 30 - 12.4 = 17.6 seconds of patience, which rounds to a tip of
// 18. Price and tip make 100 + 18 = 118, and owning the two shop items brings the payment to 128.
TEST_F(CafeTest, ACorrectPlateServedAfter12Point4SecondsPays128WithShopItemsOneAndThree) {
  Start([](Store& s) {
    s.SetInt("shopItem-1", 1);
    s.SetInt("shopItem-3", 1);
  });
  // Look 0 waits 30 s; product 4 (index 3), the ham sandwich, costs 100: toast, ham, cheese, toast.
  CustomerController* c = MakeCustomer(0, 3, 1);
  // Stops here if the scene data holds another recipe, since the payment worked out for this
  // product would then mean nothing.
  ASSERT_EQ(c->productIngredientsIDs, (std::vector<int>{1, 5, 2, 1}));
  Seat(c);
  LayRecipe(c->productIngredientsIDs);
  // The plate keeps the ids in the order they were laid, bottom first, and that order is compared
  // with the recipe.
  EXPECT_EQ(Level::deliveryQueueItemsContent, (std::vector<int>{1, 5, 2, 1}));
  // The plate's release frame comes 12 frames after the press.
  while (Time::time() - c->creationTime < 12.4 - 12 * 0.02 - 1e-6) h_.Frames(1);
  Serve(c);
  EXPECT_EQ(Level::totalMoneyMade, 128);
  EXPECT_TRUE(h_.Logged("FinalMoney: 128"));
  EXPECT_EQ(c->moodIndex, 2);
  EXPECT_TRUE(c->isLeaving);
  EXPECT_EQ(Level::deliveryQueueItems, 0) << "the plate is emptied";
  // The text is looked for under the name with the clone suffix first and then under the plain
  // name, so either form of naming an instance will do.
  GameObject* text = h_.Find("MoneyText(Clone)");
  if (!text) text = h_.Find("MoneyText");
  ASSERT_NE(text, nullptr);
  h_.Frames(1);
  EXPECT_EQ(h_.Field(text->Path(), "TextMeshController.myText"), Json("128"));

  // It walks out and frees its seat only once past x = 10.
  h_.Advance(2);
  // Paying does not free the seat: two seconds later the customer is still on its way out. After
  // eight seconds in all it has gone far enough and the seat is open again.
  EXPECT_FALSE(gc_->availableSeatForCustomers[1]);
  h_.Advance(6);
  EXPECT_TRUE(gc_->availableSeatForCustomers[1]);
}

TEST_F(CafeTest, ADrinkOnlyCustomerPaysItsDrawnProductsPriceOnceTheDrinkArrives) {
  Start();
  CustomerController* c = nullptr;
  // Whether a customer wants only a drink is drawn at random during set-up, so seeds are tried in
  // order until one gives such a customer. The search stops after seed 199 and the ASSERT below
  // reports a failure.
  for (uint32_t seed = 1; seed < 200 && !c; ++seed) {
    h_.Seed(seed);
    CustomerController* k = MakeCustomer(1, 2, 0, {"Cafe/Products/Salad"});
    // A customer of the wrong kind is destroyed without walking out, so its seat has to be freed
    // by hand. The frame lets the removal take effect before the next one is made in the same
    // seat.
    if (k->isOnlyAskingForDrink) c = k;
    else Runtime::Destroy(k->gameObject()), gc_->availableSeatForCustomers[0] = true, h_.Frames(1);
  }
  ASSERT_NE(c, nullptr) << "no seed gave a drink-only customer";
  // The main order counts as done from the start, so the drink alone completes the visit.
  EXPECT_TRUE(c->mainOrderIsFulfilled);
  EXPECT_TRUE(h_.Logged(" only wants a drink! (no main order)"));
  ASSERT_NE(c->productImage.get(), nullptr);
  EXPECT_FALSE(c->productImage->activeSelf()) << "the product picture is hidden";
  h_.Frames(10);
  // The drink is passed by its number counted from 1, while the customer holds the one it wants
  // counted from 0; hence the + 1.
  c->receiveSideRequest(c->customerSideReq + 1);
  h_.Frames(1);
  // The tip is the patience left in whole seconds. nearbyint rounds a half to the even neighbour
  // by default, so 26.5 gives 26 and 27.5 gives 28; another rounding here could differ from the
  // game by one coin.
  const int tip = static_cast<int>(std::nearbyint(c->customerPatience - (Time::time() - c->creationTime)));
  EXPECT_EQ(Level::totalMoneyMade, 50 + tip) << "the salad's price, drawn at set-up, and the tip";
  EXPECT_TRUE(c->isLeaving);
}

TEST_F(CafeTest, APlateInTheWrongOrderSendsTheCustomerAwayUnpaidAndIsEmptied) {
  Start();
  CustomerController* c = MakeCustomer(2, 1, 2);  // egg toast: toast, egg
  Seat(c);
  // Cheese and toast are laid against a recipe of toast and egg: the number of items agrees, but
  // neither place does.
  LayRecipe({2, 1});
  Serve(c);
  EXPECT_TRUE(h_.Logged("Order is not correct."));
  EXPECT_EQ(c->moodIndex, 3);
  EXPECT_TRUE(c->isLeaving);
  // A wrong plate earns nothing and costs nothing, yet its items are gone.
  EXPECT_EQ(Level::totalMoneyMade, 0);
  EXPECT_EQ(Level::deliveryQueueItems, 0);
  EXPECT_TRUE(Level::deliveryQueueItemsContent.empty());
}

TEST_F(CafeTest, ThePlateHoldsSixAndTheReadySourcesAndTheGrillRefuseThen) {
  Start();
  // The egg goes on the grill first so that it cooks while the plate is being filled.
  EggOnGrill();
  // Toast and lettuce in turn, both from sources that hand out ready items, so the grill stays
  // free for the egg.
  for (int i = 0; i < 6; ++i) Lay(i % 2 == 0 ? 1 : 3);
  EXPECT_EQ(Level::deliveryQueueItems, 6);
  h_.Frames(1);
  EXPECT_TRUE(Level::deliveryQueueIsFull);
  // The source counts what it hands out. The count is copied before the press, so an unchanged
  // value proves that no item was made at all, not just that none reached the plate.
  const Json before = *h_.Field("Source-Cheese", "IngredientsController.handedOut");
  // Drops the ad commands of the six items laid before, so the one found below comes from the
  // refused press.
  h_.TakeSent();
  Lay(2);
  EXPECT_EQ(*h_.Field("Source-Cheese", "IngredientsController.handedOut"), before) << "no seventh item";
  bool adAsked = false;
  for (const auto& s : h_.TakeSent()) adAsked = adAsked || (s.name == "ADShowNative" && s.param == "108");
  EXPECT_TRUE(adAsked) << "the press still reports the tap to the ad facade";
  EXPECT_EQ(Level::deliveryQueueItems, 6);
  // The cooked egg cannot be picked up onto a full plate.
  GameObject* egg = OnGrill();
  ASSERT_NE(egg, nullptr);
  auto* m = egg->GetComponent<ProductMover>();
  // The egg has to be cooked by now. An uncooked one could stay on the grill for that reason and
  // would say nothing about the full plate.
  ASSERT_TRUE(m->isProcessed);
  ASSERT_TRUE(h_.Drag(egg->position(), At("Plate")));
  EXPECT_EQ(Level::deliveryQueueItems, 6);
  // Still the same object on the grill, neither moved nor replaced.
  EXPECT_EQ(OnGrill(), egg);
}

TEST_F(CafeTest, ACookedItemBurnsFiveSecondsAfterCookingPlusTheTimeOtherItemsWereCarried) {
  Start();
  EggOnGrill();
  GameObject* egg = OnGrill();
  ASSERT_NE(egg, nullptr);
  auto* m = egg->GetComponent<ProductMover>();
  auto* grill = h_.ComponentAt<GrillController>("Grill");
  while (!m->isProcessed) h_.Frames(1);
  // Taken in the first frame in which the egg counts as cooked; the five seconds until burning run
  // from here.
  const double cooked = Time::time();
  EXPECT_EQ(egg->tag, "ingredient");
  EXPECT_EQ(egg->name, "Egg");
  EXPECT_TRUE(grill->isWarm);
  // One second of carrying a toast around (not dropped on the plate) holds the burn clock.
  h_.Advance(1);
  ASSERT_TRUE(h_.PressAt(At("Source-Toast")));
  // The toast is let go two units above its source, away from the plate. Fifty moves make the
  // carrying last long enough to tell a held clock from a running one.
  ASSERT_TRUE(h_.MoveTo(At("Source-Toast") + Vec3{0, 2, 0}, 50));
  h_.Release();
  // The second waited before the press is taken off, which leaves the time from press to release.
  // If that is 1.04 seconds, the egg must burn 6.04 seconds after it was cooked.
  const double carried = Time::time() - cooked - 1;
  while (!m->isOverburned && Time::time() - cooked < 10) h_.Frames(1);
  // The tolerance is two and a half frames of 0.02 seconds. The loop above gives up after 10
  // seconds, so an egg that does not burn fails here instead of hanging the test.
  EXPECT_NEAR(Time::time() - cooked, 5 + carried, 0.05);
  EXPECT_EQ(egg->tag, "overburnedIngredient");
  EXPECT_TRUE(grill->isOverburned);
  EXPECT_FALSE(grill->isWarm);
}

TEST_F(CafeTest, AnItemCarriedInTheFrameTheBurnClockCompletesNeverBurns) {
  Start();
  EggOnGrill();
  GameObject* egg = OnGrill();
  auto* m = egg->GetComponent<ProductMover>();
  while (!m->isProcessed) h_.Frames(1);
  // The burn clock completes 250 frames after cooking; a press in the frame after decides.
  h_.Frames(249);
  ASSERT_FALSE(m->isOverburned);
  ASSERT_TRUE(h_.PressAt(At("Source-Cheese")));
  ASSERT_TRUE(h_.MoveTo(At("Source-Cheese") + Vec3{0, 2, 0}, 30));
  h_.Release();
  // Twice the burning time passes with nothing in hand, so the clock is shown not to start again
  // after the release.
  h_.Advance(10);
  EXPECT_FALSE(m->isOverburned) << "the clock completed while an item was in hand";
  EXPECT_EQ(egg->tag, "ingredient");
}

TEST_F(CafeTest, TheBinCosts15ForABurnedItemAnd15ForAWholePlate) {
  Start();
  EggOnGrill();
  GameObject* egg = OnGrill();
  auto* m = egg->GetComponent<ProductMover>();
  while (!m->isOverburned) h_.Frames(1);
  ASSERT_TRUE(h_.Drag(egg->position(), At("TrashBin")));
  // The balance starts at 0 and may go below it; the penalty is not held back until there is
  // money.
  EXPECT_EQ(Level::totalMoneyMade, -15);
  EXPECT_EQ(OnGrill(), nullptr);
  EXPECT_TRUE(h_.ComponentAt<GrillController>("Grill")->isEmpty);
  h_.Frames(2);
  EXPECT_EQ(TextAt(h_, "Hud/MoneyText"), "-15") << "a negative balance shows its minus sign";

  // Six items fill the plate, with toast used twice. A charge of 15 for each would take 90 and
  // leave -105, so the -30 below shows that the plate is charged as one.
  for (int id : {1, 2, 3, 4, 5, 1}) Lay(id);
  ASSERT_EQ(Level::deliveryQueueItems, 6);
  ASSERT_TRUE(h_.Drag(At("Plate"), At("TrashBin")));
  EXPECT_EQ(Level::totalMoneyMade, -30) << "15 for the whole plate of six";
  EXPECT_EQ(Level::deliveryQueueItems, 0);
  EXPECT_TRUE(h_.Logged("Back to where we belong"));
}

TEST_F(CafeTest, CustomersComeAtTwoSecondsThenEveryElevenAndTheNextWhenASeatFrees) {
  // The second argument leaves the game's own stream of customers on. The other tests seat their
  // customers by hand.
  Start({}, true);
  // Customers here wait as long as it takes.
  auto frame = [&] {
    // Patience is filled up again before each frame so that nobody leaves unasked and frees a
    // seat. Customers already on their way out are left alone.
    for (GameObject* g : SceneManager::Get().FindGameObjectsWithTag("customer"))
      if (auto* c = g->GetComponent<CustomerController>(); c && !c->isLeaving)
        c->currentCustomerPatience = c->customerPatience;
    h_.Frames(1);
  };
  auto seated = [&] {
    int n = 0;
    // An entry is true while the seat is free, so the taken ones are the false ones.
    for (bool free : gc_->availableSeatForCustomers) n += free ? 0 : 1;
    return n;
  };
  while (seated() == 0) frame();
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 2, 0.05);  // the wait starts with the scene's first frame
  const double first = Time::timeSinceLevelLoad();
  while (seated() == 1) frame();
  EXPECT_NEAR(Time::timeSinceLevelLoad() - first, 11, 0.03);
  while (seated() < 4) frame();
  // 600 frames are 12 seconds, longer than the 11 between two customers, so a fifth one is due by
  // the end and is held back just by the lack of a seat.
  for (int i = 0; i < 600; ++i) frame();
  EXPECT_EQ(seated(), 4) << "no fifth customer while every seat is taken";
  // The flag stays raised while the next customer waits, which lets it come as soon as a seat is
  // free and without another 11 seconds.
  EXPECT_TRUE(gc_->canCreateNewCustomer);
  // Send one away: the next comes in the first frame its seat is free.
  auto customers = SceneManager::Get().FindGameObjectsWithTag("customer");
  ASSERT_EQ(customers.size(), 4u);
  auto* leaving = customers[0]->GetComponent<CustomerController>();
  // The seat number is copied because the customer walks out and must not be read once it has
  // gone.
  const int seat = leaving->mySeat;
  leaving->OrderIsIncorrect();
  while (!gc_->availableSeatForCustomers[seat]) frame();
  frame();
  EXPECT_EQ(seated(), 4) << "taken again in the same frame";
  // The newcomer has used up the flag, so the wait for the following customer begins again.
  EXPECT_FALSE(gc_->canCreateNewCustomer);
}

TEST_F(CafeTest, ACareerClockStartsAt0500AndALostLevelFreezesAt0001) {
  // The goal is 1500 and the time 300 seconds, which the clock shows as 05 : 00.
  Start([](Store& s) { Career(s, 1500, 300); });
  EXPECT_EQ(TextAt(h_, "Hud/TimeText"), "05 : 00");
  EXPECT_EQ(TextAt(h_, "Hud/MissionText"), "1500");
  // One second beyond the level's time, so that the level has been judged and its end panel shown.
  h_.Advance(301);
  EXPECT_TRUE(Level::gameIsFinished);
  EXPECT_TRUE(h_.Logged("Time is up! You have failed :("));
  EXPECT_EQ(TextAt(h_, "Hud/TimeText"), "00 : 01");
  EXPECT_TRUE(h_.Get("EndPanel/Lost")->activeInHierarchy());
  EXPECT_FALSE(h_.Get("EndPanel/End-Next")->activeSelf());
}

TEST_F(CafeTest, AnUnknownStoredModePlaysAsFreePlayWithAShortLogLine) {
  // The huge mode checks two things at once: the value is kept whole, as the next check shows,
  // while the log line about it stays under 8192 characters.
  Start([](Store& s) { s.SetString("gameMode", std::string(300000, 'm')); });
  EXPECT_EQ(MainGameController::gameMode, std::string(300000, 'm'));
  bool warned = false;
  for (const std::string& line : h_.TakeLog()) {
    EXPECT_LT(line.size(), 8192u) << line.substr(0, 80);
    warned = warned || line.find("playing it as free play") != std::string::npos;
  }
  EXPECT_TRUE(warned);
  EXPECT_FALSE(h_.Get("EndPanel/Lost")->activeInHierarchy());
}

TEST_F(CafeTest, WinningRaisesTheProgressOnceAndOverwritesTheLevelTime) {
  struct Case {
    int advance;
    int expected;
  };
  // Level 3 is won both times. From progress 2 the win raises it to 3; with 3 stored already it
  // stays, so winning an old level again opens nothing new.
  for (const Case& k : {Case{2, 3}, Case{3, 3}}) {
    Harness* h = &h_;
    (void)h;
    Start([&](Store& s) {
      Career(s, 100, 300, 3);
      s.SetInt("userLevelAdvance", k.advance);
    });
    // Some time has to pass first, so that the stored level time differs clearly from 0.
    h_.Advance(1.5);
    // The money is set straight to the goal; the level is judged in the frame that follows.
    Level::totalMoneyMade = 100;
    h_.Frames(1);
    EXPECT_TRUE(Level::gameIsFinished);
    EXPECT_EQ(h_.store().GetInt("userLevelAdvance"), k.expected);
    // The time the win took is stored in both rounds, and the second replaces the first without
    // asking which was better.
    EXPECT_NEAR(h_.store().GetFloat("Level-3"), Time::timeSinceLevelLoad(), 0.05);
    EXPECT_EQ(h_.store().GetInt("PlayerMoney") % 50, 0);
    EXPECT_TRUE(h_.Get("EndPanel/End-Next")->activeSelf());
    EXPECT_TRUE(h_.Get("EndPanel/Won")->activeInHierarchy());
    // The goal is still met in these frames, so judging the level again would raise the progress
    // or pay the prize a second time.
    h_.Frames(5);
    EXPECT_EQ(h_.store().GetInt("userLevelAdvance"), k.expected) << "judged once";
  }
  // The store carries over from the first round to the second: two wins at 50 coins each make 100.
  EXPECT_EQ(h_.store().GetInt("PlayerMoney"), 100) << "the prize, once per win";
}

TEST_F(CafeTest, MoneyReachingTheGoalInTheFrameTheSecondsRunOutWins) {
  Start([](Store& s) { Career(s, 100, 5); });
  // The frame in which the truncated seconds left reach 0.
  while (5 - Time::timeSinceLevelLoad() - 0.02 >= 1) h_.Frames(1);
  // The seconds left are cut to a whole number, so they read 0 once less than one second remains.
  // At 4 seconds played, the next frame leaves 0.98, which counts as 0. The loop stops just before
  // that frame, and the goal is met in it.
  Level::totalMoneyMade = 100;
  h_.Frames(1);
  EXPECT_EQ(Level::gameTime, 0);
  // With the time used up and the goal reached in the same frame, the win has to be judged before
  // the loss.
  EXPECT_TRUE(h_.Logged("Wow, You beat the level! :)"));
  EXPECT_FALSE(h_.Logged("Time is up!"));
}

TEST_F(CafeTest, FreePlayAnnouncesTheGoalOncePerCrossing) {
  Start();
  // Well above the goal for 20 frames, which must give one line and not twenty. Falling to 10 arms
  // the announcement again, and exactly 10000 is enough to set it off, so two lines are expected.
  Level::totalMoneyMade = 20000;
  h_.Frames(20);
  Level::totalMoneyMade = 10;
  h_.Frames(5);
  Level::totalMoneyMade = 10000;
  h_.Frames(20);
  int lines = 0;
  for (const auto& l : h_.LogSoFar()) lines += l.find("You beat the goal in freeplay mode") != std::string::npos;
  EXPECT_EQ(lines, 2);
  EXPECT_FALSE(Level::gameIsFinished) << "free play runs on";
}

TEST_F(CafeTest, AFloatingTextGrowsFor23FramesThenFloatsTwoSecondsAndGrowsOnWhilePaused) {
  Start();
  const GameObject* proto = Resources::LoadTemplate("Cafe/MoneyText");
  GameObject* t = Runtime::Instantiate(*proto, Vec3{0, 0, -0.8f});
  auto* c = t->GetComponent<TextMeshController>();
  c->myText = "- 15";
  // 23 frames of growth and 7 of floating. Those 7 use 0.14 of the 2 seconds; with the next 1.8 it
  // is 1.94 and the text still lives, and 0.1 more brings 2.04 and it is gone.
  h_.Frames(30);
  EXPECT_EQ(c->grownFrames, 23);
  EXPECT_EQ(t->GetComponent<TextMesh>()->text(), "- 15");
  // The handle turns false when the object is destroyed, whereas the plain pointer could not be
  // tested.
  Handle<GameObject> alive(t);
  h_.Advance(1.8);  // 7 frames of its 2 s had passed
  EXPECT_TRUE(alive);
  h_.Advance(0.1);
  EXPECT_FALSE(alive);

  // Paused: a new one grows all the same, but its two seconds stand.
  auto* pause = h_.ComponentAt<PauseManager>("PauseManager");
  pause->PauseGame();
  GameObject* t2 = Runtime::Instantiate(*proto, Vec3{0, 0, -0.8f});
  Handle<GameObject> alive2(t2);
  // Growth is counted in frames and so goes on while paused. The two seconds are game time, which
  // stands still, so 200 frames do not use them up.
  h_.Frames(200);
  EXPECT_EQ(t2->GetComponent<TextMeshController>()->grownFrames, 23);
  EXPECT_TRUE(alive2);
  pause->UnPauseGame();
  // All of the two seconds were still to come when the pause ended, so the text needs this full
  // wait to vanish.
  h_.Advance(2.1);
  EXPECT_FALSE(alive2);
}

TEST_F(CafeTest, PauseStandsPatienceCookingAndTheClockAndTheKeysToggleIt) {
  Start();
  CustomerController* c = MakeCustomer(3, 1, 0);
  Seat(c);
  EggOnGrill();
  h_.Frames(10);
  auto* egg = OnGrill()->GetComponent<ProductMover>();
  // The key is held for one frame, so that the game's update sees it go down, and then let go.
  h_.KeyDown("P");
  h_.Frames(1);
  h_.KeyUp("P");
  EXPECT_TRUE(PauseManager::isPaused);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(h_.Get("PausePanel")->activeSelf());
  const float patience = c->currentCustomerPatience;
  const std::string clock = TextAt(h_, "Hud/TimeText");
  h_.Advance(5);
  // Compared exactly: during the pause patience may not shrink by even a fraction.
  EXPECT_EQ(c->currentCustomerPatience, patience);
  EXPECT_FALSE(egg->isProcessed) << "cooking stands";
  EXPECT_EQ(TextAt(h_, "Hud/TimeText"), clock);
  // The resume button has to answer taps although the game time stands at 0.
  ASSERT_TRUE(h_.Tap("PausePanel/Btn-Resume").has_value());
  EXPECT_FALSE(PauseManager::isPaused);
  EXPECT_EQ(Time::timeScale(), 1);
  h_.Advance(1);
  EXPECT_LT(c->currentCustomerPatience, patience);
}

TEST_F(CafeTest, EndPanelButtonsLeaveWithTheGameTimeRunningEvenAfterAPauseOfAFinishedLevel) {
  // No money is made, so the goal of 100 is missed and the level is over after three seconds.
  Start([](Store& s) { Career(s, 100, 3); });
  h_.Advance(3.5);
  ASSERT_TRUE(Level::gameIsFinished);
  h_.Tap("PauseBtn");
  EXPECT_FALSE(PauseManager::isPaused) << "a finished level's pause button does nothing";
  h_.KeyDown("P");
  h_.Frames(1);
  ASSERT_TRUE(PauseManager::isPaused) << "the key still pauses";
  // The name of the button is handed straight to the pause manager, so this checks what End-Menu
  // does rather than whether a tap can reach it.
  h_.Call("PauseManager", "PauseManager.TapNamed", "End-Menu");
  // The time runs again as soon as the button is used, before the scene has changed.
  EXPECT_EQ(Time::timeScale(), 1);
  h_.Advance(5);
  EXPECT_EQ(h_.ActiveScene(), "Menu-cafe");
}

TEST_F(CafeTest, ATapOnTheLoadingScreenDoesNotReachThePauseButtonsBehindIt) {
  Start();
  h_.KeyDown("P");
  h_.Frames(1);
  h_.KeyUp("P");
  ASSERT_TRUE(PauseManager::isPaused);
  ASSERT_TRUE(h_.Tap("PausePanel/Btn-Menu").has_value());
  // The loading screen needs these frames to appear over the panel. Until then a tap could still
  // reach the buttons.
  h_.Frames(2);
  h_.Tap("PausePanel/Btn-Restart");  // lands on the loading screen now over the panel
  h_.Advance(5);
  // A restart that got through would have ended in Game-cafe instead.
  EXPECT_EQ(h_.ActiveScene(), "Menu-cafe");
}

// --- the mends around paying and the plate

TEST_F(CafeTest, APlateDroppedOnACustomerThatHasPaidKeepsItsItemsAndCostsNothing) {
  Start();
  CustomerController* c = MakeCustomer(4, 1, 1);  // egg toast: toast, egg
  Seat(c);
  LayRecipe({1, 6});
  Serve(c);
  const int paid = Level::totalMoneyMade;
  ASSERT_GT(paid, 0);
  // Long enough for the first plate to be dealt with, short enough for the customer to be still
  // within reach as it walks out.
  h_.Advance(0.3);
  Lay(1);
  Lay(1);
  ASSERT_EQ(Level::deliveryQueueItems, 2);
  ASSERT_TRUE(c->isLeaving);
  Serve(c);
  EXPECT_EQ(Level::totalMoneyMade, paid) << "paid once";
  EXPECT_EQ(Level::deliveryQueueItems, 2) << "the plate keeps its items";
}

TEST_F(CafeTest, APlateEmptiedByACustomerNearTheBinIsNotChargedAndOneReleaseServesOnce) {
  Start();
  // A customer seated at the right end, within the bin's reach of 2.
  CustomerController* c = MakeCustomer(5, 2, 3);  // salad: lettuce, tomato
  Seat(c);
  // Customer and bin are put at the same x, so one release point is within reach of both and the
  // plate could be served and thrown away at once.
  c->go().setPosition({6.4f, c->go().position().y, 0.2f});
  GameObject* bin = h_.Get("TrashBin");
  bin->setPosition({6.4f, 0.2f, 0});
  LayRecipe({3, 4});
  // A touch that keeps moving over the plate starts a drag step every frame.
  ASSERT_TRUE(h_.PressAt(At("Plate"), PointerSource::Touch));
  // Twelve moves mean twelve chances to start a drag step. The count of deliveries below must
  // still be 1 for the single release.
  ASSERT_TRUE(h_.MoveTo(c->go().position(), 12));
  h_.Release();
  h_.Frames(1);
  EXPECT_EQ(h_.Field("Plate", "PlateController.deliveries"), Json(1));
  const int tipAndPrice = Level::totalMoneyMade;
  // The salad costs 50, so anything above that is the tip.
  EXPECT_GT(tipAndPrice, 50) << "paid, and no penalty taken off";
  EXPECT_FALSE(h_.Logged("FinalMoney: -"));
}

TEST_F(CafeTest, TapToCarryPicksUpOnOneClickAndPutsDownOnTheNext) {
  // The setting is stored before the scene starts, in the same place where the settings panel
  // keeps it.
  Start([](Store& s) { s.SetInt(CafeInput::kTapToCarryKey, 1); });
  ASSERT_TRUE(CafeInput::tapToCarry());
  // Click the source (down and up), move without a button, click over the plate.
  h_.PressAt(At("Source-Toast"));
  h_.Release();
  EXPECT_TRUE(IngredientsController::itemIsInHand) << "still carried after the button is up";
  GameObject* toast = h_.Find("Toast");
  ASSERT_NE(toast, nullptr);
  const auto screen = h_.WorldToScreen(At("Plate"));
  ASSERT_TRUE(screen.has_value());
  // The pointer moves with no button held and a frame after each move, so the item can follow only
  // because it is still being carried.
  for (int i = 0; i < 5; ++i) h_.PointerMove(*screen), h_.Frames(1);
  EXPECT_NEAR(toast->position().x, At("Plate").x, 1e-3) << "it follows the pointer";
  EXPECT_EQ(Level::deliveryQueueItems, 0);
  // The second click puts the item down where the pointer is, and only now does the plate count
  // it.
  h_.PressAt(At("Plate"));
  h_.Release();
  EXPECT_EQ(Level::deliveryQueueItems, 1);
  EXPECT_FALSE(IngredientsController::itemIsInHand);
  // A click on nothing is only a click: the next click on a source hands out at once.
  h_.Advance(1.1);
  h_.PressAt({0, 3, 0});
  h_.Release();
  h_.PressAt(At("Source-Cheese"));
  h_.Release();
  EXPECT_TRUE(IngredientsController::itemIsInHand);
}

}  // namespace
}  // namespace velmo::test

namespace velmo::test {
namespace {

TEST(CafeSettingsTest, TheHubSettingsSwitchTurnsTapToCarryOnAndOffAndSaysSo) {
  Harness h;
  ASSERT_TRUE(h.Load("All_MainScene"));
  h.Frames(2);
  auto* panel = UIManager::Instance().ShowPanel<SettingPanel>();
  ASSERT_NE(panel, nullptr);
  h.Frames(30);
  ASSERT_NE(panel->tapToCarryBtn.get(), nullptr);
  // The path is kept as text, so both clicks find the button by name.
  const std::string button = panel->tapToCarryBtn->go().Path();
  EXPECT_FALSE(CafeInput::tapToCarry()) << "off by default";
  EXPECT_EQ(panel->tapToCarryLabel->text(), "Tap to carry: off");
  ASSERT_TRUE(h.Click(button));
  EXPECT_TRUE(CafeInput::tapToCarry());
  // The switch writes through to the store, so the choice is there for the play scene to read and
  // not just on the panel.
  EXPECT_EQ(h.store().GetInt("tapToCarry"), 1);
  EXPECT_EQ(panel->tapToCarryLabel->text(), "Tap to carry: on");
  ASSERT_TRUE(h.Click(button));
  EXPECT_FALSE(CafeInput::tapToCarry());
}

}  // namespace
}  // namespace velmo::test

namespace velmo::test {
namespace {

TEST_F(CafeTest, TheHeartbeatPulsesAndTheTextureScrollsInGameTimeAndBothStandWhilePaused) {
  Start();
  Scene* scene = SceneManager::Get().activeScene();
  GameObject* button = scene->AddRoot(std::make_unique<GameObject>("NextLevel"));
  auto* beat = button->AddComponent<HeartBeatAnimationEffect>();
  GameObject* belt = scene->AddRoot(std::make_unique<GameObject>("Belt"));
  auto* renderer = belt->AddComponent<MeshRenderer>();
  auto* scroller = belt->AddComponent<TextureScroller>();
  // The offset grows by this much per second of game time.
  scroller->damper = 0.25f;
  h_.Frames(1);
  // The end size is worked out in the first frame from the button's own scale of 1, as a tenth
  // more.
  EXPECT_FLOAT_EQ(beat->endScaleX, 1.1f);
  // Grows over about 0.18 s after a 0.1 s rest.
  float biggest = 1;
  // 25 frames are half a second, longer than the 0.1 of rest and the 0.18 of growth together. The
  // largest size is kept because the button shrinks again before the loop ends.
  for (int i = 0; i < 25; ++i) h_.Frames(1), biggest = std::max(biggest, button->localScale().x);
  EXPECT_NEAR(biggest, 1.1f, 1e-3);
  // One frame before the loop and 25 in it make 26, and 26 * 0.02 * 0.25 = 0.13.
  EXPECT_NEAR(renderer->textureOffset().y, 0.25f * 26 * 0.02f, 1e-3);

  h_.Call("PauseManager", "PauseManager.PauseGame");
  const float scale = button->localScale().x, offset = renderer->textureOffset().y;
  h_.Frames(50);
  // Compared exactly, since with the game time standing neither effect may move at all.
  EXPECT_EQ(button->localScale().x, scale);
  EXPECT_EQ(renderer->textureOffset().y, offset);
  h_.Call("PauseManager", "PauseManager.UnPauseGame");
  h_.Advance(2);
  EXPECT_GT(renderer->textureOffset().y, offset);
  EXPECT_GE(beat->startScaleX, 1.0f);
}

}  // namespace
}  // namespace velmo::test

namespace velmo::test {
namespace {

TEST_F(CafeTest, ABackButtonGrowsAndLeavesAfterAPressOrAtOnceOnTheBackKey) {
  struct Case {
    std::string backTo;
    bool key;
    std::string expected;
  };
  // The third case names no scene to go back to: the press is logged and the play scene stays.
  for (const Case& k :
       {Case{"Menu-cafe", false, "Menu-cafe"}, Case{"Menu-cafe", true, "Menu-cafe"}, Case{"", false, "Game-cafe"}}) {
    SCOPED_TRACE(k.backTo + (k.key ? " key" : " press"));
    Start();
    // The button is built here rather than taken from the scene, with a collider so that a press
    // can hit it. Its target is set before its first frame.
    GameObject* b = SceneManager::Get().activeScene()->AddRoot(std::make_unique<GameObject>("BackButton"));
    b->setLocalPosition({0, 3, -4});
    b->AddComponent<BoxCollider>();
    b->AddComponent<BackButton>()->backTo = k.backTo;
    h_.Frames(1);
    if (k.key) {
      h_.KeyDown("Escape");
      // The key needs no growing and no wait; one frame is enough to start leaving.
      h_.Frames(1);
    } else {
      h_.PressAt({0, 3, 0});
      // While pressed the button is a quarter larger, and the change of scene follows only after
      // the wait below.
      EXPECT_NEAR(b->localScale().x, 1.25f, 1e-5);
      EXPECT_NEAR(b->localScale().z, 1.25f, 1e-5);
      h_.Release();
      h_.Advance(0.2);
    }
    h_.Frames(1);
    EXPECT_EQ(h_.ActiveScene(), k.expected);
  }
  EXPECT_TRUE(h_.Logged("backTo is not set"));
}

}  // namespace
}  // namespace velmo::test
