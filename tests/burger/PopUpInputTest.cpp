// A closed pop-up no longer stands between the player and the screen below it: it fades out in
// 0.3 s, and from then on taps and keys reach what shows, although the pop-up object itself is only
// put away 1.2 s after its close.
#include <string>

#include "burger/play/LevelGenerator.h"
#include "tests/burger/MenuTestSupport.h"

namespace velmo::burgertest {
namespace {

constexpr const char* kSettings = "Canvas/PopUps/PopUpSettings";
constexpr const char* kPlay = "Canvas/Menus/MainMenu/AnimationHolder/ButtonPlay";
constexpr const char* kPause = "Canvas/PopUps/PopUpPause";

class PopUpInput : public MenuTest {};

TEST_F(PopUpInput, PlayTappedJustAfterTheSettingsCloseOpensTheWorldChooser) {
  LoadMenu();
  h().Advance(1);
  ASSERT_TRUE(h().Tap("Canvas/Menus/MainMenu/AnimationHolder/ButtonSettings"));
  h().Advance(0.6);
  ASSERT_TRUE(Open(kSettings));
  ASSERT_EQ(h().Tap(std::string(kSettings) + "/AnimationHolder/Body/ContentHolder/ButtonClose"),
            std::string(kSettings) + "/AnimationHolder/Body/ContentHolder/ButtonClose");
  h().Advance(0.4);  // the panel has faded; the object is still there until 1.2 s
  ASSERT_TRUE(Active(kSettings));
  EXPECT_EQ(h().Tap(kPlay), kPlay) << "the closed pop-up took the tap meant for PLAY";
  h().Advance(1.5);
  EXPECT_TRUE(Active("Canvas/Menus/WorldChooserMenu"));

  // Opened again, it takes the taps again.
  MenuManager::popupType = 1;
  ASSERT_TRUE(h().Click("Canvas/Menus/MainMenu/AnimationHolder/ButtonSettings"));
  h().Advance(0.6);
  ASSERT_TRUE(Open(kSettings));
  EXPECT_NE(h().Tap(kPlay).value_or(""), kPlay);
}

TEST_F(PopUpInput, TapsAndKeysRightAfterResumeReachTheTable) {
  PlayLevel(1);
  if (HasFatalFailure()) return;
  auto* lg = FindInScenes("LevelGenerator")->GetComponent<LevelGenerator>();
  const std::string one = FindInScenes("Ingredient1/ButtonImage")->Path();
  ASSERT_TRUE(h().Click("Canvas/MainMenu/AnimationHolder/HeaderHolder/ButtonPause"));
  h().Advance(0.6);
  ASSERT_TRUE(Open(kPause));
  ASSERT_TRUE(h().Tap(std::string(kPause) + "/AnimationHolder/Body/ContentHolder/ButtonResume"));
  h().Advance(0.35);
  ASSERT_TRUE(Active(kPause)) << "the object goes 1.2 s after the close";

  // Every order opens with ingredient 1: a tap on it counts as soon as the pop-up has faded.
  lg->ResetMainFood();
  EXPECT_EQ(h().Tap(one), one);
  EXPECT_EQ(lg->currentIndexOfIngredient, 1);
  lg->ResetMainFood();
  h().KeyDown("1");
  h().Frames(1);
  h().KeyUp("1");
  h().Frames(1);
  EXPECT_EQ(lg->currentIndexOfIngredient, 1) << "key 1 did not reach ingredient 1";
}

}  // namespace
}  // namespace velmo::burgertest
