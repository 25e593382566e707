// UI components as a player and the renderer see them: where rectangles land on the screen, what a tap
// reaches, when a click counts, pointer event order, the selected button, sliders and rich text.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Binding.h"
#include "engine/Describe.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "tests/support/RuntimeTest.h"

namespace velmo {
namespace {

// Counts the operations buttons and sliders call through their bindings.
class UiTestProbe : public Behaviour {
  VELMO_CLASS(UiTestProbe)
 public:
  static inline int hits = 0;
  static inline std::vector<float> values;
  static inline std::vector<int> ints;
  void Hit() { ++hits; }
  void HitInt(int v) { ints.push_back(v); }
  void Value(float v) { values.push_back(v); }
};

// Writes every pointer event it gets as "<object>:<event>".
class UiTestRecorder : public Behaviour, public PointerHandler {
  VELMO_CLASS(UiTestRecorder)
 public:
  static inline std::vector<std::string> log;
  void OnPointerEnter(const PointerEvent&) override { log.push_back(go().name + ":enter"); }
  void OnPointerExit(const PointerEvent&) override { log.push_back(go().name + ":exit"); }
  void OnPointerDown(const PointerEvent&) override { log.push_back(go().name + ":down"); }
  void OnPointerUp(const PointerEvent&) override { log.push_back(go().name + ":up"); }
  void OnPointerClick(const PointerEvent&) override { log.push_back(go().name + ":click"); }
};

class UiTest : public test::RuntimeTest {
 protected:
  void SetUp() override {
    static bool registered = false;
    if (!registered) {
      registered = true;
      Registry::Get()
          .Add<UiTestProbe>()
          .op("Hit", &UiTestProbe::Hit)
          .op("HitInt", &UiTestProbe::HitInt)
          .op("Value", &UiTestProbe::Value);
      Registry::Get().Add<UiTestRecorder>();
    }
    RuntimeTest::SetUp();
    UiTestProbe::hits = 0;
    UiTestProbe::values.clear();
    UiTestProbe::ints.clear();
    UiTestRecorder::log.clear();
  }

  GameObject* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
    auto g = std::make_unique<GameObject>(name);
    g->AddComponent<Canvas>()->setSortingOrder(order);
    return Root(std::move(g));
  }
  // A UI child: anchored at the parent's lower-left corner, pivot lower-left, so `pos` is its corner.
  static GameObject* Box(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, bool image = true) {
    auto g = std::make_unique<GameObject>(name);
    RectTransform& r = g->rect();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    GameObject* raw = parent->AddChild(std::move(g));
    if (image) raw->AddComponent<Image>();
    return raw;
  }
  static Button* MakeButton(GameObject* canvas, const std::string& name, Vec2 pos, Vec2 size) {
    GameObject* g = Box(canvas, name, pos, size);
    Button* b = g->AddComponent<Button>();
    g->AddComponent<UiTestProbe>();
    Binding bind;
    bind.target = g;
    bind.className = "UiTestProbe";
    bind.method = "Hit";
    b->onClick.push_back(bind);
    return b;
  }
  // A whole tap at a screen point: down, a frame, up, a frame.
  static void Tap(Vec2 screen, PointerSource src = PointerSource::Mouse) {
    Input::PointerDown(screen.x, screen.y, src);
    Frame();
    Input::PointerUp();
    Frame();
  }
  // Screen point of a UI-space point (lower-left origin).
  static Vec2 S(float x, float y) { return UiToScreen({x, y}); }
};

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3) << "x";
  EXPECT_NEAR(r.y, y, 1e-3) << "y";
  EXPECT_NEAR(r.w, w, 1e-3) << "w";
  EXPECT_NEAR(r.h, h, 1e-3) << "h";
}

TEST_F(UiTest, RectanglesLandOnTheScreenFromAnchorsPivotsAndOffsets) {
  GameObject* canvas = MakeCanvas();
  // A canvas fills the reference screen whatever the scene wrote for its rectangle.
  ExpectRect(ScreenRect(*canvas), 0, 0, 1920, 1080);

  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, pos, size;
    Rect screen;  // x, y = top-left corner, y down
  };
  const Case cases[] = {
      {"corner anchored", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {200, 100}, {100, 930, 200, 100}},
      {"centred pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}, {760, 440, 400, 200}},
      {"top-right", {1, 1}, {1, 1}, {1, 1}, {-20, -10}, {50, 40}, {1850, 10, 50, 40}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, 10}, {-40, -60}, {10, 20, 1880, 1020}},
      {"horizontal strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 0, 1920, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto g = std::make_unique<GameObject>(c.what);
    RectTransform& r = g->rect();
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.anchoredPosition = c.pos;
    r.sizeDelta = c.size;
    GameObject* obj = canvas->AddChild(std::move(g));
    ExpectRect(ScreenRect(*obj), c.screen.x, c.screen.y, c.screen.w, c.screen.h);
  }

  // Nested and scaled: a child of a 400 x 300 panel doubled in size lands twice as far and twice as big.
  GameObject* panel = Box(canvas, "Panel", {760, 390}, {400, 300});
  GameObject* corner = Box(panel, "Corner", {0, 0}, {50, 50});
  ExpectRect(ScreenRect(*corner), 760, 640, 50, 50);
  panel->rect().pivot = {0.5f, 0.5f};
  panel->rect().anchoredPosition = {960, 540};
  panel->setLocalScale({2, 2, 1});
  ExpectRect(ScreenRect(*panel), 560, 240, 800, 600);
  ExpectRect(ScreenRect(*corner), 560, 740, 100, 100);
  const auto centre = ScreenCenter(*corner);
  ASSERT_TRUE(centre.has_value());
  EXPECT_NEAR(centre->x, 610, 1e-3);
  EXPECT_NEAR(centre->y, 790, 1e-3);
}

TEST_F(UiTest, TheTopmostRaycastTargetUnderThePointerTakesIt) {
  GameObject* canvas = MakeCanvas();
  GameObject* back = Box(canvas, "Back", {0, 0}, {400, 400});
  GameObject* front = Box(canvas, "Front", {100, 100}, {200, 200});
  GameObject* icon = Box(front, "Icon", {50, 50}, {50, 50});
  const Vec2 onIcon = S(170, 170), onFront = S(120, 120), onBackOnly = S(350, 350), offAll = S(900, 900);

  EXPECT_EQ(EventSystem::RaycastUi(onIcon).target, icon) << "children draw over their parent";
  EXPECT_EQ(EventSystem::RaycastUi(onFront).target, front) << "later siblings draw over earlier ones";
  EXPECT_EQ(EventSystem::RaycastUi(onBackOnly).target, back);
  EXPECT_EQ(EventSystem::RaycastUi(offAll).target, nullptr);

  icon->GetComponent<Image>()->setRaycastTarget(false);
  EXPECT_EQ(EventSystem::RaycastUi(onIcon).target, front) << "raycastTarget off lets the pointer through";

  front->AddComponent<CanvasGroup>()->setBlocksRaycasts(false);
  EXPECT_EQ(EventSystem::RaycastUi(onIcon).target, back) << "a group that does not block lets its subtree through";
  front->GetComponent<CanvasGroup>()->setBlocksRaycasts(true);

  front->SetActive(false);
  EXPECT_EQ(EventSystem::RaycastUi(onFront).target, back) << "inactive objects are not hit";
  front->SetActive(true);
  front->GetComponent<Image>()->setEnabled(false);
  EXPECT_EQ(EventSystem::RaycastUi(onFront).target, back) << "a switched-off image is not hit";
  front->GetComponent<Image>()->setEnabled(true);

  front->setLocalScale({0, 0, 1});  // a panel popping in from nothing
  EXPECT_EQ(EventSystem::RaycastUi(onFront).target, back) << "a rectangle scaled to nothing takes no taps";
  front->setLocalScale({1, 1, 1});

  // A canvas with a higher sorting order is on top even when it comes first.
  GameObject* overlay = MakeCanvas("Overlay", 10);
  GameObject* cover = Box(overlay, "Cover", {0, 0}, {150, 150});
  EXPECT_EQ(EventSystem::RaycastUi(onFront).target, cover);
  overlay->GetComponent<Canvas>()->setSortingOrder(-1);
  EXPECT_EQ(EventSystem::RaycastUi(onFront).target, front);
}

TEST_F(UiTest, AClickNeedsPressAndReleaseOnAnInteractableButton) {
  GameObject* canvas = MakeCanvas();
  Button* a = MakeButton(canvas, "A", {100, 100}, {200, 100});
  MakeButton(canvas, "B", {400, 100}, {200, 100});
  const Vec2 onA = S(150, 150), onB = S(450, 150);

  Tap(onA);
  EXPECT_EQ(UiTestProbe::hits, 1) << "one tap, one call of each binding";
  EXPECT_EQ(EventSystem::HitTest(onA), &a->go());

  // A label inside the button passes its taps to the button.
  GameObject* label = Box(&a->go(), "Label", {10, 10}, {50, 50});
  label->AddComponent<Text>();
  Tap(S(120, 120));
  EXPECT_EQ(UiTestProbe::hits, 2);
  EXPECT_EQ(EventSystem::HitTest(S(120, 120)), &a->go());

  a->setInteractable(false);
  Tap(onA);
  EXPECT_EQ(UiTestProbe::hits, 2) << "own flag off";
  EXPECT_FALSE(a->Click());
  a->setInteractable(true);

  CanvasGroup* group = canvas->AddComponent<CanvasGroup>();
  group->setInteractable(false);
  EXPECT_EQ(a->state(), Button::State::Disabled);
  Tap(onA);
  EXPECT_FALSE(a->Click());
  EXPECT_EQ(UiTestProbe::hits, 2) << "a canvas group above says no";
  group->setInteractable(true);
  EXPECT_EQ(a->state(), Button::State::Highlighted) << "the pointer still rests on it";

  // Pressed on A, released on B: neither is clicked. A looks pressed only while the pointer is on it.
  Input::PointerDown(onA.x, onA.y);
  Frame();
  EXPECT_EQ(a->state(), Button::State::Pressed);
  EXPECT_EQ(a->go().GetComponent<Image>()->transitionTint(), (Color{0.78f, 0.78f, 0.78f, 1}));
  Input::PointerMove(onB.x, onB.y);
  Frame();
  EXPECT_EQ(a->state(), Button::State::Normal);
  EXPECT_EQ(a->go().GetComponent<Image>()->transitionTint(), (Color{1, 1, 1, 1}));
  Input::PointerUp();
  Frame();
  EXPECT_EQ(UiTestProbe::hits, 2);

  // The driver's click works whatever lies on top, and C++ listeners run after the bindings.
  std::vector<std::string> order;
  a->AddListener([&] { order.push_back("listener:" + std::to_string(UiTestProbe::hits)); });
  GameObject* cover = Box(MakeCanvas("Top", 5), "Cover", {0, 0}, {1920, 1080});
  Tap(onA);
  EXPECT_EQ(UiTestProbe::hits, 2) << "the cover takes the tap";
  EXPECT_EQ(EventSystem::HitTest(onA), cover);
  EXPECT_TRUE(a->Click());
  EXPECT_EQ(UiTestProbe::hits, 3);
  EXPECT_EQ(order, std::vector<std::string>{"listener:3"});
}

TEST_F(UiTest, BindingsWithAFixedArgumentPassIt) {
  GameObject* canvas = MakeCanvas();
  Button* b = MakeButton(canvas, "Level3", {0, 0}, {100, 100});
  b->onClick[0].method = "HitInt";
  b->onClick[0].arg.kind = ArgKind::Int;
  b->onClick[0].arg.i = 3;
  EXPECT_TRUE(b->Click());
  EXPECT_EQ(UiTestProbe::ints, std::vector<int>{3});
  EXPECT_EQ(Registry::Get().Member(*b, "bindings"), Json::array({"UiTestProbe.HitInt(3)"}));
}

TEST_F(UiTest, PointerEventsComeInThePlayersOrder) {
  GameObject* canvas = MakeCanvas();
  GameObject* a = Box(canvas, "A", {100, 100}, {100, 100});
  a->AddComponent<UiTestRecorder>();
  GameObject* b = Box(canvas, "B", {300, 100}, {100, 100});
  b->AddComponent<UiTestRecorder>();
  const Vec2 onA = S(150, 150), onB = S(350, 150), away = S(1000, 1000);
  using Log = std::vector<std::string>;

  // Mouse: hover, press, drag off, release elsewhere: exit on leaving, up still goes to A, no click.
  Input::PointerMove(onA.x, onA.y);
  Frame();
  Input::PointerDown(onA.x, onA.y);
  Frame();
  Input::PointerMove(away.x, away.y);
  Frame();
  Input::PointerUp();
  Frame();
  EXPECT_EQ(UiTestRecorder::log, (Log{"A:enter", "A:down", "A:exit", "A:up"}));
  UiTestRecorder::log.clear();

  // Moving from A to B: A leaves before B is entered; a full press and release clicks B.
  Input::PointerMove(onA.x, onA.y);
  Frame();
  Input::PointerMove(onB.x, onB.y);
  Frame();
  Tap(onB);
  EXPECT_EQ(UiTestRecorder::log, (Log{"A:enter", "A:exit", "B:enter", "B:down", "B:up", "B:click"}));
  UiTestRecorder::log.clear();

  // A touch enters at the press and leaves when the finger lifts.
  Input::PointerMove(away.x, away.y);
  Frame();
  UiTestRecorder::log.clear();
  Tap(onA, PointerSource::Touch);
  EXPECT_EQ(UiTestRecorder::log, (Log{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
  UiTestRecorder::log.clear();

  // Down and up fed before one frame still make a whole click.
  Input::PointerDown(onB.x, onB.y);
  Input::PointerUp();
  Frame();
  EXPECT_EQ(UiTestRecorder::log, (Log{"B:enter", "B:down", "B:up", "B:click"}));
}

// A resting mouse is not routed again every frame; a press, a release or a move is, against what
// the screen shows then.
TEST_F(UiTest, ARestingMouseReachesWhatIsUnderItWhenItPressesOrMoves) {
  GameObject* canvas = MakeCanvas();
  GameObject* a = Box(canvas, "A", {100, 100}, {100, 100});
  a->AddComponent<UiTestRecorder>();
  const Vec2 onA = S(150, 150);
  using Log = std::vector<std::string>;
  Input::PointerMove(onA.x, onA.y);
  Frame();
  // Something new comes on top while the mouse rests: the next press goes to it.
  GameObject* b = Box(canvas, "B", {100, 100}, {100, 100});
  b->AddComponent<UiTestRecorder>();
  Frame();
  Frame();
  Input::PointerDown(onA.x, onA.y);
  Frame();
  Input::PointerUp();
  Frame();
  EXPECT_EQ(UiTestRecorder::log, (Log{"A:enter", "A:exit", "B:enter", "B:down", "B:up", "B:click"}));
  UiTestRecorder::log.clear();
  // It goes away; a one-pixel move finds A again.
  b->SetActive(false);
  Frame();
  Input::PointerMove(onA.x + 1, onA.y);
  Frame();
  EXPECT_EQ(UiTestRecorder::log, (Log{"A:enter"}));
}

TEST_F(UiTest, TheLastClickedButtonIsTheCurrentlySelectedObject) {
  GameObject* canvas = MakeCanvas();
  Button* a = MakeButton(canvas, "A", {0, 0}, {100, 100});
  Button* b = MakeButton(canvas, "B", {200, 0}, {100, 100});
  EXPECT_EQ(EventSystem::currentSelected(), nullptr);
  Tap(S(50, 50));
  EXPECT_EQ(EventSystem::currentSelected(), &a->go());
  EXPECT_TRUE(b->Click());
  EXPECT_EQ(EventSystem::currentSelected(), &b->go());
  Tap(S(1000, 1000));  // a tap on nothing keeps the last clicked button
  EXPECT_EQ(EventSystem::currentSelected(), &b->go());
  Runtime::Destroy(&b->go());
  Frame();
  EXPECT_EQ(EventSystem::currentSelected(), nullptr) << "a destroyed button is no longer selected";
}

TEST_F(UiTest, ASliderFollowsTheDragWithinItsRange) {
  GameObject* canvas = MakeCanvas();
  GameObject* sg = Box(canvas, "Volume", {100, 100}, {200, 20}, false);
  GameObject* area = Box(sg, "Fill Area", {0, 0}, {200, 20}, false);
  area->rect().anchorMax = {1, 1};
  area->rect().sizeDelta = {0, 0};
  GameObject* fill = Box(area, "Fill", {0, 0}, {0, 0});
  Slider* s = sg->AddComponent<Slider>();
  s->setFillRect(fill);
  Box(sg, "Hit", {0, 0}, {200, 20});  // what the pointer lands on
  sg->AddComponent<UiTestProbe>();
  Binding bind;
  bind.target = sg;
  bind.className = "UiTestProbe";
  bind.method = "Value";
  s->onValueChanged.push_back(bind);

  Input::PointerDown(S(150, 110).x, S(150, 110).y);
  Frame();
  EXPECT_NEAR(s->value(), 0.25f, 1e-4);
  EXPECT_NEAR(fill->rect().anchorMax.x, 0.25f, 1e-4) << "the fill follows the value";
  Input::PointerMove(S(250, 110).x, S(250, 110).y);
  Frame();
  EXPECT_NEAR(s->value(), 0.75f, 1e-4);
  Input::PointerMove(S(900, 110).x, S(900, 110).y);
  Frame();
  EXPECT_EQ(s->value(), 1.0f) << "dragging past the end clamps";
  Input::PointerUp();
  Frame();
  ASSERT_EQ(UiTestProbe::values.size(), 3u);
  EXPECT_NEAR(UiTestProbe::values[0], 0.25f, 1e-4) << "bindings without an argument get the value";

  s->setMaxValue(10);
  s->setWholeNumbers(true);
  s->setValue(3.4f);
  EXPECT_EQ(s->value(), 3.0f);
  s->setValue(-5);
  EXPECT_EQ(s->value(), 0.0f);
  const size_t before = UiTestProbe::values.size();
  s->SetValueWithoutNotify(7);
  EXPECT_EQ(s->value(), 7.0f);
  EXPECT_EQ(UiTestProbe::values.size(), before) << "a quiet change calls nobody";
  s->setInteractable(false);
  Tap(S(110, 110));
  EXPECT_EQ(s->value(), 7.0f) << "a non-interactable slider ignores the pointer";
}

TEST_F(UiTest, RichTextMarksBecomeRunsAndBrokenOnesStayText) {
  const Color base{0.2f, 0.2f, 0.2f, 0.5f};
  const Color red{1, 0, 0, 0.5f}, blue{0, 90 / 255.0f, 1, 0.5f}, lime{0, 1, 0, 0.5f};
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
    const char* plain;
  };
  const Case cases[] = {
      {"plain", {{"plain", base, 20, false, false}}, "plain"},
      {"a <b>bold</b> word",
       {{"a ", base, 20, false, false}, {"bold", base, 20, true, false}, {" word", base, 20, false, false}},
       "a bold word"},
      {"<color=#005aff>Cell</color>: x",
       {{"Cell", blue, 20, false, false}, {": x", base, 20, false, false}},
       "Cell: x"},
      {"<color=red><i>r</i></color>", {{"r", red, 20, false, true}}, "r"},
      {"<COLOR=Lime>g</color>", {{"g", lime, 20, false, false}}, "g"},
      {"<size=40>big</size>", {{"big", base, 40, false, false}}, "big"},
      {"<color=#ff000080>h</color>", {{"h", {1, 0, 0, 0.5f * 128 / 255.0f}, 20, false, false}}, "h"},
      // broken or unknown marks stay as they are
      {"<b>open", {{"<b>open", base, 20, false, false}}, "<b>open"},
      {"close</b>", {{"close</b>", base, 20, false, false}}, "close</b>"},
      {"<color=nope>x</color>", {{"<color=nope>x</color>", base, 20, false, false}}, "<color=nope>x</color>"},
      {"<size=-3>x</size>", {{"<size=-3>x</size>", base, 20, false, false}}, "<size=-3>x</size>"},
      {"a < b > c", {{"a < b > c", base, 20, false, false}}, "a < b > c"},
      {"<<b>x</b>", {{"<", base, 20, false, false}, {"x", base, 20, true, false}}, "<x"},
      {"<b><i>x</b></i>", {{"<b>", base, 20, false, false}, {"x</b>", base, 20, false, true}}, "<b>x</b>"},
      {"<u>x</u>", {{"<u>x</u>", base, 20, false, false}}, "<u>x</u>"},
      {"", {}, ""},
      {"<", {{"<", base, 20, false, false}}, "<"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto runs = RichText::Parse(c.text, {base, 20, false, false});
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].text);
      EXPECT_NEAR(runs[i].color.r, c.runs[i].color.r, 1e-3);
      EXPECT_NEAR(runs[i].color.g, c.runs[i].color.g, 1e-3);
      EXPECT_NEAR(runs[i].color.b, c.runs[i].color.b, 1e-3);
      EXPECT_NEAR(runs[i].color.a, c.runs[i].color.a, 1e-3);
      EXPECT_EQ(runs[i].size, c.runs[i].size);
      EXPECT_EQ(runs[i].bold, c.runs[i].bold);
      EXPECT_EQ(runs[i].italic, c.runs[i].italic);
    }
    EXPECT_EQ(RichText::Plain(c.text), c.plain);
  }
  // Arbitrary bytes never crash the parser.
  std::string noise;
  for (int i = 0; i < 2000; ++i) noise.push_back(static_cast<char>("<>/=#bicolrsze0123 "[i * 7 % 19]));
  RichText::Parse(noise, {});
  EXPECT_LE(RichText::Plain(noise).size(), noise.size());
}

TEST_F(UiTest, SettersThatChangeTheLookBumpTheChangeStamp) {
  GameObject* canvas = MakeCanvas();
  GameObject* g = Box(canvas, "Bar", {0, 0}, {10, 10});
  Image* img = g->GetComponent<Image>();
  Text* txt = Box(canvas, "Label", {0, 0}, {10, 10}, false)->AddComponent<Text>();
  const uint64_t s0 = g->changeStamp();
  img->setFillAmount(0.5f);
  EXPECT_GT(g->changeStamp(), s0);
  const uint64_t s1 = g->changeStamp();
  img->setFillAmount(0.5f);
  img->setFillAmount(std::nanf(""));
  EXPECT_EQ(g->changeStamp(), s1) << "no change, no redraw";
  EXPECT_EQ(img->fillAmount(), 0.5f);
  img->setFillAmount(7);
  EXPECT_EQ(img->fillAmount(), 1.0f);
  const uint64_t t0 = txt->go().changeStamp();
  txt->setText("<b>42</b>");
  EXPECT_GT(txt->go().changeStamp(), t0);
  EXPECT_EQ(txt->plainText(), "42");
  // Fades through a canvas group reach what is drawn.
  canvas->AddComponent<CanvasGroup>()->setAlpha(0.5f);
  img->setAlpha(0.5f);
  EXPECT_NEAR(img->DrawColor().a, 0.25f, 1e-5);
}

TEST_F(UiTest, AParticleEmitterIsRepeatableAndStopsCleanly) {
  GameObject* g = Root("Smoke");
  ParticleEmitter* e = g->AddComponent<ParticleEmitter>();
  EXPECT_TRUE(e->isEmitting()) << "plays on awake";
  for (int i = 0; i < 33; ++i) Frame();
  const std::vector<Particle> first = e->particles();
  EXPECT_EQ(first.size(), 5u) << "10 per second for 0.55 s";
  e->Play();  // again from the start: the same particles
  e->Clear();
  for (int i = 0; i < 33; ++i) Frame();
  ASSERT_EQ(e->particles().size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_FLOAT_EQ(e->particles()[i].position.x, first[i].position.x);
    EXPECT_FLOAT_EQ(e->particles()[i].position.y, first[i].position.y);
  }
  e->Stop();
  EXPECT_FALSE(e->isEmitting());
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_TRUE(e->particles().empty()) << "live particles fly out their lifetime";
  EXPECT_EQ(e->state(), ParticleEmitter::State::Stopped);
  e->Play();
  for (int i = 0; i < 30; ++i) Frame();
  g->SetActive(false);
  EXPECT_TRUE(e->particles().empty()) << "hiding the object clears its smoke";
  g->SetActive(true);
  EXPECT_TRUE(e->isEmitting()) << "showing it again starts it again";
}

// A 400 x 300 scroll view at (100, 100) over a 1200 tall column whose top starts at the view's top.
struct ScrollFixture {
  GameObject* view = nullptr;
  GameObject* content = nullptr;
  ScrollRect* scroll = nullptr;
  float y() const { return content->anchoredPosition().y; }
};

class ScrollViewTest : public UiTest {
 protected:
  ScrollFixture MakeScroll(GameObject* canvas) {
    ScrollFixture f;
    f.view = Box(canvas, "View", {100, 100}, {400, 300});  // its image catches presses between rows
    f.view->AddComponent<RectMask>();
    f.content = Box(f.view, "Content", {0, 300 - 1200}, {400, 1200}, false);
    f.scroll = f.view->AddComponent<ScrollRect>();
    f.scroll->content = f.content;
    return f;
  }
  // A press at `from`, moved to `to` in `steps` frames, released.
  static void Drag(Vec2 from, Vec2 to, int steps) {
    Input::PointerDown(from.x, from.y);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      Input::PointerMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
      Frame();
    }
    Input::PointerUp();
    Frame();
  }
};

TEST_F(ScrollViewTest, ADragMovesTheContentWithinItsRangeAndIsNoTapOnTheRowItStartedOn) {
  GameObject* canvas = MakeCanvas();
  ScrollFixture f = MakeScroll(canvas);
  f.scroll->inertia = false;
  Button* top = MakeButton(f.content, "Top", {50, 1100}, {300, 80});       // in view: UI y 300..380
  Button* hidden = MakeButton(f.content, "Hidden", {50, 100}, {300, 80});  // 800 below the view
  EXPECT_FLOAT_EQ(f.scroll->verticalNormalizedPosition(), 1);

  Tap(S(200, 340));
  EXPECT_EQ(UiTestProbe::hits, 1) << "a tap on a row in view is a tap";
  const Vec2 hiddenAt = *ScreenCenter(hidden->go());
  Tap(hiddenAt);
  EXPECT_EQ(UiTestProbe::hits, 1) << "a row scrolled out of view cannot be tapped";
  EXPECT_EQ(EventSystem::HitTest(hiddenAt), nullptr);

  // Up by 250 pixels, starting on the top row: the list follows from where the press went down.
  Drag(S(200, 340), S(200, 590), 5);
  EXPECT_NEAR(f.y(), -900 + 250, 1e-3);
  EXPECT_EQ(UiTestProbe::hits, 1) << "the row the drag started on is not tapped";
  EXPECT_EQ(top->state(), Button::State::Normal);

  // Far past the end: the column's bottom stops at the view's bottom.
  Drag(S(300, 200), S(300, 1000), 4);
  Drag(S(300, 200), S(300, 1000), 4);
  EXPECT_NEAR(f.y(), 0, 1e-3);
  EXPECT_FLOAT_EQ(f.scroll->verticalNormalizedPosition(), 0);
  Tap(*ScreenCenter(hidden->go()));
  EXPECT_EQ(UiTestProbe::hits, 2) << "the last row is in view now";

  // A small wobble of the finger is still a tap; sideways is not scrolled.
  Drag(*ScreenCenter(hidden->go()), *ScreenCenter(hidden->go()) + Vec2{kDragThreshold - 3, 0}, 2);
  EXPECT_EQ(UiTestProbe::hits, 3);
  EXPECT_NEAR(f.content->anchoredPosition().x, 0, 1e-3);

  // Content shorter than the view rests at its top, however it is dragged.
  f.content->setSizeDelta({400, 100});
  Drag(S(300, 300), S(300, 150), 3);
  EXPECT_NEAR(f.y() + 100, 300, 1e-3) << "top of the content at the top of the view";
}

TEST_F(ScrollViewTest, AFlingGoesOnAndSlowsDownInRealTimeAndTheWheelScrollsTheViewUnderThePointer) {
  GameObject* canvas = MakeCanvas();
  ScrollFixture f = MakeScroll(canvas);
  Time::setTimeScale(0);  // a paused game still scrolls its lists

  Drag(S(300, 150), S(300, 270), 3);  // 40 pixels a frame
  const float released = f.y();
  ASSERT_GT(f.scroll->velocity.y, 500);
  Frames(10);
  const float later = f.y();
  EXPECT_GT(later, released + 50) << "the fling carries on";
  const float speedLater = f.scroll->velocity.y;
  EXPECT_LT(speedLater, 2400) << "and slows down";
  Frames(600);
  EXPECT_EQ(f.scroll->velocity.y, 0) << "and comes to rest";
  EXPECT_LE(f.y(), 0);
  EXPECT_GE(f.y(), -900);
  Time::setTimeScale(1);

  // A fling runs into the end of the range and stops there.
  f.scroll->setVerticalNormalizedPosition(0.1f);
  Drag(S(300, 150), S(300, 390), 3);
  Frames(120);
  EXPECT_NEAR(f.y(), 0, 1e-3);
  EXPECT_EQ(f.scroll->velocity.y, 0);

  // Two notches away from the player show what lies above: the content moves down.
  f.scroll->setVerticalNormalizedPosition(0.5f);
  const float mid = f.y();
  Input::PointerMove(S(300, 250).x, S(300, 250).y);
  Input::MouseWheel(0, 2);
  Frame();
  EXPECT_NEAR(f.y(), mid - 2 * f.scroll->scrollSensitivity, 1e-3);
  Input::PointerMove(S(1000, 800).x, S(1000, 800).y);
  Input::MouseWheel(0, -3);
  Frame();
  EXPECT_NEAR(f.y(), mid - 2 * f.scroll->scrollSensitivity, 1e-3) << "the wheel away from the view moves nothing";

  // Set from outside (a chooser's arrows) a position stays as set, also out of the range, and stops a
  // fling.
  Drag(S(300, 150), S(300, 270), 3);
  f.content->setAnchoredPosition({0, -1300});
  Frames(30);
  EXPECT_NEAR(f.y(), -1300, 1e-3);
}

TEST_F(ScrollViewTest, ASliderInsideAScrollViewKeepsItsOwnDrag) {
  GameObject* canvas = MakeCanvas();
  ScrollFixture f = MakeScroll(canvas);
  GameObject* sg = Box(f.content, "Volume", {0, 1100}, {400, 40});
  Slider* s = sg->AddComponent<Slider>();
  Drag(S(150, 320), S(150, 500), 4);
  EXPECT_NEAR(f.y(), -900, 1e-3) << "the list stays";
  EXPECT_NEAR(s->value(), 0.125f, 1e-3) << "the slider took the drag (the last move was beside it)";
}

TEST_F(ScrollViewTest, APageOfTextGetsTheHeightItNeedsAndScrollsFromTopToBottom) {
  GameObject* canvas = MakeCanvas();
  ScrollFixture f = MakeScroll(canvas);
  f.scroll->fitTextHeight = true;
  Text* t = f.content->AddComponent<Text>();
  t->setFontSize(30);
  std::string page;
  for (int i = 0; i < 200; ++i) page += "Line " + std::to_string(i) + "\n";
  t->setText(page);
  Frame();
  const float tall = f.content->RectSize().y;
  EXPECT_GT(tall, 200 * 30) << "two hundred lines of 30 pixels";
  EXPECT_LT(tall, 200 * 30 * 1.6);
  f.scroll->setVerticalNormalizedPosition(1);
  EXPECT_NEAR(f.y() + tall, 300, 1e-2) << "the first line at the top of the view";
  f.scroll->setVerticalNormalizedPosition(0);
  EXPECT_NEAR(f.y(), 0, 1e-2) << "the last line at its bottom";

  t->setText("A short answer.");
  Frame();
  EXPECT_LT(f.content->RectSize().y, 60);
  EXPECT_NEAR(f.y() + f.content->RectSize().y, 300, 1e-2) << "a page that fits rests at the top";
}

}  // namespace
}  // namespace velmo
