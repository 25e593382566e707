// The world side of the pointer: the camera's screen <-> world mapping, ray casts against colliders,
// and the mouse events world objects get when no UI element is in the way.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Describe.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayout.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider.h"
#include "engine/world/Physics.h"
#include "engine/world/Renderer.h"
#include "engine/world/WorldPointerHandler.h"
#include "tests/support/RuntimeTest.h"

namespace velmo {
namespace {

// Drives simulated pointer input and direct ray casts through a small scene and checks what world
// objects report back. The behaviour here appends its object's name and the event to one static
// list, so a test can compare the exact order of events across frames. That list outlives a single
// test, which is why the fixture empties it during set-up. The fixture's helpers place cameras and
// box colliders at fixed positions, so expected values follow from plain arithmetic on a 1920 x
// 1080 screen. The last test leaves the pointer aside and reads renderer materials through the
// field registry.
class WorldTestMouse : public Behaviour, public WorldPointerHandler {
  VELMO_CLASS(WorldTestMouse)
 public:
  static inline std::vector<std::string> log;
  void OnMouseDown() override { log.push_back(go().name + ":down"); }
  void OnMouseDrag() override { log.push_back(go().name + ":drag"); }
  void OnMouseUp() override { log.push_back(go().name + ":up"); }
  void OnMouseUpAsButton() override { log.push_back(go().name + ":button"); }
};

class WorldTest : public test::RuntimeTest {
 protected:
  void SetUp() override {
    // SetUp runs before each test, but the registry is shared by the process, so the static flag
    // lets the class be added only once.
    static bool registered = false;
    if (!registered) {
      registered = true;
      Registry::Get().Add<WorldTestMouse>();
    }
    RuntimeTest::SetUp();
    WorldTestMouse::log.clear();
  }

  using RuntimeTest::Root;
  // Declaring this overload would hide the base class's Root functions, so the using-declaration
  // brings them back; the last line needs the one that takes a unique_ptr. Ownership passes on
  // there, and callers get a plain pointer.
  static GameObject* Root(const std::string& name, Vec3 pos) {
    auto g = std::make_unique<GameObject>(name);
    g->setLocalPosition(pos);
    return Root(std::move(g));
  }
  // The size is half the height of the view in world units: 5 shows 10 units over 1080 pixels, or
  // 108 pixels a unit. The default tag is the one Camera::main() prefers.
  static Camera* MakeCamera(Vec3 pos, float size, const std::string& tag = "MainCamera") {
    GameObject* g = Root("Camera", pos);
    g->tag = tag;
    Camera* c = g->AddComponent<Camera>();
    c->setOrthographicSize(size);
    return c;
  }
  static BoxCollider* Box(const std::string& name, Vec3 pos, Vec3 size) {
    BoxCollider* b = Root(name, pos)->AddComponent<BoxCollider>();
    b->setSize(size);
    return b;
  }
};

TEST_F(WorldTest, TheCameraMapsScreenPixelsToWorldUnitsAndBack) {
  Camera* cam = MakeCamera({2, 1, -10}, 5);
  // The half width is the half height times the aspect ratio, about 8.89 units here.
  const float halfW = 5 * 1920.0f / 1080.0f;
  struct Case {
    Vec2 screen;
    Vec2 world;
  };
  // Screen y grows downwards and world y upwards, so pixel row 0 is the top edge, 1 + 5 = 6. The
  // last case lies halfway from the centre to the bottom right corner: y = 1 - 5 / 2 = -1.5.
  const Case cases[] = {{{960, 540}, {2, 1}},
                        {{0, 0}, {2 - halfW, 6}},
                        {{1920, 1080}, {2 + halfW, -4}},
                        {{960, 0}, {2, 6}},
                        {{1440, 810}, {2 + halfW / 2, -1.5f}}};
  for (const Case& c : cases) {
    // A depth of 10 from a camera at z = -10 lands on the plane z = 0, which lets the way back
    // start from the same point and expect 10 again.
    const Vec3 w = cam->ScreenToWorldPoint({c.screen.x, c.screen.y, 10});
    EXPECT_NEAR(w.x, c.world.x, 1e-4);
    EXPECT_NEAR(w.y, c.world.y, 1e-4);
    EXPECT_NEAR(w.z, 0, 1e-5) << "screen z is the distance in front of the camera";
    const Vec3 s = cam->WorldToScreenPoint({c.world.x, c.world.y, 0});
    // The pixel tolerance is wider because an error of 1e-4 units is already about 0.01 pixels.
    EXPECT_NEAR(s.x, c.screen.x, 1e-2);
    EXPECT_NEAR(s.y, c.screen.y, 1e-2);
    EXPECT_NEAR(s.z, 10, 1e-5);
  }
  // An orthographic ray starts at the pixel's own world position on the camera's plane and runs
  // parallel to the view, so only its origin depends on the pixel.
  const Ray r = cam->ScreenPointToRay({960, 0});
  EXPECT_NEAR(r.origin.y, 6, 1e-4);
  EXPECT_NEAR(r.origin.z, -10, 1e-5);
  EXPECT_EQ(r.direction, (Vec3{0, 0, 1}));

  // The tagged camera is the main one even when another came first; a switched-off one never is.
  Camera* other = MakeCamera({0, 0, -10}, 3, "Untagged");
  EXPECT_EQ(Camera::main(), cam);
  // With the tagged camera off, an enabled untagged one serves as the main camera; once that
  // object is inactive too, the result is null.
  cam->setEnabled(false);
  EXPECT_EQ(Camera::main(), other);
  other->go().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(WorldTest, ARayCastHitsTheNearestEnabledCollider) {
  MakeCamera({0, 0, -10}, 5);
  BoxCollider* far = Box("Far", {0, 0, 2}, {2, 2, 1});
  // Added second but closer: its front face is at -1 - 0.5 = -1.5, which is 8.5 from the ray's
  // origin at z = -10. The far box starts at 1.5, or 11.5 away.
  BoxCollider* near = Box("Near", {0.5f, 0, -1}, {2, 2, 1});
  near->go().AddComponent<SpriteRenderer>();
  const Ray ray{{0, 0, -10}, {0, 0, 1}};

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.gameObject, &near->go()) << "nearer the camera wins, whatever the hierarchy order";
  EXPECT_NEAR(hit.distance, 8.5f, 1e-4);
  EXPECT_NEAR(hit.point.z, -1.5f, 1e-4);
  const auto all = Physics::RaycastAll(ray);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].gameObject, &far->go());
  EXPECT_FALSE(Physics::Raycast(ray, hit, 5)) << "beyond the distance limit";

  near->setEnabled(false);
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.gameObject, &far->go()) << "a switched-off collider is not hit";
  far->go().SetActive(false);
  EXPECT_FALSE(Physics::Raycast(ray, hit)) << "nor is one on an inactive object";
  // Switched on again so that the miss comes from the position alone: the box spans x from -0.5 to
  // 1.5, and the ray passes at 1.6.
  near->setEnabled(true);
  EXPECT_FALSE(Physics::Raycast({{1.6f, 0, -10}, {0, 0, 1}}, hit)) << "past the box's edge";

  // Two boxes at the same depth: the one drawn on top is hit.
  BoxCollider* a = Box("A", {5, 5, 0}, {1, 1, 0});
  BoxCollider* b = Box("B", {5, 5, 0}, {1, 1, 0});
  ASSERT_TRUE(Physics::Raycast({{5, 5, -10}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.gameObject, &b->go()) << "later in the hierarchy";
  a->go().AddComponent<SpriteRenderer>()->setSortingOrder(3);
  ASSERT_TRUE(Physics::Raycast({{5, 5, -10}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.gameObject, &a->go()) << "a higher sorting order";
}

TEST_F(WorldTest, ACollidersBoxTurnsAndScalesWithItsObject) {
  // A flat 10 x 10 mesh in the x-z plane, turned 90 degrees about x to face the camera and scaled
  // down, as the cafe's ingredient items are.
  GameObject* item = Root("Item", {1, 2, -1});
  item->setLocalEulerAngles({90, 180, 0});
  // The quarter turn about x brings the mesh's z extent onto world y. The half sizes become 10 x
  // 0.17 / 2 = 0.85 across and 10 x 0.135 / 2 = 0.675 up, so the right edge is at 1.85, between
  // the two rays below.
  item->setLocalScale({0.17f, 0.01f, 0.135f});
  MeshCollider* mesh = item->AddComponent<MeshCollider>();
  mesh->setSize({10, 0, 10});
  const Bounds b = mesh->bounds();
  EXPECT_NEAR(b.min.x, 1 - 0.85f, 1e-4);
  EXPECT_NEAR(b.max.x, 1 + 0.85f, 1e-4);
  EXPECT_NEAR(b.min.y, 2 - 0.675f, 1e-4);
  EXPECT_NEAR(b.max.y, 2 + 0.675f, 1e-4);
  EXPECT_NEAR(b.size().z, 0, 1e-4);
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast({{1.8f, 2.6f, -10}, {0, 0, 1}}, hit));
  EXPECT_FALSE(Physics::Raycast({{1.9f, 2, -10}, {0, 0, 1}}, hit));
}

TEST_F(WorldTest, WorldObjectsGetMouseEventsWhenNoUiIsInTheWay) {
  MakeCamera({0, 0, -10}, 5);
  BoxCollider* grill = Box("Grill", {0, 0, 0}, {2, 2, 1});
  grill->go().AddComponent<WorldTestMouse>();
  const auto centre = ScreenCenter(grill->go());
  ASSERT_TRUE(centre.has_value());
  EXPECT_NEAR(centre->x, 960, 1e-3);
  EXPECT_NEAR(centre->y, 540, 1e-3);
  EXPECT_EQ(EventSystem::HitTest(*centre), &grill->go());
  using Log = std::vector<std::string>;

  Input::PointerDown(960, 540);
  Frame();
  // Twenty pixels are about 0.19 units, so the pointer is still over the box, which reaches 1 unit
  // from its centre, and the release counts as a button press.
  Input::PointerMove(980, 560);
  Frame();
  Input::PointerUp();
  Frame();
  EXPECT_EQ(WorldTestMouse::log, (Log{"Grill:down", "Grill:drag", "Grill:up", "Grill:button"}));
  WorldTestMouse::log.clear();

  // Released elsewhere: up, but not as a button.
  Input::PointerDown(960, 540);
  Frame();
  // The move and the release fall in the same frame, and no drag is expected between down and up.
  Input::PointerMove(10, 10);
  Input::PointerUp();
  Frame();
  EXPECT_EQ(WorldTestMouse::log, (Log{"Grill:down", "Grill:up"}));
  WorldTestMouse::log.clear();

  // A UI image over it takes the press; the world hears nothing.
  auto cv = std::make_unique<GameObject>("Canvas");
  cv->AddComponent<Canvas>();
  GameObject* canvas = Root(std::move(cv));
  auto panel = std::make_unique<GameObject>("Panel");
  // Anchors at opposite corners with no extra size stretch the panel over the whole canvas, so it
  // covers the grill's centre.
  panel->rect().anchorMin = {0, 0};
  panel->rect().anchorMax = {1, 1};
  panel->rect().sizeDelta = {0, 0};
  canvas->AddChild(std::move(panel))->AddComponent<Image>();
  Input::PointerDown(960, 540);
  Frame();
  Input::PointerUp();
  Frame();
  EXPECT_TRUE(WorldTestMouse::log.empty());
  EXPECT_EQ(EventSystem::HitTest({960, 540}), canvas->Find("Panel"));
}

TEST_F(WorldTest, RenderersSwapNamedMaterialsAndCopyThem) {
  MeshRenderer* r = Root("Light", {})->AddComponent<MeshRenderer>();
  // A material may be a bare picture name or an object whose name differs from its texture.
  const Json mats = Json::array({"light_idle", Json{{"name", "ready"}, {"texture", "light_on"}, {"color", "#00ff00"}}});
  struct Ctx : ReadContext {
    void ResolveLater(std::string, std::function<bool(GameObject*, std::string&)>) override {}
    const GameObject* LoadTemplate(const std::string&, std::string&) override { return nullptr; }
    bool PictureExists(const std::string& n) override { return n == "light_idle" || n == "light_on"; }
    bool SoundExists(const std::string&, double*) override { return false; }
  } ctx;
  std::string err;
  const FieldInfo* f = Registry::Get().Find("MeshRenderer")->FindField("materials");
  ASSERT_TRUE(f->read(*r, mats, ctx, err)) << err;
  EXPECT_TRUE(f->read(*r, Json::array({"no_such_picture"}), ctx, err))
      << "a missing picture draws as a plain rectangle";
  EXPECT_EQ(r->materials().at(0).texture.name, "no_such_picture");
  // The read before this replaced the whole list, so the two materials are loaded again for the
  // checks below.
  ASSERT_TRUE(f->read(*r, mats, ctx, err)) << err;

  EXPECT_TRUE(r->SetMaterialByName("ready"));
  EXPECT_EQ(r->sprite().name, "light_on");
  // The colour was written without an alpha, which reads as fully opaque.
  EXPECT_EQ(r->color(), (Color{0, 1, 0, 1}));
  r->setAlpha(0.5f);
  EXPECT_EQ(r->materials()[1].color.a, 1.0f) << "tinting the renderer leaves its material list alone";
  // Taken after the alpha change, so that only the failed lookup and the repeated material could
  // move it.
  const uint64_t stamp = r->go().changeStamp();
  EXPECT_FALSE(r->SetMaterialByName("missing"));
  r->setMaterial(r->material());
  EXPECT_EQ(r->go().changeStamp(), stamp) << "setting the same material again draws nothing new";
}

}  // namespace
}  // namespace velmo
