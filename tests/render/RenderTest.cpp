// What a player sees: small scenes drawn offscreen by the software renderer and checked by pixels —
// colours at their rectangles, fills, transparency groups, Chinese text, what lies on top, pictures
// and world renderers — plus the idle check (an unchanged frame draws nothing) and the texture cache.
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/render/DrawList.h"
#include "engine/render/Offscreen.h"
#include "engine/render/PictureStore.h"
#include "engine/render/Pictures.h"
#include "engine/render/ScenePictures.h"
#include "engine/text/Font.h"
#include "engine/text/TextRender.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Renderer.h"
#include "engine/world/TextMesh.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/ScratchAssets.h"

namespace velmo {
namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r = 0, g = 0, b = 0;
};
Rgb ToRgb(uint32_t argb) {
  return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF)};
}
bool Near(Rgb a, Rgb b, int tol = 3) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
std::string Str(Rgb c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

const Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

class RenderTest : public test::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    std::string err;
    ASSERT_TRUE(Fonts::Get().Init(err)) << err;
    fs::create_directories(dir_ / "art");
    ForgetPictures();
  }
  void TearDown() override {
    RuntimeTest::TearDown();
    ForgetPictures();
  }

  GameObject* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
    auto g = std::make_unique<GameObject>(name);
    g->AddComponent<Canvas>()->setSortingOrder(order);
    return Root(std::move(g));
  }
  // A UI child whose lower-left corner is at `pos` (UI space: y up from the bottom of the screen).
  static GameObject* Box(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
    auto g = std::make_unique<GameObject>(name);
    RectTransform& r = g->rect();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    return parent->AddChild(std::move(g));
  }
  static Image* Solid(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, Color c) {
    Image* img = Box(parent, name, pos, size)->AddComponent<Image>();
    img->setColor(c);
    return img;
  }
  // Writes a PNG of w x h whose left half is red and right half blue, top row green.
  void WritePicture(const std::string& name, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] =
            y == 0 ? 0xFF00FF00u : (x < w / 2 ? 0xFFFF0000u : 0xFF0000FFu);
    ASSERT_EQ(IMG_SavePNG(s, (dir_ / "art" / (name + ".png")).c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
  }
  Rgb At(float x, float y) { return ToRgb(target_.Pixel(static_cast<int>(x), static_cast<int>(y))); }
  void Draw() { target_.Render(BuildDrawList()); }
  // Screen y (down from the top) of a UI y (up from the bottom).
  static float SY(float uiY) { return kReferenceHeight - uiY; }

  test::ScratchAssets assets_{"render"};  // pictures the tests write go to its art/
  fs::path dir_ = assets_.path();
  OffscreenTarget target_;
};

TEST_F(RenderTest, AnImageFillsItsRectangleInItsColourAndNothingElse) {
  GameObject* canvas = MakeCanvas();
  Solid(canvas, "Red", {100, 100}, {200, 100}, {1, 0, 0, 1});
  Draw();
  ASSERT_TRUE(target_.ok()) << target_.error();
  EXPECT_TRUE(Near(At(200, SY(150)), kRed));
  EXPECT_TRUE(Near(At(101, SY(101)), kRed));
  EXPECT_TRUE(Near(At(298, SY(198)), kRed));
  for (Vec2 outside : {Vec2{98, SY(150)}, Vec2{302, SY(150)}, Vec2{200, SY(98)}, Vec2{200, SY(202)}})
    EXPECT_TRUE(Near(At(outside.x, outside.y), kBlack)) << outside.x << "," << outside.y;
}

TEST_F(RenderTest, FillsShowTheirShareFromTheRightStart) {
  // A 200 x 200 green image with its centre at (1000, 500) in UI space.
  struct Case {
    FillMethod method;
    float amount;
    std::vector<Vec2> shown;  // offsets from the centre, UI space (y up)
    std::vector<Vec2> hidden;
  };
  const Case cases[] = {
      // A quarter of a clockwise sweep from the top is the upper-right quarter.
      {FillMethod::Radial360, 0.25f, {{50, 50}, {10, 90}, {90, 10}}, {{-50, 50}, {-50, -50}, {50, -50}}},
      // Half of it is the right half; three quarters leaves only the upper-left quarter out.
      {FillMethod::Radial360, 0.5f, {{50, 50}, {50, -50}}, {{-50, 50}, {-50, -50}}},
      {FillMethod::Radial360, 0.75f, {{50, 50}, {50, -50}, {-50, -50}}, {{-50, 50}}},
      // Horizontal fills from the left.
      {FillMethod::Horizontal, 0.3f, {{-90, 0}, {-50, 80}}, {{0, 0}, {50, 0}}},
      {FillMethod::Radial360, 0.0f, {}, {{50, 50}, {-50, -50}}},
  };
  for (const Case& c : cases) {
    Runtime::Get().Reset();
    GameObject* canvas = MakeCanvas();
    Image* img = Solid(canvas, "Clock", {900, 400}, {200, 200}, {0, 1, 0, 1});
    img->setFillMethod(c.method);
    img->setFillAmount(c.amount);
    Draw();
    for (Vec2 p : c.shown)
      EXPECT_TRUE(Near(At(1000 + p.x, SY(500 + p.y)), kGreen)) << "amount " << c.amount << " should show " << p.x << ","
                                                               << p.y << " got " << Str(At(1000 + p.x, SY(500 + p.y)));
    for (Vec2 p : c.hidden)
      EXPECT_TRUE(Near(At(1000 + p.x, SY(500 + p.y)), kBlack)) << "amount " << c.amount << " should hide " << p.x << ","
                                                               << p.y << " got " << Str(At(1000 + p.x, SY(500 + p.y)));
  }
}

TEST_F(RenderTest, ATransparencyGroupAtHalfAlphaBlendsWithWhatIsBelow) {
  GameObject* canvas = MakeCanvas();
  Solid(canvas, "Under", {0, 0}, {400, 400}, {1, 0, 0, 1});
  GameObject* group = Box(canvas, "Group", {0, 0}, {400, 400});
  group->AddComponent<CanvasGroup>()->setAlpha(0.5f);
  Solid(group, "Over", {100, 100}, {200, 200}, {0, 0, 1, 1});
  Draw();
  EXPECT_TRUE(Near(At(200, SY(200)), Rgb{128, 0, 127}, 4)) << Str(At(200, SY(200)));
  EXPECT_TRUE(Near(At(50, SY(50)), kRed));  // outside the blue image the red is untouched
}

TEST_F(RenderTest, HierarchyOrderAndCanvasOrderDecideWhatIsOnTop) {
  GameObject* canvas = MakeCanvas("Back");
  Image* red = Solid(canvas, "Red", {100, 100}, {200, 200}, {1, 0, 0, 1});
  Solid(canvas, "Green", {200, 200}, {200, 200}, {0, 1, 0, 1});
  Draw();
  EXPECT_TRUE(Near(At(250, SY(250)), kGreen)) << "the later sibling is drawn over the earlier one";
  red->go().SetAsLastSibling();
  Draw();
  EXPECT_TRUE(Near(At(250, SY(250)), kRed)) << "moving it last puts it on top";

  // A canvas with a higher sorting order is on top though it comes first in the hierarchy.
  Runtime::Get().Reset();
  GameObject* front = MakeCanvas("Front", 5);
  Solid(front, "Blue", {0, 0}, {300, 300}, {0, 0, 1, 1});
  GameObject* back = MakeCanvas("Back", 0);
  Solid(back, "Red", {0, 0}, {300, 300}, {1, 0, 0, 1});
  Draw();
  EXPECT_TRUE(Near(At(150, SY(150)), kBlue));
}

// Pixels of the target differing from the background inside a screen rectangle.
int CountInk(OffscreenTarget& t, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if ((t.Pixel(x, y) & 0xFFFFFF) != 0) ++n;
  return n;
}

TEST_F(RenderTest, ChineseTextDrawsRealGlyphsInsideItsRectangle) {
  GameObject* canvas = MakeCanvas();
  auto text = [&](const std::string& name, float x, const std::string& s) {
    Text* t = Box(canvas, name, {x, 500}, {200, 100})->AddComponent<Text>();
    t->setText(s);
    t->setFontSize(64);
    t->setColor({1, 1, 1, 1});
    return t;
  };
  text("Zhong", 100, "中");
  text("Wen", 400, "文");
  text("Zhong2", 700, "中");
  Draw();
  const int inkA = CountInk(target_, 100, static_cast<int>(SY(600)), 300, static_cast<int>(SY(500)));
  EXPECT_GT(inkA, 300) << "the glyph draws";
  EXPECT_EQ(CountInk(target_, 0, 0, 1920, static_cast<int>(SY(600)) - 2), 0) << "nothing above the texts";
  // A font without the glyphs draws the same empty box for every character; real glyphs differ.
  int differ = 0, same = 0;
  for (int y = static_cast<int>(SY(600)); y < static_cast<int>(SY(500)); ++y)
    for (int x = 0; x < 200; ++x) {
      differ += (target_.Pixel(100 + x, y) != target_.Pixel(400 + x, y));
      same += (target_.Pixel(100 + x, y) != target_.Pixel(700 + x, y));
    }
  EXPECT_GT(differ, 100) << "two different characters look different";
  EXPECT_EQ(same, 0) << "the same character looks the same";
}

TEST_F(RenderTest, RichTextColoursAndTheOutlineShowInTheirColours) {
  GameObject* canvas = MakeCanvas();
  GameObject* box = Box(canvas, "Label", {100, 500}, {800, 120});
  Text* t = box->AddComponent<Text>();
  t->setText("<color=#ff0000>RRRR</color>WWWW");
  t->setFontSize(80);
  t->setColor({1, 1, 1, 1});
  Draw();
  int red = 0, white = 0, blue = 0;
  auto count = [&] {
    red = white = blue = 0;
    for (int y = static_cast<int>(SY(620)); y < static_cast<int>(SY(500)); ++y)
      for (int x = 100; x < 900; ++x) {
        const Rgb c = ToRgb(target_.Pixel(x, y));
        red += Near(c, kRed, 8);
        white += Near(c, kWhite, 8);
        blue += Near(c, kBlue, 8);
      }
  };
  count();
  EXPECT_GT(red, 200);
  EXPECT_GT(white, 200);
  EXPECT_EQ(blue, 0);
  Outline* o = box->AddComponent<Outline>();
  o->setEffectColor({0, 0, 1, 1});
  o->setEffectDistance({3, -3});
  Draw();
  count();
  EXPECT_GT(blue, 200) << "the outline colour shows around the letters";
  EXPECT_GT(red, 100);
}

TEST_F(RenderTest, PicturesDrawTheRightWayUpAndFollowFlipsAndOffsets) {
  WritePicture("halves", 64, 64);
  // UI image: red on the left, blue on the right, the green row at the top.
  GameObject* canvas = MakeCanvas();
  Image* img = Box(canvas, "Pic", {100, 100}, {256, 256})->AddComponent<Image>();
  img->setSprite("halves");
  Draw();
  EXPECT_TRUE(Near(At(150, SY(228)), kRed)) << Str(At(150, SY(228)));
  EXPECT_TRUE(Near(At(300, SY(228)), kBlue));
  EXPECT_TRUE(Near(At(228, SY(354)), kGreen, 40)) << "top row " << Str(At(228, SY(354)));

  // World: 64 px at 100 px a unit is 0.64 units; a camera of size 5 shows 108 screen px a unit.
  Runtime::Get().Reset();
  auto cam = std::make_unique<GameObject>("Main Camera");
  cam->tag = "MainCamera";
  cam->setLocalPosition({0, 0, -10});
  cam->AddComponent<Camera>();
  Root(std::move(cam));
  GameObject* quad = Root("Quad");
  quad->setLocalScale({4, 4, 1});  // 2.56 units = about 276 px
  auto* r = quad->AddComponent<SpriteRenderer>();
  r->setSprite(SpriteRef{"halves"});
  struct Case {
    bool flip;
    Vec2 offset;
    Rgb left, right;
  };
  for (const Case& c :
       {Case{false, {0, 0}, kRed, kBlue}, Case{true, {0, 0}, kBlue, kRed}, Case{false, {0.5f, 0}, kBlue, kRed}}) {
    r->setFlipX(c.flip);
    r->setTextureOffset(c.offset);
    Draw();
    EXPECT_TRUE(Near(At(960 - 60, 560), c.left))
        << "flip " << c.flip << " offset " << c.offset.x << " " << Str(At(900, 560));
    EXPECT_TRUE(Near(At(960 + 60, 560), c.right)) << "flip " << c.flip << " offset " << c.offset.x;
  }
  EXPECT_FALSE(Near(At(960 + 200, 560), kRed)) << "the quad ends where its size says";
}

void SetFields(Component& c, const Json& fields);

TEST_F(RenderTest, WorldShapesTurnInThreeDimensionsAndVanishEdgeOn) {
  WritePicture("halves", 64, 64);
  auto cam = std::make_unique<GameObject>("Main Camera");
  cam->tag = "MainCamera";
  cam->setLocalPosition({0, 0, -10});
  cam->AddComponent<Camera>();  // size 5: 108 screen px a world unit, looking along +z
  Root(std::move(cam));
  // A cafe item: a 10 x 10 plane in local XZ, turned (90, 180, 0) and scaled (0.17, 0.01, 0.135), faces
  // the camera as 1.7 x 1.35 units = 183.6 x 145.8 px around the centre, the picture upright.
  GameObject* item = Root("Item");
  item->setLocalEulerAngles({90, 180, 0});
  item->setLocalScale({0.17f, 0.01f, 0.135f});
  auto* r = item->AddComponent<MeshRenderer>();
  r->setMesh(MeshShape::Plane);
  r->setMaterial(Material{"halves", SpriteRef{"halves"}});
  Draw();
  const Rgb bg = At(5, 5);  // the camera's background
  EXPECT_TRUE(Near(At(960 - 80, 560), kRed)) << Str(At(880, 560));
  EXPECT_TRUE(Near(At(960 + 80, 560), kBlue)) << Str(At(1040, 560));
  EXPECT_TRUE(Near(At(960, 540 - 72), kGreen, 40)) << "the top row is up: " << Str(At(960, 468));
  for (Vec2 out : {Vec2{960 - 96, 540}, Vec2{960 + 96, 540}, Vec2{960, 540 - 78}, Vec2{960, 540 + 78}})
    EXPECT_TRUE(Near(At(out.x, out.y), bg)) << "outside the 184 x 146 px rectangle at " << out.x << "," << out.y;

  // Turned so that its face is edge-on to the camera: nothing is drawn at all.
  item->setLocalEulerAngles({0, 180, 0});
  EXPECT_TRUE(BuildDrawList().items.empty());
  Draw();
  EXPECT_TRUE(Near(At(960, 540), bg));

  // A quad seen from behind (turned 180 about y) still draws, mirrored; turned 90 about x it vanishes.
  r->setMesh(MeshShape::Quad);
  item->setLocalScale({2, 2, 1});
  Draw();
  EXPECT_TRUE(Near(At(960 - 60, 560), kBlue)) << Str(At(900, 560));
  EXPECT_TRUE(Near(At(960 + 60, 560), kRed));
  item->setLocalEulerAngles({90, 0, 0});
  EXPECT_TRUE(BuildDrawList().items.empty());

  // A 3D text sorts among the renderers by its own order: a label on a panel drawn above it.
  item->setLocalEulerAngles({0, 0, 0});
  r->setSortingOrder(20);
  auto* label = Root("Label")->AddComponent<TextMesh>();
  label->setText("Next");
  SetFields(*label, {{"sortingOrder", 22}});
  DrawList list = BuildDrawList();
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_EQ(list.items.back().kind, DrawItem::Kind::Text);
  SetFields(*label, {{"sortingOrder", 0}});
  list = BuildDrawList();
  EXPECT_EQ(list.items.front().kind, DrawItem::Kind::Text) << "order 0 stays under the panel";
}

// Sets fields the way a scene file does.
class NoContext : public ReadContext {
 public:
  void ResolveLater(std::string, std::function<bool(GameObject*, std::string&)>) override {}
  const GameObject* LoadTemplate(const std::string&, std::string&) override { return nullptr; }
  bool PictureExists(const std::string&) override { return true; }
  bool SoundExists(const std::string&, double*) override { return true; }
};
void SetFields(Component& c, const Json& fields) {
  NoContext ctx;
  const ClassInfo* info = Registry::Get().Find(c.ClassName());
  ASSERT_NE(info, nullptr);
  for (auto& [k, v] : fields.items()) {
    const FieldInfo* f = info->FindField(k);
    ASSERT_NE(f, nullptr) << k;
    std::string err;
    ASSERT_TRUE(f->read(c, v, ctx, err)) << k << ": " << err;
  }
}

// A bar stood upright (turned a quarter) under a customer seen from behind (turned 180 about y): the
// picture runs along the bar's length both ways round, mirrored across it from behind.
TEST_F(RenderTest, AQuarterTurnedPictureRunsAlongItsLengthAlsoSeenFromBehind) {
  WritePicture("halves", 64, 16);  // left half red, right half blue, top row green
  auto cam = std::make_unique<GameObject>("Main Camera");
  cam->tag = "MainCamera";
  cam->setLocalPosition({0, 0, -10});
  cam->AddComponent<Camera>();
  Root(std::move(cam));
  GameObject* holder = Root("Holder");
  GameObject* bar = holder->AddChild(std::make_unique<GameObject>("Bar"));
  bar->setLocalEulerAngles({0, 0, 90});
  auto* r = bar->AddComponent<MeshRenderer>();
  r->setSize({2, 0.5f});  // 216 x 54 px, standing: x 933..987, y 432..648
  r->setMaterial(Material{"halves", SpriteRef{"halves"}});
  for (float turn : {0.f, 180.f}) {
    holder->setLocalEulerAngles({0, turn, 0});
    Draw();
    for (float x : {945.f, 960.f, 975.f}) {
      EXPECT_TRUE(Near(At(x, 600), kRed))
          << "turned " << turn << ": the left half is the foot at x " << x << ": " << Str(At(x, 600));
      EXPECT_TRUE(Near(At(x, 470), kBlue))
          << "turned " << turn << ": the right half is the top at x " << x << ": " << Str(At(x, 470));
    }
  }
}

TEST_F(RenderTest, ParticlesDrawAsDiscsOfTheirColourAndGoWithTheirObject) {
  GameObject* canvas = MakeCanvas();
  GameObject* smoke = Box(canvas, "Smoke", {500, 500}, {0, 0});
  auto* p = smoke->AddComponent<ParticleEmitter>();
  SetFields(*p, {{"startSize", 40},
                 {"endSize", 40},
                 {"startSpeed", 0},
                 {"spread", 0},
                 {"rate", 60},
                 {"lifetime", 10},
                 {"startColor", {1, 0, 0, 1}},
                 {"endColor", {1, 0, 0, 1}}});
  p->Play();
  Frames(10);
  ASSERT_FALSE(p->particles().empty());
  Draw();
  EXPECT_TRUE(Near(At(500, SY(500)), kRed)) << Str(At(500, SY(500)));
  EXPECT_TRUE(Near(At(500 + 16, SY(500)), kRed)) << "inside the disc";
  EXPECT_TRUE(Near(At(500 + 19, SY(500 + 19)), kBlack)) << "a disc, not a square";
  smoke->SetActive(false);
  Draw();
  EXPECT_TRUE(Near(At(500, SY(500)), kBlack));
}

TEST_F(RenderTest, AnUnchangedFrameHasTheSameDrawListAndEveryVisibleChangeBreaksIt) {
  GameObject* canvas = MakeCanvas();
  Image* img = Solid(canvas, "Img", {100, 100}, {100, 100}, {1, 0, 0, 1});
  Text* txt = Box(canvas, "Txt", {300, 100}, {300, 100})->AddComponent<Text>();
  txt->setText("Play");
  const DrawList before = BuildDrawList();
  Frame();
  EXPECT_TRUE(BuildDrawList() == before) << "an idle frame draws nothing new";

  struct Change {
    const char* what;
    std::function<void()> apply, undo;
  };
  const Change changes[] = {
      {"colour",
       [&] {
         img->setColor({0, 1, 0, 1});
       },
       [&] {
         img->setColor({1, 0, 0, 1});
       }},
      {"alpha", [&] { img->setAlpha(0.5f); }, [&] { img->setAlpha(1); }},
      {"fill", [&] { img->setFillMethod(FillMethod::Horizontal), img->setFillAmount(0.5f); },
       [&] { img->setFillMethod(FillMethod::None), img->setFillAmount(1); }},
      {"move",
       [&] {
         img->go().setAnchoredPosition({101, 100});
       },
       [&] {
         img->go().setAnchoredPosition({100, 100});
       }},
      {"scale",
       [&] {
         img->go().setLocalScale({1.1f, 1, 1});
       },
       [&] {
         img->go().setLocalScale({1, 1, 1});
       }},
      {"hide", [&] { img->go().SetActive(false); }, [&] { img->go().SetActive(true); }},
      {"text", [&] { txt->setText("Plays"); }, [&] { txt->setText("Play"); }},
      {"picture", [&] { img->setSprite("other"); }, [&] { img->setSprite(""); }},
  };
  for (const Change& c : changes) {
    c.apply();
    EXPECT_FALSE(BuildDrawList() == before) << c.what;
    c.undo();
    EXPECT_TRUE(BuildDrawList() == before) << c.what << " undone";
  }
}

// The window builds each frame into the storage of the frame before it; what an earlier frame laid
// out (a text's block, a picture name, a group's alpha, a parent's rectangle) must never show again
// once it changed.
TEST_F(RenderTest, AListBuiltIntoLastFramesStorageShowsEveryChangeOfTheFrame) {
  WritePicture("halves", 16, 16);
  WritePicture("halves_again", 16, 16);
  GameObject* canvas = MakeCanvas();
  GameObject* panel = Box(canvas, "Panel", {100, 100}, {400, 300});
  CanvasGroup* group = panel->AddComponent<CanvasGroup>();
  // Stretched over its panel: it follows the panel's size.
  GameObject* fill = Box(panel, "Fill", {0, 0}, {0, 0});
  fill->rect().anchorMax = {1, 1};
  Image* back = fill->AddComponent<Image>();
  back->setColor({1, 0, 0, 1});
  Image* pic = Box(panel, "Pic", {10, 10}, {64, 64})->AddComponent<Image>();
  pic->setSprite("halves");
  Text* label = Box(canvas, "Label", {1000, 500}, {400, 120})->AddComponent<Text>();
  label->setText("WWWW");
  label->setFontSize(80);
  label->setColor({1, 1, 1, 1});
  DrawList list;
  auto draw = [&] {
    BuildDrawList(list);
    target_.Render(list);
  };
  auto inkOf = [&](Rgb want) {
    int n = 0;
    for (int y = static_cast<int>(SY(620)); y < static_cast<int>(SY(500)); ++y)
      for (int x = 1000; x < 1400; ++x) n += Near(ToRgb(target_.Pixel(x, y)), want, 8);
    return n;
  };
  draw();
  draw();
  ASSERT_TRUE(Near(At(300, SY(300)), kRed));
  ASSERT_GT(inkOf(kWhite), 200);

  group->setAlpha(0.5f);
  draw();
  EXPECT_TRUE(Near(At(300, SY(300)), Rgb{128, 0, 0}, 4)) << "a group's new alpha: " << Str(At(300, SY(300)));
  group->setAlpha(1);
  panel->setAnchoredPosition({600, 100});
  draw();
  EXPECT_TRUE(Near(At(300, SY(300)), kBlack)) << "the moved panel left its old place";
  EXPECT_TRUE(Near(At(800, SY(300)), kRed)) << "and its children went with it";
  panel->setSizeDelta({800, 300});
  draw();
  EXPECT_TRUE(Near(At(1300, SY(300)), kRed)) << "a child stretched over its panel follows the panel's new size";

  label->setColor({0, 0, 1, 1});
  draw();
  EXPECT_EQ(inkOf(kWhite), 0) << "a recoloured text shows no old colour";
  EXPECT_GT(inkOf(kBlue), 200);
  label->setText("");
  draw();
  EXPECT_EQ(inkOf(kBlue), 0) << "an emptied text is gone";

  // The same picture name on another image, then another picture on the first: each draws its own.
  pic->setSprite("halves_again");
  draw();
  EXPECT_TRUE(Near(At(660, SY(140)), kBlue)) << "the picture's right half";
  EXPECT_TRUE(Near(At(660, SY(173)), kGreen)) << "and its top row";
  pic->setSprite("");
  pic->setColor({0, 1, 0, 1});
  draw();
  EXPECT_TRUE(Near(At(660, SY(140)), kGreen)) << "a picture taken away leaves the image's plain colour";
}

// What lies under a full-screen layer is left out only when nothing of it could show through.
TEST_F(RenderTest, WhatAFullScreenLayerCoversShowsThroughEveryGapInIt) {
  WritePicture("solid", 32, 32);
  {
    // A picture with a transparent hole in its middle.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] =
            (x >= 8 && x < 24 && y >= 8 && y < 24) ? 0x00000000u : 0xFF00FF00u;
    ASSERT_EQ(IMG_SavePNG(s, (dir_ / "art" / "holed.png").c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
  }
  struct Case {
    const char* what;
    std::string picture;
    Color color;
    bool clipped;  // under a mask smaller than the screen
    bool underShows;
  };
  const Case cases[] = {
      {"an opaque picture", "solid", {1, 1, 1, 1}, false, false},
      {"a plain rectangle", "", {0, 0, 1, 1}, false, false},
      {"a picture with a hole", "holed", {1, 1, 1, 1}, false, true},
      {"an opaque picture at half alpha", "solid", {1, 1, 1, 0.5f}, false, true},
      {"an opaque picture inside a mask", "solid", {1, 1, 1, 1}, true, true},
  };
  for (const Case& c : cases) {
    Runtime::Get().Reset();
    GameObject* canvas = MakeCanvas();
    Solid(canvas, "Under", {900, 500}, {120, 80}, {1, 0, 0, 1});
    GameObject* parent = canvas;
    if (c.clipped) {
      parent = Box(canvas, "Mask", {1200, 0}, {100, 100});
      parent->AddComponent<RectMask>();
    }
    GameObject* cover = Box(parent, "Cover", {0, 0}, {0, 0});
    cover->rect().anchorMax = {1, 1};
    if (c.clipped) {
      cover->rect().anchorMax = {0, 0};
      cover->setAnchoredPosition({-1200, 0});
      cover->setSizeDelta({1920, 1080});
    }
    Image* img = cover->AddComponent<Image>();
    img->setSprite(c.picture);
    img->setColor(c.color);
    Draw();
    const Rgb under = At(960, SY(540));
    EXPECT_EQ(under.r > 100, c.underShows) << c.what << ": " << Str(under);
  }
}

// Full-width layers over a backdrop: the backdrop is cut to the rows between them, which must still
// show it exactly, and a gap in a layer still shows what is under it.
TEST_F(RenderTest, ABackdropShowsWhereverTheFullWidthLayersOverItLeaveRoom) {
  WritePicture("backdrop", 1920, 1080);  // left half red, right half blue, top row green
  GameObject* canvas = MakeCanvas();
  GameObject* back = Box(canvas, "Back", {0, 0}, {0, 0});
  back->rect().anchorMax = {1, 1};
  back->AddComponent<Image>()->setSprite("backdrop");
  Solid(canvas, "Top", {0, 600}, {1920, 480}, {0, 1, 0, 1});      // rows 0..480 from the top
  Solid(canvas, "Bottom", {0, 0}, {1920, 500}, {1, 1, 1, 1});     // rows 580..1080
  Solid(canvas, "Veil", {0, 300}, {1920, 150}, {0, 0, 0, 0.5f});  // not opaque: hides nothing
  Draw();
  EXPECT_TRUE(Near(At(100, 530), kRed)) << "between the layers, the backdrop's left half: " << Str(At(100, 530));
  EXPECT_TRUE(Near(At(1800, 530), kBlue)) << Str(At(1800, 530));
  EXPECT_TRUE(Near(At(100, 481), kRed)) << "its first row under the top layer: " << Str(At(100, 481));
  EXPECT_TRUE(Near(At(100, 579), kRed)) << "its last row over the bottom layer: " << Str(At(100, 579));
  EXPECT_TRUE(Near(At(100, 200), kGreen));
  EXPECT_TRUE(Near(At(100, 900), kWhite));
  EXPECT_TRUE(Near(At(100, 700), Rgb{128, 128, 128}, 4)) << "the veil over white: " << Str(At(100, 700));
}

TEST_F(RenderTest, AMaskShowsOnlyWhatLiesInsideItAndALongPageShowsEveryPartOfItThere) {
  GameObject* canvas = MakeCanvas();
  GameObject* view = Box(canvas, "View", {300, 200}, {600, 400});
  view->AddComponent<RectMask>();
  Solid(view, "Big", {-300, -300}, {2000, 2000}, {1, 0, 0, 1});
  Solid(view, "FarAway", {0, 1500}, {100, 100}, {0, 1, 0, 1});
  const DrawList list = BuildDrawList();
  EXPECT_EQ(list.items.size(), 1u) << "what lies wholly outside the mask is not drawn at all";
  Draw();
  EXPECT_TRUE(Near(At(310, SY(210)), kRed));
  EXPECT_TRUE(Near(At(890, SY(590)), kRed));
  for (Vec2 outside : {Vec2{295, SY(400)}, Vec2{905, SY(400)}, Vec2{600, SY(195)}, Vec2{600, SY(605)}})
    EXPECT_TRUE(Near(At(outside.x, outside.y), kBlack)) << outside.x << "," << outside.y;

  // A page of half a megabyte, far taller than any picture may be: at its end, in its middle and at
  // its top, lines show inside the view and nothing leaks out of it.
  view->GetChild(0)->SetActive(false);
  GameObject* page = Box(view, "Page", {0, 0}, {600, 400});
  Text* t = page->AddComponent<Text>();
  t->setFontSize(30);
  t->setColor({1, 1, 1, 1});
  std::string text;
  for (int i = 0; text.size() < 500 * 1024; ++i)
    text += "Line " + std::to_string(i) + " of the policy, kept on this device.\n";
  t->setText(text);
  ScrollRect* scroll = view->AddComponent<ScrollRect>();
  scroll->content = page;
  scroll->fitTextHeight = true;
  Frame();
  ASSERT_GT(page->RectSize().y, 100000) << "the page got its own height";
  for (float at : {0.0f, 0.5f, 1.0f}) {
    scroll->setVerticalNormalizedPosition(at);
    Draw();
    EXPECT_GT(CountInk(target_, 300, static_cast<int>(SY(600)), 900, static_cast<int>(SY(200))), 2000) << "at " << at;
    EXPECT_EQ(CountInk(target_, 0, 0, 1920, static_cast<int>(SY(600))), 0) << "above the view, at " << at;
    EXPECT_EQ(CountInk(target_, 0, static_cast<int>(SY(200)), 1920, 1080), 0) << "below the view, at " << at;
  }
}

TEST_F(RenderTest, TexturesNoLongerDrawnAreFreedAndComeBackWhenNeeded) {
  WritePicture("badge", 16, 16);
  GameObject* canvas = MakeCanvas();
  Image* img = Box(canvas, "Badge", {0, 0}, {64, 64})->AddComponent<Image>();
  img->setSprite("badge");
  Text* txt = Box(canvas, "Label", {100, 0}, {200, 64})->AddComponent<Text>();
  txt->setText("Hello");
  Painter& p = target_.painter();
  p.pictureKeepFrames = 10;
  p.textKeepFrames = 10;
  Draw();
  EXPECT_EQ(p.pictureCount(), 1u);
  EXPECT_EQ(p.textCount(), 1u);
  for (int i = 0; i < 5; ++i) Draw();
  EXPECT_EQ(p.textCount(), 1u) << "an unchanged text is rendered once";

  img->go().SetActive(false);
  txt->setText("Bye");
  for (int i = 0; i < 60; ++i) Draw();
  EXPECT_EQ(p.pictureCount(), 0u) << "an unused picture is freed";
  EXPECT_EQ(p.textCount(), 1u) << "only the text still shown is kept";

  img->go().SetActive(true);
  Draw();
  EXPECT_EQ(p.pictureCount(), 1u);
  EXPECT_TRUE(Near(At(10, SY(10)), kRed));
}

// A texture holds what the screen shows of its picture: on a target at half the reference size, half
// the file; made again when it is drawn larger (a tween), never larger than its file.
TEST_F(RenderTest, APicturesTextureIsMadeAtTheSizeTheTargetShowsIt) {
  WritePicture("badge", 64, 64);
  GameObject* canvas = MakeCanvas();
  GameObject* box = Box(canvas, "Badge", {0, 0}, {64, 64});
  box->AddComponent<Image>()->setSprite("badge");
  OffscreenTarget half(960, 540);
  Painter& p = half.painter();
  const auto px = [&](float x, float uiY) { return ToRgb(half.Pixel(static_cast<int>(x / 2), static_cast<int>(SY(uiY) / 2))); };
  half.Render(BuildDrawList());
  EXPECT_EQ(p.stats().pictureBytes, 32u * 32 * 4) << "32 x 32 pixels on this target";
  EXPECT_TRUE(Near(px(8, 8), kRed));
  EXPECT_TRUE(Near(px(56, 8), kBlue));
  const uint64_t decoded = p.decodeCount();
  half.Render(BuildDrawList());
  EXPECT_EQ(p.decodeCount(), decoded) << "drawn again at the same size, it is not made again";

  box->setLocalScale({0.5f, 0.5f, 1});
  half.Render(BuildDrawList());
  EXPECT_EQ(p.stats().pictureBytes, 32u * 32 * 4) << "not made smaller";
  box->setLocalScale({1.5f, 1.5f, 1});  // a tween grows it
  half.Render(BuildDrawList());
  EXPECT_EQ(p.stats().pictureBytes, 48u * 48 * 4) << "made again at the larger size";
  box->setLocalScale({4, 4, 1});
  half.Render(BuildDrawList());
  EXPECT_EQ(p.stats().pictureBytes, 64u * 64 * 4) << "never larger than the file";
  EXPECT_TRUE(Near(px(16, 16), kRed));
  EXPECT_TRUE(Near(px(240, 16), kBlue));

  EXPECT_EQ(target_.painter().Preload({"badge"}), 1u);
  EXPECT_EQ(target_.painter().stats().pictureBytes, 64u * 64 * 4) << "at the reference size, the file's";
}

// Before a new scene's first frame the textures it cannot show go, so two scenes' pictures are not
// held at once; those it shares stay and are not decoded again.
TEST_F(RenderTest, ASceneAboutToShowFreesTheTexturesItCannotShow) {
  WritePicture("old_back", 8, 8);
  WritePicture("shared", 8, 8);
  GameObject* canvas = MakeCanvas();
  Box(canvas, "Back", {0, 0}, {8, 8})->AddComponent<Image>()->setSprite("old_back");
  Box(canvas, "Both", {100, 0}, {8, 8})->AddComponent<Image>()->setSprite("shared");
  Painter& p = target_.painter();
  Draw();
  ASSERT_EQ(p.pictureCount(), 2u);
  const uint64_t decoded = p.decodeCount();
  EXPECT_EQ(p.Release({"shared", "not_a_picture", "host:Gone/1"}), 1u);
  EXPECT_EQ(p.pictureCount(), 1u);
  canvas->Find("Back")->SetActive(false);
  Draw();
  EXPECT_EQ(p.decodeCount(), decoded) << "the shared one was kept";
  EXPECT_TRUE(Near(At(101, SY(4)), kRed));
}

// A scene's pictures are made when it loads, so the frame that first shows one (a new customer's
// looks) decodes nothing; they are kept while unused until the next scene's preload.
TEST_F(RenderTest, ThePicturesASceneCanShowAreReadyBeforeTheyShowAndKeptUntilTheNextScene) {
  WritePicture("face", 8, 8);
  WritePicture("hat", 8, 8);
  WritePicture("huge", 600, 600);  // over the preload's size limit
  GameObject* canvas = MakeCanvas();
  Image* face = Box(canvas, "Face", {0, 0}, {64, 64})->AddComponent<Image>();
  face->setSprite("face");
  face->go().SetActive(false);  // shown later, as a customer is
  Image* hat = Box(canvas, "Hat", {100, 0}, {64, 64})->AddComponent<Image>();
  hat->setSprite("hat");
  hat->setEnabled(false);
  Box(canvas, "Back", {200, 0}, {64, 64})->AddComponent<Image>()->setSprite("huge");
  std::vector<std::string> named = PicturesOfLoadedScenes();
  std::sort(named.begin(), named.end());
  EXPECT_EQ(named, (std::vector<std::string>{"face", "hat", "huge"})) << "inactive and switched-off images count";

  Painter& p = target_.painter();
  p.pictureKeepFrames = 10;
  EXPECT_EQ(p.Preload(named, 1 << 20), 2u) << "all but the one over the limit";
  for (int i = 0; i < 60; ++i) Draw();
  EXPECT_EQ(p.pictureCount(), 3u) << "kept while unused (the huge one is shown)";
  const uint64_t decoded = p.decodeCount();
  face->go().SetActive(true);
  hat->setEnabled(true);
  Draw();
  EXPECT_EQ(p.decodeCount(), decoded) << "showing them decoded nothing";
  EXPECT_TRUE(Near(At(10, SY(10)), kRed));

  face->go().SetActive(false);
  hat->setEnabled(false);
  Draw();
  p.Preload({});  // the next scene names neither
  EXPECT_EQ(p.pictureCount(), 1u) << "what the last frame did not show goes with the scene that named it";
  Draw();
  EXPECT_TRUE(Near(At(210, SY(10)), kRed)) << "what it showed stays";
}

// A behaviour that picks its backdrop from a list, as a level picks its world's.
class BackdropPicker : public Behaviour {
  VELMO_CLASS(BackdropPicker)
 public:
  std::vector<SpriteRef> choices;
};

// A full-screen picture an object brings up later (a loading cover) is made with the scene's, so
// the frame it comes up in decodes nothing; one that is only among a list's choices is not.
TEST_F(RenderTest, ALargePictureAnObjectShowsLaterIsReadyButNotTheOnesAListCouldPick) {
  static const bool registered = [] {
    Registry::Get().Add<BackdropPicker>().field("choices", &BackdropPicker::choices);
    return true;
  }();
  ASSERT_TRUE(registered);
  WritePicture("cover", 600, 600);  // both over the size limit for the rest
  WritePicture("other_world", 600, 600);
  GameObject* canvas = MakeCanvas();
  Image* cover = Box(canvas, "Cover", {0, 0}, {64, 64})->AddComponent<Image>();
  cover->setSprite("cover");
  cover->go().SetActive(false);
  canvas->AddComponent<BackdropPicker>()->choices = {SpriteRef{"cover"}, SpriteRef{"other_world"}};
  std::vector<std::string> own;
  std::vector<std::string> named = PicturesOfLoadedScenes(&own);
  std::sort(named.begin(), named.end());
  EXPECT_EQ(named, (std::vector<std::string>{"cover", "other_world"}));
  EXPECT_EQ(own, (std::vector<std::string>{"cover"})) << "the list's pictures are not what an object shows";

  Painter& p = target_.painter();
  EXPECT_EQ(p.Preload(named, 1 << 20, own), 1u);
  const uint64_t decoded = p.decodeCount();
  cover->go().SetActive(true);
  Draw();
  EXPECT_EQ(p.decodeCount(), decoded) << "the cover came up without a decode";
  EXPECT_TRUE(Near(At(10, SY(10)), kRed));
}

TEST_F(RenderTest, AMissingPictureDrawsAPlainRectangleAndLogsOnce) {
  GameObject* canvas = MakeCanvas();
  Image* img = Box(canvas, "Ghost", {0, 0}, {100, 100})->AddComponent<Image>();
  img->setSprite("no_such_picture");
  img->setColor({0, 1, 0, 1});
  Log::TakeLines();
  Draw();
  Draw();
  EXPECT_TRUE(Near(At(50, SY(50)), kGreen));
  int warnings = 0;
  for (const std::string& l : Log::TakeLines()) warnings += l.find("no_such_picture") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

TEST_F(RenderTest, AStoredPictureDrawsItsPixelsThenItsNewestPixelsAndNothingOnceItIsGone) {
  const std::string name = "test:solid#1";
  auto solid = [](uint8_t r, uint8_t g, uint8_t b) {
    auto p = std::make_shared<Picture>();
    p->width = 4;
    p->height = 2;
    for (int i = 0; i < 8; ++i) p->rgba.insert(p->rgba.end(), {r, g, b, 255});
    return p;
  };
  GameObject* canvas = MakeCanvas();
  Solid(canvas, "Under", {0, 0}, {400, 400}, {0, 1, 0, 1});
  // 200 x 200 showing a 4 x 2 picture at its shape: a 200 x 100 band across the middle.
  Image* img = Box(canvas, "Shown", {100, 100}, {200, 200})->AddComponent<Image>();
  img->setSprite(name);
  img->setPreserveAspect(true);
  Log::TakeLines();
  struct Step {
    const char* what;
    std::shared_ptr<Picture> put;  // null: the owner lets the picture go
    Rgb middle;
  };
  const Step steps[] = {
      {"kept", solid(255, 0, 0), kRed},
      {"replaced under the same name", solid(0, 0, 255), kBlue},
      {"let go: nothing, not a rectangle of the image's colour", nullptr, kGreen},
      {"kept again", solid(255, 0, 0), kRed},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.put) ASSERT_TRUE(PictureStore::Put(name, s.put));
    else PictureStore::Remove(name);
    for (int i = 0; i < 3; ++i) Draw();
    EXPECT_TRUE(Near(At(200, SY(200)), s.middle)) << Str(At(200, SY(200)));
    EXPECT_TRUE(Near(At(200, SY(290)), kGreen)) << "above the band " << Str(At(200, SY(290)));
  }
  for (const std::string& l : Log::TakeLines()) EXPECT_EQ(l.find(name), std::string::npos) << l;

  // Let go while nothing shows it: its texture goes at the painter's next check, not when unused.
  Painter& p = target_.painter();
  img->go().SetActive(false);
  Draw();
  EXPECT_EQ(p.pictureCount(), 1u);
  PictureStore::Remove(name);
  for (int i = 0; i < 30; ++i) Draw();
  EXPECT_EQ(p.pictureCount(), 0u);
  EXPECT_FALSE(PictureStore::Put("no_colon", solid(1, 2, 3))) << "an art file's name is not the store's";
}

TEST_F(RenderTest, ScreenshotWritesThePictureOfTheCurrentFrame) {
  GameObject* canvas = MakeCanvas();
  Solid(canvas, "Blue", {0, 0}, {960, 1080}, {0, 0, 1, 1});
  const std::string file = (dir_ / "frame.png").string();
  std::string err;
  ASSERT_TRUE(Screenshot(file, err)) << err;
  SDL_Surface* s = IMG_Load(file.c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  EXPECT_EQ(s->w, 1920);
  EXPECT_EQ(s->h, 1080);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  auto px = [&](int x, int y) { return ToRgb(static_cast<uint32_t*>(argb->pixels)[y * (argb->pitch / 4) + x]); };
  EXPECT_TRUE(Near(px(100, 500), kBlue));
  EXPECT_TRUE(Near(px(1500, 500), kBlack));
  SDL_FreeSurface(argb);
  SDL_FreeSurface(s);

  EXPECT_FALSE(Screenshot((dir_ / "no-dir-file" / "x.png" / "y.png").string() + "/", err));
  EXPECT_FALSE(err.empty());
}

TEST_F(RenderTest, AScreenshotIsAWholePictureOrAFailureNeverAPartOfOne) {
  GameObject* canvas = MakeCanvas();
  Solid(canvas, "Blue", {0, 0}, {960, 1080}, {0, 0, 1, 1});
  std::string err;
  EXPECT_FALSE(Screenshot((dir_ / "missing" / "shot.png").string(), err));
  EXPECT_NE(err.find("No such file"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(dir_ / "missing")) << "no folder is made on the way";

  // A disk that fills up part-way, as the process sees it: writes past 2 KB fail.
  const fs::path out = dir_ / "shots";
  fs::create_directory(out);
  const fs::path file = out / "shot.png";
  ASSERT_TRUE(test::WriteFile(file, "the previous shot"));
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  small.rlim_cur = 2048;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool ok = Screenshot(file.string(), err);
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok) << "a picture that did not fit is not a success";
  EXPECT_EQ(test::ReadFile(file), "the previous shot") << "and it leaves the earlier file as it was";
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(out)) ++entries;
  EXPECT_EQ(entries, 1u) << "no temporary file is left behind";
}

}  // namespace
}  // namespace velmo
