// The cafe bot plays through the player's pointer path: at full skill it wins a short career level
// by serving real plates and drinks, and the line says what happened.
#include <gtest/gtest.h>

#include "app/CafeAutoplay.h"
#include "cafe/play/MainGameController.h"
#include "engine/Store.h"
#include "tests/support/Harness.h"

namespace velmo::test {
namespace {

TEST(CafeAutoplayTest, AQuickBotWinsAShortCareerLevelByServingPlatesAndDrinks) {
  Harness h;
  const CafeLevelResult r = PlayCafeLevel(true, 2, 300, 120, 1.0, 5);
  EXPECT_TRUE(r.ended);
  EXPECT_TRUE(r.won) << CafeLine(r);
  EXPECT_GE(r.served, 3);
  EXPECT_GE(r.drinks, 1);
  EXPECT_EQ(r.walkedOut, 0);
  EXPECT_EQ(r.money, MainGameController::totalMoneyMade);
  EXPECT_GT(r.timeLeft, 0);
  EXPECT_EQ(h.store().GetInt("userLevelAdvance"), 1) << "the win was recorded like a player's";
  EXPECT_EQ(CafeLine(r).rfind("career level 2: money ", 0), 0u);
  EXPECT_NE(CafeLine(r).find(" won"), std::string::npos);
}

}  // namespace
}  // namespace velmo::test

namespace velmo::test {
namespace {

TEST(CafeAutoplayTest, TheBotPlaysTheCareerThroughTheMapFromTheNextUnplayedLevel) {
  Harness h;
  h.store().SetInt("userLevelAdvance", 2);
  const CafeLevelResult first = PlayCareerThroughMap(1.0, 3);
  EXPECT_EQ(first.level, 3);
  EXPECT_TRUE(first.won) << CafeLine(first);
  EXPECT_TRUE(first.problem.empty()) << CafeLine(first);
  EXPECT_GE(first.stars, 1);
  EXPECT_EQ(h.ActiveScene(), "LevelSelection-cafe") << "the end panel's next button led back to the map";
  EXPECT_EQ(h.store().GetInt("userLevelAdvance"), 3);
  const CafeLevelResult second = PlayCareerThroughMap(1.0, 4);
  EXPECT_EQ(second.level, 4);
  EXPECT_NE(CafeLine(second).find("career level 4: money "), std::string::npos);
}

TEST(CafeAutoplayTest, AfterALossTheBotGoesBackThroughTheMenuAndPlaysTheSameLevelAgain) {
  Harness h;
  h.store().SetInt("userLevelAdvance", 23);
  const CafeLevelResult lost = PlayCareerThroughMap(0.0, 3);  // the slowest bot on the last level
  ASSERT_EQ(lost.level, 24);
  ASSERT_TRUE(lost.ended);
  ASSERT_FALSE(lost.won) << CafeLine(lost);
  EXPECT_TRUE(lost.problem.empty()) << CafeLine(lost);
  EXPECT_EQ(h.ActiveScene(), "Menu-cafe") << "the end panel's menu button";
  const CafeLevelResult again = PlayCareerThroughMap(1.0, 4);
  EXPECT_EQ(again.level, 24);
  EXPECT_TRUE(again.problem.empty()) << CafeLine(again);
}

}  // namespace
}  // namespace velmo::test
