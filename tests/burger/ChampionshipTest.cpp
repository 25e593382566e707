// The Chef Championship's submission on the shipped "GamePlay" scene: the plate goes to the judges,
// the leaderboard is decided at once by the draw (better odds after a watched video), the prize is
// paid and the cooldown is stored. Draws are steered by seeding the random source with a seed whose
// first value lands where the test needs it.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "burger/BurgerClasses.h"
#include "burger/menus/Timer.h"
#include "engine/Animator.h"
#include "engine/LocalClock.h"
#include "engine/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "tests/burger/PlaySceneSupport.h"
#include "tests/support/Harness.h"
#include "tests/support/Pixels.h"

namespace velmo::burgertest {
namespace {

// Plays the championship from a tapped plate to the paid prize, and checks the odds table on its
// own without a scene. The fixture opens the play scene with 1000 coins and begins it; a test then
// taps food, submits, and reads the result from the store, from the generator's championshipPlace
// and from the pictures and texts on the board. Order matters: the random source is shared, so it
// is seeded after the taps and right before the submission, and the clock has to be advanced
// before animation states or panel opacity mean anything.
constexpr const char* kBoard = "Canvas/PopUps/ChefChampionshipMenu/AnimationHolder/ChampionshipLeaderBoard";
constexpr const char* kWaiting = "Canvas/PopUps/ChefChampionshipMenu/AnimationHolder/WaitingForJudgesHolder";
const char* const kPlaces[] = {"FirstPlaceHolder", "SecondPlaceHolder", "ThirdPlaceHolder"};

// A seed whose first draw satisfies `want`; 0 when none of the first few thousand does.
uint32_t SeedWhoseFirstDraw(const std::function<bool(float)>& want) {
  // Seeds start at 1, which leaves 0 free to mean that none was found.
  for (uint32_t s = 1; s < 5000; ++s) {
    // The search leaves the random source seeded and one draw further on, so the caller has to
    // seed again with the result to get the wanted draw first.
    Random::Seed(s);
    if (want(Random::Value())) return s;
  }
  return 0;
}

class Championship : public PlaySceneTest {
 protected:
  void SetUp() override {
    Open(0, 1, 1000);
    // A fatal failure inside Open leaves only Open, so without this check Begin would run on a
    // scene that did not load.
    if (HasFatalFailure()) return;
    Begin();
  }

  // True means the click was delivered, not that the plate was accepted: the empty plate below
  // gets true as well.
  bool Submit() { return h().Click(PathOf("SubmitHolder")); }
  // These readers use what they find without a null check, so the path must name a loaded object
  // that has the component.
  static float GroupAlpha(const std::string& path) { return FindInScenes(path)->GetComponent<CanvasGroup>()->alpha(); }
  static std::string PictureAt(const std::string& path) {
    return FindInScenes(path)->GetComponent<Image>()->sprite().name;
  }
  static std::string TextAt(const std::string& path) { return FindInScenes(path)->GetComponent<Text>()->text(); }
  // Places count from 1 and the table from 0: Place(2) takes kPlaces[1] and ends in
  // "SecondPlaceHolder".
  static std::string Place(int place) { return std::string(kBoard) + "/" + kPlaces[place - 1]; }
};

TEST(ChampionshipOdds, PlaceByTheDrawWithAndWithoutTheVideoAndItsPrize) {
  struct Case {
    float r;
    bool video;
    int place;
  };
  // The upper bounds belong to the better place: without the video 0.6 is still first and 0.61
  // second. The video moves both limits up, so 0.85 climbs from second to first and 0.9 from third
  // to second.
  const Case cases[] = {
      {0.0f, false, 1}, {0.6f, false, 1}, {0.61f, false, 2}, {0.85f, false, 2}, {0.9f, false, 3}, {1.0f, false, 3},
      {0.6f, true, 1},  {0.85f, true, 1}, {0.9f, true, 2},   {0.98f, true, 2},  {0.99f, true, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LevelGenerator::ChampionshipPlaceFor(c.r, c.video), c.place) << "r " << c.r << " video " << c.video;
  EXPECT_EQ(LevelGenerator::ChampionshipPrize(1), 500);
  EXPECT_EQ(LevelGenerator::ChampionshipPrize(2), 100);
  EXPECT_EQ(LevelGenerator::ChampionshipPrize(3), 50);
}

TEST_F(Championship, AnEmptyPlateOnlyShakesTheBottomBunAndStoresNothing) {
  ASSERT_TRUE(Submit());
  EXPECT_EQ(StateOf(PathOf("Ingredient1")), "IngredientChampionshipWrongIdle");
  // The refusal must come before anything is opened or stored; a cooldown written here would lock
  // the player out for a plate that was never judged.
  EXPECT_FALSE(FindInScenes("Canvas/PopUps/ChefChampionshipMenu")->activeSelf());
  EXPECT_FALSE(h().store().HasKey("ChefTimer"));
  EXPECT_FALSE(h().store().HasKey("ChefPlayed"));
  EXPECT_FALSE(h().store().HasKey("VremeQuit"));
  EXPECT_EQ(h().store().GetInt("coins"), 1000);
}

// An open burger (bottom bun, two layers, no top) with one side food, ranked by the first draw.
TEST_F(Championship, AnOpenBurgerIsRankedShownPaidOnceAndStartsTheCooldown) {
  struct Case {
    bool video;
    std::function<bool(float)> draw;
    int place;
  };
  // The same draw range, above 0.6 up to 0.85, appears with and without the video: it gives second
  // place without it and first with it, which shows that the flag reaches the real submission and
  // not just the odds function.
  const Case cases[] = {
      {false, [](float r) { return r <= 0.6f; }, 1},
      {false, [](float r) { return r > 0.6f && r <= 0.85f; }, 2},
      {false, [](float r) { return r > 0.85f; }, 3},
      {true, [](float r) { return r > 0.6f && r <= 0.85f; }, 1},
      {true, [](float r) { return r > 0.85f && r <= 0.98f; }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("place " + std::to_string(c.place) + (c.video ? " with the video" : " without the video"));
    // A fresh scene for each case, as a first place would otherwise leave 1500 coins and a running
    // cooldown to the next one. The framework's own set-up and tear-down pair with the first and
    // last call here.
    TearDown();
    SetUp();
    // Set after the new start, so that opening the scene again cannot undo it.
    LevelGenerator::videoChampWatched = c.video;
    // A fixed clock lets the stored time be compared as exact text.
    h().SetClock("2024-03-15 12:34:56");
    for (int n : {1, 5, 7}) ASSERT_TRUE(TapIngredient(n));
    ASSERT_TRUE(TapSide(0));
    // Chosen after the taps, so draws made while building the plate cannot shift the one that
    // ranks it.
    const uint32_t seed = SeedWhoseFirstDraw(c.draw);
    ASSERT_NE(seed, 0u);
    Random::Seed(seed);
    ASSERT_TRUE(Submit());

    EXPECT_EQ(lg->championshipPlace, c.place);
    // The expected balances are 1500, 1100 and 1050 for places 1, 2 and 3.
    EXPECT_EQ(h().store().GetInt("coins"), 1000 + LevelGenerator::ChampionshipPrize(c.place));
    EXPECT_FLOAT_EQ(h().store().GetFloat("ChefTimer"), 7200);
    EXPECT_EQ(h().store().GetInt("ChefPlayed"), 1);
    EXPECT_EQ(h().store().GetString("VremeQuit"), "2024-03-15 12:34:56");
    EXPECT_TRUE(FindInScenes("Canvas/PopUps/ChefChampionshipMenu")->activeInHierarchy());
    EXPECT_TRUE(FindInScenes(kWaiting)->activeSelf());

    // The player's place shows the plate slot by slot, and "YOU".
    const std::string mine = Place(c.place);
    EXPECT_EQ(TextAt(mine + "/Name" + std::to_string(c.place)), "YOU");
    // Ingredient n shows as "burger_w1_ing" plus n, in the order tapped. Three were tapped, so
    // slot 3 must hold the empty picture and not a leftover one.
    const char* plate[] = {"burger_w1_ing1", "burger_w1_ing5", "burger_w1_ing7", "burger_empty"};
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(PictureAt(mine + "/FoodHolder/DeliveryHolderPlace/Slot" + std::to_string(i)), plate[i]) << "slot " << i;
    // Side foods are tapped from 0 but their pictures are numbered from 1, so TapSide(0) shows
    // side1.
    EXPECT_EQ(PictureAt(mine + "/FoodHolder/DeliverySideFoodHolderPlace/Slot0"), "burger_w1_side1");
    EXPECT_EQ(PictureAt(mine + "/FoodHolder/DeliverySideFoodHolderPlace/Slot1"), "burger_empty");

    // Each rival has a name from the tables and a closed burger of 5 to 8 layers.
    for (int place = 1; place <= 3; ++place) {
      if (place == c.place) continue;
      const std::string rival = Place(place);
      const std::string name = TextAt(rival + "/Name" + std::to_string(place));
      const bool known = std::count(lg->girlNames.begin(), lg->girlNames.end(), name) +
                             std::count(lg->boyNames.begin(), lg->boyNames.end(), name) >
                         0;
      EXPECT_TRUE(known) << "rival name \"" << name << "\"";
      const std::string stack = rival + "/FoodHolder/DeliveryHolderPlace/Slot";
      EXPECT_EQ(PictureAt(stack + "0"), "burger_w1_ing1");
      // Stays 0 when no top bun is found, which then fails the lower limit of 5.
      int top = 0;
      for (int i = 1; i < 10; ++i)
        if (PictureAt(stack + std::to_string(i)) == "burger_w1_ing2") top = i;
      EXPECT_GE(top, 5);
      EXPECT_LE(top, 8);
      // With the top bun in slot 6 this checks slots 1 to 5: no second bun, none of ingredients 12
      // to 14, and no gap in the stack.
      for (int i = 1; i < top; ++i) {
        const std::string pic = PictureAt(stack + std::to_string(i));
        const bool middle = pic != "burger_w1_ing1" && pic != "burger_w1_ing2" && pic != "burger_w1_ing12" &&
                            pic != "burger_w1_ing13" && pic != "burger_w1_ing14" && pic != "burger_empty";
        EXPECT_TRUE(middle) << "layer " << i << " shows " << pic;
      }
    }

    // A second submission (a key or a double tap) pays nothing more.
    ASSERT_TRUE(Submit());
    // After a first place the balance has to stay at 1500 and not grow to 2000.
    EXPECT_EQ(h().store().GetInt("coins"), 1000 + LevelGenerator::ChampionshipPrize(c.place));
  }
}

TEST_F(Championship, TheTwoRivalsOfABoardNeverShareAName) {
  ASSERT_TRUE(TapIngredient(1));
  // The board is filled again 200 times in one scene, so each run has to overwrite the names of
  // the one before. Fixed seeds make a clash repeatable, and the message gives the seed.
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    Random::Seed(seed);
    lg->GenerateLeaderBoardFood(false);
    std::vector<std::string> names;
    for (int place = 1; place <= 3; ++place)
      if (place != lg->championshipPlace) names.push_back(TextAt(Place(place) + "/Name" + std::to_string(place)));
    // The player's place changes with the draw, so it is read again for each seed; the two other
    // places are the rivals. The count must hold before names[1] is read.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_NE(names[0], names[1]) << "seed " << seed;
  }
}

TEST_F(Championship, RankNameAndPrizeStandInsideTheirCard) {
  if (!test::DrawingReady()) GTEST_SKIP() << "no font to render with";
  ASSERT_TRUE(TapIngredient(1));
  ASSERT_TRUE(Submit());
  // Long enough for the judges to be gone and the board to be fully shown, which the timing test
  // below expects after 6.85 s.
  h().Advance(8);
  for (int place = 1; place <= 3; ++place) {
    SCOPED_TRACE(kPlaces[place - 1]);
    GameObject* card = FindInScenes(Place(place));
    // Measured once the board has arrived, because the strips below are cut from the card's place
    // on the screen. For a card 200 high at y 100 they cover 100 to 116 and 288 to 300.
    const Rect r = ScreenRect(*card);
    // The card's frame: its top 8 % (above the light band's upper edge) and its bottom 6 %.
    const Rect top{r.x, r.y, r.w, r.h * 0.08f}, bottom{r.x, r.y + r.h * 0.94f, r.w, r.h * 0.06f};
    GameObject* rank = FindInScenes(Place(place) + "/Place");
    GameObject* prize = FindInScenes(Place(place) + "/Prize");
    EXPECT_FALSE(test::ShowsIn({rank}, top)) << "the rank sits on the card's edge";
    EXPECT_FALSE(test::ShowsIn({prize}, bottom)) << "the prize sits on the card's edge";
  }
}

TEST_F(Championship, TheJudgesArriveLeaveAndTheLeaderboardComesIn) {
  ASSERT_TRUE(TapIngredient(1));
  ASSERT_TRUE(TapIngredient(2));
  ASSERT_TRUE(Submit());
  // The judges do not start in the frame of the click; their arrival has to begin within the next
  // 0.55 s.
  EXPECT_EQ(StateOf(kWaiting), "New State");
  h().Advance(0.55);
  EXPECT_EQ(StateOf(kWaiting), "WaitingForJudgesArriving");
  h().Advance(0.5);
  EXPECT_FLOAT_EQ(GroupAlpha(kWaiting), 1) << "the judges' panel is seen";
  // This brings the time since the submission to 5.45 s, just before the judges may leave; the 0.2
  // s after it reach 5.65 s, so their departure must begin between the two.
  h().Advance(4.4);
  EXPECT_EQ(StateOf(kWaiting), "WaitingForJudgesArriving") << "the judges taste for 5 s";
  h().Advance(0.2);
  EXPECT_EQ(StateOf(kWaiting), "WaitingForJudgesDeparting");
  // The board must wait until the judges are on their way out, or the two panels would overlap.
  EXPECT_NE(StateOf(kBoard), "ChampionshipLeaderBoardArriving");
  h().Advance(0.5);
  EXPECT_EQ(StateOf(kBoard), "ChampionshipLeaderBoardArriving");
  EXPECT_FLOAT_EQ(GroupAlpha(kWaiting), 0);
  h().Advance(0.7);
  EXPECT_FLOAT_EQ(GroupAlpha(kBoard), 1) << "the whole board is seen, not just its background";
}

TEST_F(Championship, AWatchedVideoBringsTheJudgesBackAndMarksTheBetterOdds) {
  // Called by its registered name, with no submission in this test: closing the video offer has to
  // start the judges by itself, with the same short delay as a submission.
  ASSERT_TRUE(h().Call("LevelGenerator", "LevelGenerator.CloseWatchVideoReview"));
  EXPECT_TRUE(FindInScenes(kWaiting)->activeSelf());
  h().Advance(0.55);
  EXPECT_EQ(StateOf(kWaiting), "WaitingForJudgesArriving");

  LevelGenerator::VideoRewardInPlay();  // the ads kit's reward in a championship
  // This is the flag the ranking test sets by hand; with it a draw of 0.85 wins first place
  // instead of second.
  EXPECT_TRUE(LevelGenerator::videoChampWatched);
}

}  // namespace
}  // namespace velmo::burgertest
