// The screens a first-time player reads, checked as they are drawn: the first order's marker, the
// order cards, the tips, the results table, and the sound and music switches of the pause pop-up.
#include <string>

#include "burger/play/LevelGenerator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/UiLayout.h"
#include "tests/burger/MenuTestSupport.h"
#include "tests/support/Pixels.h"

namespace velmo::burgertest {
namespace {

// Puts the play and menu scenes into the states a new player meets and checks what can be read
// there, partly through object state and texts and partly through drawn pixels. Each test brings
// its scene up through the base fixture, sets class-wide game values where it needs a certain
// moment, lets time pass, and then looks. The pixel checks need a font: tests made up mainly of
// them are skipped without one, while the others leave out just those lines. Helpers that can fail
// fatally only leave themselves, so the tests look at HasFatalFailure before going on.
constexpr const char* kPause = "Canvas/PopUps/PopUpPause";
constexpr const char* kCaption = "Canvas/MainMenu/AnimationHolder/TutorialCaption";

class NewcomerScreens : public MenuTest {
 protected:
  // The play scene with its sound player and tracks, as the splash scene leaves them.
  void WithSounds() {
    // Has to run before OpenLevel or PlayLevel. Services does nothing once a GlobalVariables
    // instance stands, so the splash scene's own sound player stays in use instead of the bare one
    // Services would add.
    ASSERT_TRUE(h().Load("Splash"));
    h().Frames(2);
  }
  GameObject* Named(const std::string& name) { return FindInScenes(name); }
  // A strip `w` pixels wide just outside the left edge of `r`, over its middle half.
  static Rect LeftOf(const Rect& r, float w) { return {r.x - w, r.y + r.h / 4, w, r.h / 2}; }
};

// Goes through OpenLevel and the play button by hand, because PlayLevel opens its level with the
// tutorial marked as passed.
TEST_F(NewcomerScreens, TheFirstLevelTeachesItsFirstOrderWithALargeMarkerAndACaptionUntilItIsServed) {
  OpenLevel(1, 1, 1, /*tutorialPassed=*/false);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(LevelGenerator::tutorial);
  ASSERT_TRUE(h().Click(PlayButton(1)));
  h().Advance(2);
  EXPECT_TRUE(Active(kCaption)) << "the first order comes with its line of teaching";
  GameObject* hint = Named("Ingredient1/ButtonImage/Hint");
  ASSERT_TRUE(hint && hint->activeInHierarchy()) << "the bottom bun is marked";
  if (test::DrawingReady()) {
    const Rect button = ScreenRect(*Named("Ingredient1/ButtonImage"));
    // The strip lies wholly outside the button, 12 pixels wide at its left edge, so a marker no
    // larger than the button leaves it empty.
    EXPECT_TRUE(test::ShowsIn({hint}, LeftOf(button, 12))) << "the marker stands round the button, not just over it";
  }
  auto* lg = Named("LevelGenerator")->GetComponent<LevelGenerator>();
  // The list holds ingredient numbers, and each number names its button: 1 leads to
  // "Ingredient1/ButtonImage". Clicking through them in list order completes the order.
  for (int n : lg->ingredientsList)
    ASSERT_TRUE(h().Click(Named("Ingredient" + std::to_string(n) + "/ButtonImage")->Path()));
  EXPECT_FALSE(Active(kCaption)) << "served: the player has it";
}

// PlayLevel opens level 3 with the tutorial passed, so this covers a player who already has the
// first order behind him.
TEST_F(NewcomerScreens, ALaterLevelTeachesNothing) {
  PlayLevel(1, 3);
  if (HasFatalFailure()) return;
  EXPECT_FALSE(Active(kCaption));
}

TEST_F(NewcomerScreens, TheOrderCardHidesTheWallPosterAndATipIsACoinYouCanSpot) {
  if (!test::DrawingReady()) GTEST_SKIP() << "no font to render with";
  PlayLevel(1);
  if (HasFatalFailure()) return;
  GameObject* poster = Named("BurgerPosterImage");
  const Rect card = ScreenRect(*Named("MainMealOrder"));
  // The card is shrunk by 20 pixels, so the poster may show at the card's rim but not within it.
  EXPECT_FALSE(test::ShowsIn({poster}, test::Inset(card, 20, 20))) << "the poster's burger shows through the order";

  auto* lg = Named("LevelGenerator")->GetComponent<LevelGenerator>();
  LevelGenerator::currentCharacter = 0;  // the smallest tip: one pile of a coin or two
  lg->CreateTip();
  h().Advance(0.6);
  GameObject* tips = Named("RestorantHolder/Tips");
  // Fatal, because the pile is reached through the first child on the next line.
  ASSERT_GT(tips->childCount(), 0u);
  GameObject* pile = tips->GetChild(0)->GetChild(0)->GetChild(0);
  const Vec2 c = ScreenRect(*pile).Center();
  // Seen 30 px to either side of its middle: a coin well over 40 px across.
  EXPECT_TRUE(test::ShowsIn({pile}, Rect{c.x - 34, c.y - 4, 6, 8}));
  // This strip covers 28 to 34 pixels right of the middle, the mirror of the one on the left. Both
  // can show only if the pile draws something at least 56 pixels apart.
  EXPECT_TRUE(test::ShowsIn({pile}, Rect{c.x + 28, c.y - 4, 6, 8}));
}

TEST_F(NewcomerScreens, TheResultsReadAsATableUnderStarsClearOfTheTitle) {
  if (!test::DrawingReady()) GTEST_SKIP() << "no font to render with";
  PlayLevel(1);
  if (HasFatalFailure()) return;
  // A high score and one second left on the clock make the level end as a win within the four
  // seconds that follow.
  LevelGenerator::score = 999;
  timer->counterTime = 1;
  h().Advance(4);
  ASSERT_TRUE(Open("Canvas/PopUps/WinMenu"));
  const std::string W = "Canvas/PopUps/WinMenu/AnimationHolder/WinHolder/AnimationHolder/";
  const Rect title = ScreenRect(*h().Get(W + "Title"));
  // The middle star is drawn by two objects, the holder and its empty outline, and neither may
  // reach the title.
  EXPECT_FALSE(test::ShowsIn({h().Get(W + "Star2Holder"), h().Get(W + "Star2Empty")}, title))
      << "the middle star runs into the title";
  // Every label begins at the table's left edge and every number ends at its right edge.
  for (const char* row : {"IngredientsScoreWinText", "TipsScoreWinText", "GoalFinalWinText"}) {
    SCOPED_TRACE(row);
    // A label carries the name of its value with "Label" added, as in "TipsScoreWinText" and
    // "TipsScoreWinTextLabel".
    GameObject* label = h().Get(W + row + "Label");
    GameObject* value = h().Get(W + row);
    const Rect l = ScreenRect(*label), v = ScreenRect(*value);
    // Looks at the first 24 pixels of the label's box over its middle half: for a box 40 high,
    // from 10 to 30 down. Text centred in a wide box would leave this strip blank. The next line
    // does the same at the right end of the value.
    EXPECT_TRUE(test::ShowsIn({label}, Rect{l.x, l.y + l.h / 4, 24, l.h / 2}));
    EXPECT_TRUE(test::ShowsIn({value}, Rect{v.x + v.w - 24, v.y + v.h / 4, 24, v.h / 2}));
  }
}

// Follows each switch through what depends on it: the class-wide flag, the label or the playing
// track, and the stored setting.
TEST_F(NewcomerScreens, ThePausePopUpSwitchesSoundAndThePlayMusicAndSaysOff) {
  WithSounds();
  PlayLevel(1);
  if (HasFatalFailure()) return;
  AudioSource* play = SoundManager::Instance()->gameplayMusic.get();
  AudioSource* menu = SoundManager::Instance()->menuMusic.get();
  ASSERT_TRUE(play && menu);
  // The music must be playing beforehand, or its silence after the tap would prove nothing.
  ASSERT_TRUE(play->isPlaying());
  ASSERT_TRUE(h().Click("Canvas/MainMenu/AnimationHolder/HeaderHolder/ButtonPause"));
  h().Advance(0.6);
  ASSERT_TRUE(Open(kPause));
  const std::string S = std::string(kPause) + "/AnimationHolder/Body/ContentHolder/";
  GameObject* soundOff = h().Get(S + "ButtonSound/SoundOnOff/OffLabel");
  EXPECT_FALSE(soundOff->activeInHierarchy());

  ASSERT_TRUE(h().Tap(S + "ButtonSound"));
  EXPECT_EQ(SoundManager::soundOn, 0);
  EXPECT_TRUE(soundOff->activeInHierarchy()) << "off says so in words";
  if (test::DrawingReady()) {
    EXPECT_TRUE(test::ShowsIn({soundOff}, ScreenRect(*soundOff)));
  }
  ASSERT_TRUE(h().Tap(S + "ButtonMusic"));
  EXPECT_EQ(SoundManager::musicOn, 0);
  EXPECT_FALSE(play->isPlaying()) << "the play music stops";
  ASSERT_TRUE(h().Tap(S + "ButtonMusic"));
  EXPECT_TRUE(play->isPlaying()) << "and comes back";
  EXPECT_FALSE(menu->isPlaying()) << "the menu's music has no place in a level";
  // The default of -1 tells a setting that was never stored from one stored as 0. The sound is
  // still off at this point, so the two settings are read with different values.
  EXPECT_EQ(h().store().GetInt("MusicOn", -1), 1);
  EXPECT_EQ(h().store().GetInt("SoundOn", -1), 0);
  ASSERT_TRUE(h().Tap(S + "ButtonSound"));
  EXPECT_FALSE(soundOff->activeInHierarchy());
}

TEST_F(NewcomerScreens, LockedWorldsLevelsAndPowerUpsSayWhatOpensThem) {
  LoadMenu();
  const std::string hint2 = std::string(kWorlds) + "/World2/UnlockHint",
                    hint3 = std::string(kWorlds) + "/World3/UnlockHint";
  EXPECT_EQ(TextAt(hint2 + "/Text"), "Watch a video to open it") << "levels mode: the video";
  EXPECT_TRUE(h().Get(hint2)->activeSelf());
  // The mode code is passed as text: "0" is the championship and "1" the levels mode, and the same
  // hint changes its wording between them.
  ASSERT_TRUE(h().Call("Canvas", "MenuManager.SelectGameMode", "0"));
  EXPECT_EQ(TextAt(hint2 + "/Text"), "Opens at 150 stars (0 so far)") << "championship: the stars";
  EXPECT_EQ(TextAt(hint3 + "/Text"), "Opens at 310 stars (0 so far)");
  ASSERT_TRUE(h().Call("Canvas", "MenuManager.SelectGameMode", "1"));
  h().store().SetInt("numberOfWorldUnlocked2", 1);
  // The flag was just written straight to the store, so the menu is told to refresh its world
  // hints before they are read.
  ASSERT_TRUE(h().Call("Canvas", "MenuManager.AdIconUI"));
  EXPECT_FALSE(h().Get(hint2)->activeSelf()) << "open worlds say nothing";
  EXPECT_TRUE(h().Get(hint3)->activeSelf());
  EXPECT_EQ(TextAt(std::string(kLevels) + "/Level2/Locked/VideoText"), "VIDEO") << "a locked level's tap is a video";

  // The next level's glow stays off its number.
  GlobalVariables::numberOfWorldSelected = 1;
  ASSERT_TRUE(h().Call("Canvas", "MenuManager.StartModeOrLevelSelector"));
  h().Advance(1);
  if (test::DrawingReady()) {
    const std::string level1 = std::string(kLevels) + "/Level1/Unlocked/";
    ASSERT_TRUE(Active(level1 + "Sparkle"));
    // The strip lies 20 pixels wide outside the whole level button, so the glow has to reach past
    // its edge. The check after it asks that none of it is drawn within the number's box.
    EXPECT_TRUE(test::ShowsIn({h().Get(level1 + "Sparkle")},
                              LeftOf(ScreenRect(*h().Get(std::string(kLevels) + "/Level1")), 20)));
    EXPECT_FALSE(test::ShowsIn({h().Get(level1 + "Sparkle")}, ScreenRect(*h().Get(level1 + "Number"))))
        << "the glow washes out the number";
  }
}

// Level 9 is past the opening level of one power-up, 8, and short of the others at 11, 21, 32 and
// 48, so one load shows both the open and the locked form.
TEST_F(NewcomerScreens, ALockedPowerUpSaysAtWhichLevelItOpens) {
  OpenLevel(1, 9);
  if (HasFatalFailure()) return;
  const std::string P = "Canvas/PopUps/PopUpGoal/AnimationHolder/Body/ContentHolder/PowerslHolder/";
  EXPECT_FALSE(Active(P + "PowerUpHints/Lock")) << "open from level 8";
  EXPECT_EQ(TextAt(P + "PowerUpTipMaster/Lock/OpensAt"), "Level 32");
  EXPECT_EQ(TextAt(P + "PowerUpHappyTime/Lock/OpensAt"), "Level 48");
  // A text can be read from a hidden object too, so this line makes sure the player really sees
  // it.
  EXPECT_TRUE(Active(P + "PowerUpHappyTime/Lock/OpensAt"));
  EXPECT_EQ(TextAt("Canvas/MainMenu/AnimationHolder/PowerUpsHolder/StopTimeImage/OpensAt"), "Level 11");
  EXPECT_EQ(TextAt("Canvas/MainMenu/AnimationHolder/PowerUpsHolder/AddTimeImage/LockedAddTime/OpensAt"), "Level 21");
}

}  // namespace
}  // namespace velmo::burgertest
