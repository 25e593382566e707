// The world demo played through the harness's drags, the way a player's pointer reaches it: a press on
// the source hands out a cookie that follows the pointer, the plate it is over darkens, and the cookie
// lands on the plate it is released over or is destroyed anywhere else.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/world/Renderer.h"
#include "tests/support/Harness.h"

namespace velmo::test {
namespace {

using Json = nlohmann::json;

const Color kWhite{1, 1, 1, 1};
const Color kTinted{0.5f, 0.5f, 0.5f, 1};

class WorldDemoTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h_.Load("WorldDemo")); }

  Vec3 At(const std::string& path) {
    GameObject* g = h_.Get(path);
    return g ? g->position() : Vec3{};
  }
  Color PlateColor(const std::string& plate) {
    auto* r = h_.ComponentAt<MeshRenderer>(plate);
    return r ? r->color() : Color{};
  }
  bool Near(const std::string& plate) { return h_.Field(plate, "DropTarget.isNear") == Json(true); }

  Harness h_;
};

TEST_F(WorldDemoTest, ACookieDraggedFromTheSourceLandsOnThePlateItIsReleasedOverAndTheTintGoes) {
  ASSERT_TRUE(h_.PressAt(At("Source")));
  EXPECT_EQ(h_.Field("Source", "DragSource.handedOut"), Json(1));
  ASSERT_NE(h_.Find("Cookie"), nullptr) << "the press hands out a cookie at once";

  // Half-way there: the cookie is under the pointer and no plate is near yet.
  const Vec3 plate = At("PlateA");
  const Vec3 halfway = (At("Source") + plate) * 0.5f;
  ASSERT_TRUE(h_.MoveTo(halfway, 5));
  EXPECT_NEAR(At("Cookie").x, halfway.x, 1e-3);
  EXPECT_NEAR(At("Cookie").y, halfway.y, 1e-3);
  EXPECT_NEAR(At("Cookie").z, -0.5f, 1e-5) << "held in front of the plates";
  EXPECT_FALSE(Near("PlateA"));
  EXPECT_EQ(PlateColor("PlateA"), kWhite);

  ASSERT_TRUE(h_.MoveTo(plate + Vec3{0.3f, -0.2f, 0}, 5));
  EXPECT_TRUE(Near("PlateA"));
  EXPECT_EQ(PlateColor("PlateA"), kTinted);
  EXPECT_EQ(h_.Field("Cookie", "DragItem.nearTarget"), Json("PlateA"));
  EXPECT_EQ(PlateColor("PlateB"), kWhite) << "only the plate the cookie is over";

  h_.Release();
  EXPECT_EQ(h_.Find("Cookie"), nullptr) << "no longer a root of the scene";
  GameObject* landed = h_.Get("PlateA/Cookie");
  ASSERT_NE(landed, nullptr);
  EXPECT_EQ(landed->localPosition(), (Vec3{0, 0, -0.1f})) << "snapped to the plate, just in front";
  EXPECT_EQ(h_.Field("PlateA/Cookie", "DragItem.held"), Json(false));
  EXPECT_EQ(h_.Field("PlateA/Cookie", "DragItem.landedOn"), Json("PlateA"));
  EXPECT_EQ(h_.Field("PlateA", "DropTarget.landed"), Json(1));
  EXPECT_FALSE(Near("PlateA"));
  EXPECT_EQ(PlateColor("PlateA"), kWhite) << "the tint goes once the cookie is down";

  // It stays put: later frames and pointer moves no longer carry it.
  h_.PointerMove({100, 100});
  h_.Frames(10);
  EXPECT_EQ(At("PlateA/Cookie"), (plate + Vec3{0, 0, -0.1f}));
}

TEST_F(WorldDemoTest, ACookieCarriedOverAPlateAndReleasedAwayFromBothIsDestroyedAndLeavesNoTint) {
  // By the first touch this time: the same pointer path.
  ASSERT_TRUE(h_.PressAt(At("Source"), PointerSource::Touch));
  ASSERT_TRUE(h_.MoveTo(At("PlateB"), 8));
  EXPECT_TRUE(Near("PlateB"));
  EXPECT_EQ(PlateColor("PlateB"), kTinted);

  ASSERT_TRUE(h_.MoveTo({0, -4, 0}, 8));
  EXPECT_FALSE(Near("PlateB")) << "the tint goes when the cookie moves off";
  EXPECT_EQ(PlateColor("PlateB"), kWhite);
  ASSERT_NE(h_.Find("Cookie"), nullptr);

  h_.Release();
  EXPECT_EQ(h_.Find("Cookie"), nullptr);
  EXPECT_EQ(h_.Get("PlateB")->childCount(), 1u) << "only its label";
  EXPECT_EQ(h_.Field("PlateB", "DropTarget.landed"), Json(0));
  EXPECT_TRUE(h_.Logged("'Cookie' dropped near no target; destroyed"));
}

TEST_F(WorldDemoTest, ACookieLandsOnlyWhenItsCentreIsReleasedOverAPlate) {
  // The plates are 2.4 units across; the cookie counts as over one within 1.2 of its centre.
  struct Case {
    Vec3 offset;  // from PlateA's centre
    bool lands;
  };
  const Case cases[] = {
      {{0, 0, 0}, true}, {{1.1f, 0, 0}, true}, {{0, -1.1f, 0}, true}, {{1.3f, 0, 0}, false}, {{0.9f, 0.9f, 0}, false}};
  int landed = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "released at (" << c.offset.x << ", " << c.offset.y << ")");
    ASSERT_TRUE(h_.Drag(At("Source"), At("PlateA") + c.offset, 6));
    landed += c.lands ? 1 : 0;
    EXPECT_EQ(h_.Field("PlateA", "DropTarget.landed"), Json(landed));
    EXPECT_EQ(h_.Find("Cookie"), nullptr) << "landed or destroyed, never left lying in the scene";
    EXPECT_EQ(PlateColor("PlateA"), kWhite);
  }
  EXPECT_EQ(h_.Field("Source", "DragSource.handedOut"), Json(5));
}

TEST_F(WorldDemoTest, APressThatMissesTheSourceHandsOutNothing) {
  // A plate's own collider takes a press on it; empty space takes none.
  for (const char* where : {"PlateA", "Main Camera"}) {
    SCOPED_TRACE(where);
    ASSERT_TRUE(h_.Drag(At(where) + Vec3{0.2f, 0.2f, 0}, At("PlateB"), 4));
  }
  ASSERT_TRUE(h_.Drag(At("Source") + Vec3{1.3f, 0, 0}, At("PlateB"), 4)) << "just past the source's edge";
  EXPECT_EQ(h_.Field("Source", "DragSource.handedOut"), Json(0));
  EXPECT_EQ(h_.Field("PlateB", "DropTarget.landed"), Json(0));
}

}  // namespace
}  // namespace velmo::test
