// How the cafe level looks and sounds while it is played: the patience bar empties from the top and
// stays in its frame, the grill smokes while a burned item lies on it, and the level's music loops.
#include <cmath>
#include <string>

#include "cafe/play/GrillController.h"
#include "cafe/play/ProductMover.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/world/Renderer.h"
#include "tests/cafe/CafeSupport.h"

namespace velmo::test {
namespace {

// The two ends of a drawn bar in the world: its picture's left end (the foot) and its right end.
struct Ends {
  Vec3 foot, tip;
};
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
  GameObject* fg = c->patienceBarFG.get();
  GameObject* bg = c->patienceBarBG.get();
  ASSERT_TRUE(fg && bg);
  const auto footsMeet = [&](const char* when) {
    const Ends f = EndsOf(*fg), b = EndsOf(*bg);
    EXPECT_NEAR(f.foot.x, b.foot.x, 0.02) << when;
    EXPECT_NEAR(f.foot.y, b.foot.y, 0.02) << when;
    EXPECT_GT(b.tip.y - b.foot.y, 1.5) << when << ": the bar stands upright";
  };
  footsMeet("seated");
  const float fullTop = EndsOf(*fg).tip.y;
  h_.Advance(c->customerPatience * 0.4);
  footsMeet("after 40% of the patience");
  const Ends bgEnds = EndsOf(*bg);
  const float drop = fullTop - EndsOf(*fg).tip.y;
  EXPECT_NEAR(drop / (bgEnds.tip.y - bgEnds.foot.y), 0.4, 0.03) << "the top comes down with the patience";
  c->receiveCandy();
  footsMeet("after a candy");
  EXPECT_NEAR(EndsOf(*fg).tip.y, fullTop, 0.02) << "a candy fills it back up";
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

TEST_F(CafeTest, TheLevelPlaysItsOwnMusicOnALoopAndPauseSilencesIt) {
  Start();
  auto* music = h_.ComponentAt<AudioSource>("Music");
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
  EXPECT_EQ(music->EffectiveVolume(), 0.0f) << "the pause panel is silent";
}

}  // namespace
}  // namespace velmo::test
