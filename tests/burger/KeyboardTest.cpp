// Keyboard play on the shipped "GamePlay" scene: a key is a tap on its table button, so it serves,
// misses, shows the pressed look and is refused exactly where a tap would be.
#include <memory>
#include <string>
#include <vector>

#include "burger/BurgerClasses.h"
#include "burger/play/LevelTimer.h"
#include "burger/play/PlayKeys.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/burger/PlaySceneSupport.h"
#include "tests/support/Harness.h"

namespace velmo::burgertest {
namespace {

class Keyboard : public PlaySceneTest {
 protected:
  // The play scene for `mode` and career `level` (world 1), started past the level-start step.
  void Start(int mode, int level) {
    Open(mode, level);
    if (HasFatalFailure()) return;
    Begin();
    ASSERT_TRUE(LevelGenerator::gameActive);
    // The opening pop-up covers the table; these tests play below it.
    FindInScenes("Canvas/PopUps/PopUpGoal")->SetActive(false);
    FindInScenes("Canvas/PopUps/PopUpMessage")->SetActive(false);
  }

  // A key pressed for one frame and released.
  void Key(const std::string& name) {
    h().KeyDown(name);
    h().Frames(1);
    h().KeyUp(name);
    h().Frames(1);
  }

  static Button* ButtonOf(const std::string& object) {
    return FindInScenes(object + "/ButtonImage")->GetComponent<Button>();
  }
};

TEST_F(Keyboard, KeysServeAnOrderAndAWrongKeyStartsItAgainAsTapsDo) {
  Start(1, 12);
  SetOrder({1, 4, 2}, {1});
  Key("1");
  Key("5");  // wrong: the plate empties
  EXPECT_EQ(Mark(), "burger_incorrect");
  EXPECT_EQ(lg->currentIndexOfIngredient, 0);
  EXPECT_EQ(lg->mealPrice, 0);

  for (const char* k : {"1", "4", "2", "A"}) Key(k);
  EXPECT_EQ(Mark(), "burger_correct");
  EXPECT_EQ(lg->mealPrice, 4);
  EXPECT_EQ(LevelGenerator::score, 4);
}

TEST_F(Keyboard, EveryKeyReachesItsButtonInTableOrder) {
  Start(2, 1);  // Time Attack: all 14 ingredients and 4 side foods open
  const auto& keys = PlayKeys::Bindings();
  ASSERT_EQ(keys.size(), 18u);
  for (size_t i = 0; i < keys.size(); ++i) {
    const bool ingredient = i < 14;
    const int n = ingredient ? static_cast<int>(i) + 1 : static_cast<int>(i) - 13;
    SCOPED_TRACE(std::string(keys[i].key));
    // An order of just that item: the key alone serves it.
    if (ingredient) SetOrder({n}, {});
    else SetOrder({}, {n});
    Key(std::string(keys[i].key));
    EXPECT_EQ(lg->mealPrice, 1);
    EXPECT_TRUE(ingredient ? lg->mainFoodFoodChecked : lg->sideFoodChecked);
    h().Advance(1.05);  // the next order opens the table again
  }
}

TEST_F(Keyboard, AHeldKeyShowsThePressedLookForAMomentAtLeast) {
  Start(1, 12);
  SetOrder({1, 4, 2}, {});
  Button* one = ButtonOf("Ingredient1");
  h().KeyDown("1");
  h().Frames(1);
  EXPECT_EQ(one->state(), Button::State::Pressed);
  h().Frames(10);  // still held
  EXPECT_EQ(one->state(), Button::State::Pressed);
  h().KeyUp("1");
  h().Frames(1);
  EXPECT_EQ(one->state(), Button::State::Normal);

  // A key released at once still shows the press for a moment.
  Button* four = ButtonOf("Ingredient4");
  h().KeyDown("4");
  h().Frames(1);
  h().KeyUp("4");
  h().Frames(1);
  EXPECT_EQ(four->state(), Button::State::Pressed);
  h().Advance(PlayKeys::kPressedLookSeconds + 0.02);
  EXPECT_EQ(four->state(), Button::State::Normal);
}

TEST_F(Keyboard, LockedUntappableOrCoveredButtonsIgnoreTheirKeys) {
  Start(1, 12);  // level 12: ingredients 1-6 and side food 1 open
  SetOrder({1, 4, 2}, {});
  const auto unchanged = [&](const char* why) {
    EXPECT_EQ(lg->currentIndexOfIngredient, 1) << why;
    EXPECT_EQ(lg->mealPrice, 1) << why;
    EXPECT_EQ(Mark(), "burger_correct") << why;  // no wrong mark
  };
  FindInScenes("CorrectHolder/Mark")->GetComponent<Image>()->setSprite(lg->correctSprite);
  Key("1");
  ASSERT_EQ(lg->mealPrice, 1);

  Key("Q");  // ingredient 11: locked
  Key("S");  // side food 2: locked
  unchanged("locked");
  EXPECT_NE(ButtonOf("Ingredient11")->state(), Button::State::Pressed);

  lg->DisableInteraction();
  Key("5");
  unchanged("not interactable");
  lg->EnableInteraction();

  FindInScenes("Canvas/PopUps/PopUpPause")->SetActive(true);
  Key("5");
  unchanged("under the pause pop-up");
  EXPECT_NE(ButtonOf("Ingredient5")->state(), Button::State::Pressed);
  FindInScenes("Canvas/PopUps/PopUpPause")->SetActive(false);

  Key("4");
  EXPECT_EQ(lg->mealPrice, 2) << "the table takes keys again once it is uncovered";
}

}  // namespace
}  // namespace velmo::burgertest
