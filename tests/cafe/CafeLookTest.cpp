// How the cafe looks and sounds while it is played: the patience bar empties from the top and stays in
// its frame, bubbles and panels pop in, the grill smokes while a burned item lies on it, the level's
// music loops, and the menus' music plays on from screen to screen in place of the hub's.
#include <cmath>
#include <string>

#include "cafe/play/CafeMusic.h"
#include "cafe/play/GrillController.h"
#include "cafe/play/ProductMover.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/DrawList.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/world/Renderer.h"
#include "hub/BKMusic.h"
#include "tests/cafe/CafeSupport.h"

namespace velmo::test {
namespace {

// The two ends of a drawn bar in the world: its picture's left end (the foot) and its right end.
struct Ends {
  Vec3 foot, tip;
};
// The picture lies along its local x, so half its world width, turned by the z angle, leads from
// the centre to either end. A bar 2 wide at scale 1 and turned 90 degrees gives an offset of (0,
// 1), so its foot is 1 below the centre and its tip 1 above. Without a MeshRenderer both ends fall
// on the centre.
Ends EndsOf(const GameObject& bar) {
  const auto* r = bar.GetComponent<MeshRenderer>();
  const float half = (r ? r->size().x : 0) * bar.lossyScale().x / 2;
  const float a = bar.eulerAngles().z * 3.14159265f / 180;
  const Vec3 along{std::cos(a) * half, std::sin(a) * half, 0};
  return {bar.position() - along, bar.position() + along};
}

TEST_F(CafeTest, APatienceBarEmptiesFromTheTopWhileItsFootStaysInItsFrame) {
  Start();
  CustomerController* c = MakeCustomer(2, 1, 1);
  Seat(c);
  // The ends depend on the world scale, so measuring during the pop-in would give a bar that is
  // too short.
  h_.Advance(0.25);  // the bar has popped in
  GameObject* fg = c->patienceBarFG.get();
  GameObject* bg = c->patienceBarBG.get();
  ASSERT_TRUE(fg && bg);
  const auto footsMeet = [&](const char* when) {
    const Ends f = EndsOf(*fg), b = EndsOf(*bg);
    EXPECT_NEAR(f.foot.x, b.foot.x, 0.02) << when;
    EXPECT_NEAR(f.foot.y, b.foot.y, 0.02) << when;
    // Upright also means turned the right way: a bar rotated by -90 degrees would have its tip
    // below its foot and fail here.
    EXPECT_GT(b.tip.y - b.foot.y, 1.5) << when << ": the bar stands upright";
  };
  footsMeet("seated");
  // A little patience has already gone by now, so the later drop is measured from this height and
  // not from the top of the frame.
  const float fullTop = EndsOf(*fg).tip.y;
  h_.Advance(c->customerPatience * 0.4);
  footsMeet("after 40% of the patience");
  const Ends bgEnds = EndsOf(*bg);
  // The drop is taken as a share of the background's height, which makes the check independent of
  // the bar's size. With 30 s of patience the step above is 12 s, and the top must have come down
  // by 0.37 to 0.43 of the frame.
  const float drop = fullTop - EndsOf(*fg).tip.y;
  EXPECT_NEAR(drop / (bgEnds.tip.y - bgEnds.foot.y), 0.4, 0.03) << "the top comes down with the patience";
  // No frame runs between this call and the checks, so receiveCandy itself has to restore both the
  // scale and the position of the bar.
  c->receiveCandy();
  footsMeet("after a candy");
  EXPECT_NEAR(EndsOf(*fg).tip.y, fullTop, 0.02) << "a candy fills it back up";
}

TEST_F(CafeTest, TheBubblePopsInWhenItsCustomerSitsAndThePausePanelPopsInWhilePaused) {
  Start();
  CustomerController* c = MakeCustomer(0, 1, 0);
  Seat(c);
  GameObject* bubble = c->requestBubble.get();
  ASSERT_NE(bubble, nullptr);
  EXPECT_LT(bubble->localScale().x, 0.8f) << "it starts small";
  h_.Advance(0.25);
  EXPECT_FLOAT_EQ(bubble->localScale().x, 1);
  EXPECT_FLOAT_EQ(bubble->localScale().y, 1);
  // The key is held across one frame so that the game's update can see the press.
  h_.KeyDown("P");
  h_.Frames(1);
  h_.KeyUp("P");
  GameObject* panel = h_.Get("PausePanel");
  ASSERT_TRUE(panel->activeSelf());
  EXPECT_LT(panel->localScale().x, 1);
  h_.Advance(0.3);  // real time: the game stands still
  EXPECT_FLOAT_EQ(panel->localScale().x, 1) << "popped in while the game is paused";
}

// Where the screen is shared: the floating money under the end panel, and a bought decoration where no
// seated customer's request bubble hides it.
TEST_F(CafeTest, TheFloatingMoneyStaysUnderTheEndPanelAndNoBubbleHidesADecoration) {
  // A goal of 50 within 100 s, low enough for a single payment to end the level while its money is
  // still floating.
  Start([](Store& s) {
    Career(s, 50, 100);
    for (int i = 1; i <= 3; ++i) s.SetInt("shopItem-" + std::to_string(i), 1);
  });
  CustomerController* c = MakeCustomer(1, 1, 2);
  Seat(c);
  LayRecipe(c->productIngredientsIDs);
  Serve(c);
  h_.Frames(2);
  ASSERT_TRUE(Level::gameIsFinished) << "the one customer's payment wins the level";
  const DrawList list = BuildDrawList();
  int tag = -1, panel = -1;
  // Later items are drawn over earlier ones. Each index keeps the last match, so the topmost money
  // tag is compared with the topmost panel, and -1 means the picture was not drawn.
  for (int i = 0; i < static_cast<int>(list.items.size()); ++i) {
    if (list.items[i].picture == "cafe_money_tag") tag = i;
    if (list.items[i].picture == "cafe_panel") panel = i;
  }
  ASSERT_GE(tag, 0) << "the payment floats";
  ASSERT_GE(panel, 0) << "the end panel shows";
  EXPECT_LT(tag, panel) << "the money is drawn before (under) the end panel";

  // A bubble's rectangle at every seat, from the customer template, against each decoration's.
  GameObject* bubble = c->requestBubble.get();
  const auto* br = bubble->GetComponent<MeshRenderer>();
  // The offset from customer to bubble is measured once and reused for every seat, which saves
  // seating a customer at each.
  const Vec3 bubbleOffset = bubble->position() - c->go().position();
  for (const char* deco : {"Decorations/Deco-Plant", "Decorations/Deco-Painting", "Decorations/Deco-Lamp"}) {
    GameObject* d = h_.Get(deco);
    ASSERT_TRUE(d->activeInHierarchy()) << deco << " is bought";
    const auto* dr = d->GetComponent<MeshRenderer>();
    for (const Vec3& seat : gc_->seatPositions) {
      const Vec3 b = seat + bubbleOffset;
      // Two rectangles are clear of each other on an axis when their centres are at least half the
      // summed sizes apart: widths 2 and 1 need 1.5. One clear axis is enough, and touching edges
      // count as clear.
      const bool apartX = std::fabs(b.x - d->position().x) >= (br->size().x + dr->size().x) / 2;
      const bool apartY = std::fabs(b.y - d->position().y) >= (br->size().y + dr->size().y) / 2;
      EXPECT_TRUE(apartX || apartY) << deco << " lies under the bubble of the seat at x " << seat.x;
    }
  }
}

TEST_F(CafeTest, TheGrillSmokesWhileABurnedItemLiesOnItAndTheSmokeDriftsOffWhenItIsBinned) {
  Start();
  auto* smoke = h_.ComponentAt<ParticleEmitter>("Grill/Smoke");
  ASSERT_NE(smoke, nullptr);
  EggOnGrill();
  GameObject* egg = OnGrill();
  ASSERT_NE(egg, nullptr);
  auto* m = egg->GetComponent<ProductMover>();
  while (!m->isProcessed) h_.Frames(1);
  // The extra frames give smoke wrongly started by the cooked state time to show.
  h_.Frames(10);
  EXPECT_FALSE(smoke->isEmitting()) << "a cooked item does not smoke";
  while (!m->isOverburned) h_.Frames(1);
  h_.Advance(0.5);
  EXPECT_TRUE(smoke->isEmitting());
  EXPECT_GT(smoke->particles().size(), 2u);
  ASSERT_TRUE(h_.Drag(egg->position(), At("TrashBin")));
  h_.Frames(1);
  EXPECT_FALSE(smoke->isEmitting()) << "the bin took the burned item";
  EXPECT_FALSE(smoke->particles().empty()) << "the last puffs drift away rather than vanish";
  h_.Advance(3);
  EXPECT_TRUE(smoke->particles().empty());
}

// Ask again after each scene load, since the playing object may have been replaced. The result is
// null when no cafe music plays.
AudioSource* CafeTrack() {
  GameObject* g = CafeMusic::Playing();
  return g ? g->GetComponent<AudioSource>() : nullptr;
}

TEST(CafeMusicTest, TheMenusTrackPlaysOnAcrossTheScreensGivesWayToTheLevelAndStopsInTheHub) {
  Harness h;
  h.store().SetFloat("GameMusicValue", 0.5f);
  ASSERT_TRUE(h.Load("Start"));
  h.Frames(2);
  ASSERT_NE(BKMusic::Instance(), nullptr);
  // This pointer is read again after two more scene loads, so the test relies on the hub's music
  // object outliving them.
  AudioSource* hub = BKMusic::Instance()->bkSource.get();
  ASSERT_TRUE(hub && hub->isPlaying());
  h.store().SetString("LevelSelectStr", "Tablewright");
  ASSERT_TRUE(h.Load("Loading"));
  h.Advance(4);
  ASSERT_EQ(h.ActiveScene(), "Menu-cafe");
  EXPECT_FALSE(hub->isPlaying()) << "the cafe plays its own music";
  AudioSource* menu = CafeTrack();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->clip().name, "cafe_menuMusic");
  EXPECT_TRUE(menu->isPlaying() && menu->loop());
  // The track's own level of 0.6 is scaled by the stored 0.5, giving 0.3.
  EXPECT_FLOAT_EQ(menu->volume(), 0.6f * 0.5f) << "at the stored music volume";
  // The handle turns false once the source is destroyed, which lets the test ask about it after
  // the level has loaded, when the raw pointer may no longer be used.
  Handle<AudioSource> first(menu);
  for (const char* screen : {"Shop-cafe", "LevelSelection-cafe", "BuyCoinPack-cafe", "Menu-cafe"}) {
    // The same pointer alone would not reveal a restart on the same source. A restarted track
    // would stand near 0.5 s after the wait, behind the position noted here on the later screens.
    const double at = menu->time();
    ASSERT_TRUE(h.Load(screen));
    h.Advance(0.5);
    EXPECT_EQ(CafeTrack(), first.get()) << screen << ": the same track plays on";
    EXPECT_GT(menu->time(), at) << screen << ": not started again";
  }
  // The mode is stored before the load so that the level finds it when it starts.
  h.store().SetString("gameMode", "FREEPLAY");
  ASSERT_TRUE(h.Load("Game-cafe"));
  h.Frames(2);
  EXPECT_FALSE(first) << "the level's track takes over";
  ASSERT_NE(CafeTrack(), nullptr);
  EXPECT_EQ(CafeTrack()->clip().name, "cafe_gameplayMusic");
  ASSERT_TRUE(h.Load("All_MainScene"));
  h.Frames(2);
  EXPECT_EQ(CafeMusic::Playing(), nullptr) << "the hub has no cafe music";
}

TEST_F(CafeTest, TheLevelPlaysItsOwnMusicOnALoopAndPauseSilencesIt) {
  Start();
  AudioSource* music = CafeTrack();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->loop());
  EXPECT_EQ(music->clip().name, "cafe_gameplayMusic");
  h_.Advance(31);  // past the 30 s loop
  EXPECT_TRUE(music->isPlaying());
  h_.KeyDown("P");
  h_.Frames(1);
  h_.KeyUp("P");
  h_.Frames(1);
  // The effective volume is what is heard, so this holds whether pausing stops the source or only
  // mutes it.
  EXPECT_EQ(music->EffectiveVolume(), 0.0f) << "the pause panel is silent";
}

}  // namespace
}  // namespace velmo::test
