// The hub's assist options in a cafe level: more patience for the customers (their tip still counts
// against their own patience), more time on the career clock, and the mark on the end panel.
#include <string>

#include "hub/Assists.h"
#include "tests/cafe/CafeSupport.h"

namespace velmo::test {
namespace {

TEST_F(CafeTest, MorePatienceLetsACustomerWaitFortyFiveSecondsAndTheBarEmptiesWithIt) {
  Start([](Store& s) { s.SetInt(Assists::kMorePatienceKey, 1); });
  CustomerController* c = MakeCustomer(0, 3, 1);  // look 0 waits 30 s without the assist
  Seat(c);
  EXPECT_FLOAT_EQ(c->Patience(), 45);
  EXPECT_TRUE(h_.Logged("can wait for 45 seconds"));
  // The patience counts from the seat.
  const double seated = Time::time();
  auto until = [&](double s) {
    while (Time::time() - seated < s) h_.Frames(1);
  };
  until(22);
  EXPECT_EQ(c->moodIndex, 0) << "impatient only at half of the 45 s";
  until(23);
  EXPECT_EQ(c->moodIndex, 1);
  until(31);
  EXPECT_FALSE(c->isLeaving) << "still waiting past its own 30 s";
  until(40);
  EXPECT_NEAR(c->patienceBarFG->localScale().x, 5.0 / 45, 0.01) << "the bar empties with the 45 s";
  until(45.2);
  EXPECT_TRUE(c->isLeaving);
}

TEST_F(CafeTest, WithMorePatienceTheTipStillCountsAgainstTheCustomersOwnPatience) {
  Start([](Store& s) { s.SetInt(Assists::kMorePatienceKey, 1); });
  CustomerController* c = MakeCustomer(0, 3, 1);  // the ham sandwich, 100
  Seat(c);
  LayRecipe(c->productIngredientsIDs);
  while (Time::time() - c->creationTime < 34.4 - 12 * 0.02 - 1e-6) h_.Frames(1);
  Serve(c);
  EXPECT_EQ(Level::totalMoneyMade, 96) << "30 - 34.4 rounds to a tip of -4, as it would without the assist";
}

TEST_F(CafeTest, MoreTimeGivesACareerLevelAQuarterMoreAndItsEndPanelTheMark) {
  Start([](Store& s) {
    Career(s, 1500, 300);
    s.SetInt(Assists::kMoreTimeKey, 1);
  });
  EXPECT_EQ(gc_->availableTime, 375);
  EXPECT_EQ(TextAt(h_, "Hud/TimeText"), "06 : 15");
  h_.Advance(301);
  EXPECT_FALSE(Level::gameIsFinished) << "300 s would have lost it";
  h_.Advance(75);
  EXPECT_TRUE(Level::gameIsFinished);
  EXPECT_TRUE(h_.Get("EndPanel/Lost")->activeInHierarchy());
  EXPECT_TRUE(h_.Get("EndPanel/AssistMark")->activeInHierarchy());
}

TEST_F(CafeTest, AWonCareerLevelWithoutAssistsHasNoMarkAndWithOneKeepsItsPrizeAndProgress) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on ? "assist on" : "assist off");
    Start([&](Store& s) {
      Career(s, 100, 300, 3);
      s.SetInt("userLevelAdvance", 2);
      s.SetInt("PlayerMoney", 0);
      s.SetInt(Assists::kNoWrongTapsKey, on ? 1 : 0);
    });
    h_.Advance(1.5);
    Level::totalMoneyMade = 100;
    h_.Frames(1);
    EXPECT_TRUE(h_.Get("EndPanel/Won")->activeInHierarchy());
    EXPECT_EQ(h_.Get("EndPanel/AssistMark")->activeSelf(), on);
    EXPECT_EQ(h_.store().GetInt("userLevelAdvance"), 3);
    EXPECT_EQ(h_.store().GetInt("PlayerMoney"), 50);
  }
}

}  // namespace
}  // namespace velmo::test
