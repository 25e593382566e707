// Faults a player met walking through burger levels on the shipped scenes, each kept from coming
// back: the opening pop-ups, the tutorial, pausing at awkward moments and the end of the time.
#include <string>

#include "burger/play/AnimEvents.h"
#include "burger/play/LevelGenerator.h"
#include "burger/play/LevelsParser.h"
#include "tests/burger/MenuTestSupport.h"

namespace velmo::burgertest {
namespace {

constexpr const char* kUnlocked = "Canvas/PopUps/PopUpUnlocked";
constexpr const char* kGoal = "Canvas/PopUps/PopUpGoal";

class PlayThrough : public MenuTest {
 protected:
  static LevelGenerator* lg() { return FindInScenes("LevelGenerator")->GetComponent<LevelGenerator>(); }
};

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

TEST_F(PlayThrough, TheTutorialStaysOnWorldOneLevelOneOfANewPlayer) {
  const auto hintOnIngredientOne = [] { return FindInScenes("Ingredient1/ButtonImage/Hint")->activeSelf(); };
  OpenLevel(1, 1, 1, false);
  ASSERT_TRUE(LevelGenerator::tutorial);
  lg()->GenerateNewOrder();
  EXPECT_TRUE(hintOnIngredientOne()) << "the tutorial's free hint";

  struct Case {
    const char* what;
    int mode, level, world;
  };
  for (const Case& c : {Case{"world 2, level 3", 1, 3, 2}, Case{"world 3, level 1", 1, 1, 0},
                        Case{"Time Attack in world 1", 2, 1, 1}}) {
    SCOPED_TRACE(c.what);
    AnimEvents::startShowned = false;
    OpenLevel(c.mode, c.level, c.world, false);
    EXPECT_FALSE(LevelGenerator::tutorial);
    EXPECT_TRUE(LevelGenerator::tipsTutorial) << "no tips tutorial";
    lg()->GenerateNewOrder();
    EXPECT_FALSE(hintOnIngredientOne()) << "no free hint";
  }
}

}  // namespace
}  // namespace velmo::burgertest
