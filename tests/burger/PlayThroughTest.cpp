// Faults a player met walking through burger levels on the shipped scenes, each kept from coming
// back: the opening pop-ups, the tutorial, pausing at awkward moments and the end of the time.
#include <string>

#include "burger/play/LevelGenerator.h"
#include "burger/play/LevelsParser.h"
#include "tests/burger/MenuTestSupport.h"

namespace velmo::burgertest {
namespace {

constexpr const char* kUnlocked = "Canvas/PopUps/PopUpUnlocked";
constexpr const char* kGoal = "Canvas/PopUps/PopUpGoal";

using PlayThrough = MenuTest;

TEST_F(PlayThrough, ALevelThatUnlocksAnItemAnnouncesItFirstAndItsOkOpensTheGoal) {
  OpenLevel(1, 6);  // level 6 brings the first side food
  const LevelStruct* six = LevelsParser::Level(6);
  ASSERT_TRUE(six && six->levelUnlockedItem != 0);
  EXPECT_TRUE(Open(kUnlocked));
  EXPECT_FALSE(Active(kGoal));
  EXPECT_EQ(TextAt(std::string(kUnlocked) + "/AnimationHolder/Body/HeaderHolder/TextHeader"),
            six->levelUnlockedTitleWorld1);
  ASSERT_TRUE(h().Click(std::string(kUnlocked) + "/AnimationHolder/Body/ContentHolder/ButtonOk"));
  h().Advance(0.5);
  EXPECT_FALSE(Active(kGoal)) << "the goal follows once the unlock pop-up has closed";
  h().Advance(0.5);
  EXPECT_TRUE(Open(kGoal));
  h().Advance(1);
  EXPECT_FALSE(Active(kUnlocked));
  EXPECT_EQ(FindInScenes("TextHeaderGoalLevel")->GetComponent<Text>()->text(), "LEVEL 6");

  // A level that unlocks nothing opens its goal at once.
  AnimEvents::startShowned = false;  // as leaving the level does
  OpenLevel(1, 7);
  ASSERT_EQ(LevelsParser::Level(7)->levelUnlockedItem, 0);
  EXPECT_TRUE(Open(kGoal));
  EXPECT_FALSE(Active(kUnlocked));
}

}  // namespace
}  // namespace velmo::burgertest
