// Finding objects (below an object, globally by name, path, tag and type) and where things are: the UI
// rectangle maths on the 1920 x 1080 reference screen and moving objects between parents.
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/SceneQuery.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/RuntimeTest.h"

namespace velmo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Builds small object trees through the helpers of RuntimeTest and checks how objects are found
// and where they end up. Lookups sets up one tree with inactive parts and repeated names, which
// its tests search by path, name, tag and type, reading the captured log to see which calls warn.
// Hierarchy adds a full-screen canvas, on which the later tests set anchors, offsets, scale and
// parents and compare corners in screen coordinates. RectMaths runs one such test over a table of
// layouts. The marker class has no behaviour of its own and gives the look-ups by type something
// to find.
class LuMarker : public Behaviour {
  VELMO_CLASS(LuMarker)
};

// Floats near 1920 are about 0.00012 apart, so this allows a few rounding steps but no visible
// shift.
constexpr float kTol = 1e-3f;

// A macro, so that a failure is reported at the line of the test that used it. The value is
// evaluated once into v_, and do/while makes the whole a single statement, which lets it stand as
// the body of a for without braces.
#define EXPECT_VEC2(actual, ex, ey) \
  do {                              \
    const Vec2 v_ = (actual);       \
    EXPECT_NEAR(v_.x, (ex), kTol);  \
    EXPECT_NEAR(v_.y, (ey), kTol);  \
  } while (0)

#define EXPECT_VEC3(actual, ex, ey, ez) \
  do {                                  \
    const Vec3 v_ = (actual);           \
    EXPECT_NEAR(v_.x, (ex), kTol);      \
    EXPECT_NEAR(v_.y, (ey), kTol);      \
    EXPECT_NEAR(v_.z, (ez), kTol);      \
  } while (0)

// Shared base of the look-up and the layout tests. Canvas() is a helper and not part of SetUp,
// because the look-up tests need a canvas with a fixed set of children and no particular size.
class Hierarchy : public test::RuntimeTest {
 protected:
  // A full-screen canvas: stretched over the reference screen, pivot in the middle.
  static GameObject* Canvas() {
    GameObject* c = Root("Canvas");
    RectTransform& r = c->rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    // sizeDelta is added to the span between the anchors, so zero leaves exactly 1920 x 1080.
    r.sizeDelta = {0, 0};
    r.anchoredPosition = {0, 0};
    return c;
  }
};

// --- look-ups

class Lookups : public Hierarchy {
 protected:
  // Creation order counts: Canvas comes before World, and Hud's Coins before the hidden ones, so a
  // search that takes the first match in hierarchy order gives the canvas side.
  void SetUp() override {
    Hierarchy::SetUp();
    canvas_ = Root("Canvas");
    // Only the panel is switched off. Its button stays active by itself and is out of sight just
    // because of its parent, which is the case the look-ups have to get right.
    panel_ = Child(canvas_, "Panel", false);
    button_ = Child(panel_, "Button");
    hud_ = Child(canvas_, "Hud");
    coins_ = Child(hud_, "Coins");
    coins_->tag = "Coin";
    GameObject* world = Root("World");
    customer_ = Child(world, "Customer");
    customer_->tag = "Customer";
    customer_->AddComponent<LuMarker>();
    // Has the tag and the marker of the customer, so a search that forgot to check for inactive
    // objects would return two results.
    GameObject* hidden = Child(world, "Hidden", false);
    hidden->tag = "Customer";
    hidden->AddComponent<LuMarker>();
    Child(hidden, "Coins");  // same name as the HUD's, but inactive
  }
  GameObject *canvas_ = nullptr, *panel_ = nullptr, *button_ = nullptr, *hud_ = nullptr, *coins_ = nullptr,
             *customer_ = nullptr;
};

// Each step of the path names a direct child of the object reached so far. An empty step is
// skipped, which is why "Hud//Coins" finds the same object as "Hud/Coins", and a step without a
// match ends in null.
TEST_F(Lookups, FindBelowAnObjectFollowsTheSlashPathThroughInactiveChildren) {
  struct Case {
    const char* path;
    GameObject* expected;
  };
  for (const Case& c : std::vector<Case>{{"Panel", panel_},
                                         {"Panel/Button", button_},
                                         {"Hud/Coins", coins_},
                                         {"Hud//Coins", coins_},
                                         {"Panel/Missing", nullptr},
                                         {"Button", nullptr},  // only direct paths, not a search
                                         {"Hud/Coins/Deeper", nullptr}}) {
    EXPECT_EQ(canvas_->Find(c.path), c.expected) << c.path;
  }
  EXPECT_TRUE(Log::TakeLines().empty()) << "plain Find does not log";
}

// A name without a slash is looked for at any depth, while a path has to begin at a root, with or
// without a leading slash. So "Coins" is found but "Hud/Coins" is not. An object counts as active
// only if all its parents are too.
TEST_F(Lookups, GlobalFindByNameOrRootPathSeesActiveObjectsOnly) {
  SceneManager& sm = SceneManager::Get();
  struct Case {
    const char* nameOrPath;
    GameObject* expected;
  };
  for (const Case& c : std::vector<Case>{{"Coins", coins_},
                                         {"Customer", customer_},
                                         {"Canvas/Hud/Coins", coins_},
                                         {"/Canvas/Hud/Coins", coins_},
                                         {"Button", nullptr},               // under an inactive panel
                                         {"Canvas/Panel/Button", nullptr},  // same, by path
                                         {"Canvas/Panel", nullptr},
                                         {"Hidden", nullptr},
                                         {"Hud/Coins", nullptr},  // a path starts at a root
                                         {"Nowhere", nullptr}}) {
    EXPECT_EQ(sm.Find(c.nameOrPath), c.expected) << c.nameOrPath;
  }
  // Switching on the panel alone is enough to make the button visible to both forms of the search.
  panel_->SetActive(true);
  EXPECT_EQ(sm.Find("Canvas/Panel/Button"), button_);
  EXPECT_EQ(sm.Find("Button"), button_);
  // The inclusive look-up of the tools sees inactive objects too.
  panel_->SetActive(false);
  // The same path gave null from Find while the panel was inactive, so a hit here comes from
  // including inactive objects.
  EXPECT_EQ(sm.FindPathInclusive("Canvas/Panel/Button"), button_);
}

TEST_F(Lookups, TagAndTypeLookupsSeeActiveObjectsOnly) {
  SceneManager& sm = SceneManager::Get();
  EXPECT_EQ(sm.FindWithTag("Customer"), customer_);
  EXPECT_THAT(sm.FindGameObjectsWithTag("Customer"), ElementsAre(customer_));
  // canvas_ was never given a tag, so "Untagged" is what an object starts with. Several objects
  // match, and the first in hierarchy order wins.
  EXPECT_EQ(sm.FindWithTag("Untagged"), canvas_);
  EXPECT_EQ(sm.FindWithTag("Nope"), nullptr);
  EXPECT_EQ(sm.FindObjectOfType<LuMarker>(), customer_->GetComponent<LuMarker>());
  EXPECT_EQ(sm.FindObjectsOfType<LuMarker>().size(), 1u);
  // The hidden object still has both the tag and the marker, and must not step in for the
  // customer.
  customer_->SetActive(false);
  EXPECT_EQ(sm.FindWithTag("Customer"), nullptr);
  EXPECT_EQ(sm.FindObjectOfType<LuMarker>(), nullptr);
}

// The warning has to name both the missing path and the object the search started from, since a
// path alone doesn't say where it was expected. TakeLines empties the capture, so the last check
// covers the successful call only.
TEST_F(Lookups, AMissingPathLogsOneWarningAndTheCallerGoesOnWithoutIt) {
  EXPECT_EQ(canvas_->FindOrWarn("Panel/Nope"), nullptr);
  auto lines = Log::TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], HasSubstr("'Panel/Nope'"));
  EXPECT_THAT(lines[0], HasSubstr("'Canvas'"));
  EXPECT_EQ(canvas_->FindOrWarn("Panel/Button"), button_);
  EXPECT_TRUE(Log::TakeLines().empty());
}

TEST_F(Lookups, FindInScenesMatchesTheFirstStepAnywhereInactiveIncludedAndTheRestBelowIt) {
  // Fetched by its full path from the root, which gives an expected value that doesn't depend on
  // the function under test.
  GameObject* hiddenCoins = SceneManager::Get().FindPathInclusive("World/Hidden/Coins");
  struct Case {
    const char* path;
    GameObject* expected;
  };
  // The first step may match at any depth, the following ones must be direct steps below it.
  // "Coins" alone gives the HUD's object, which comes first, while "Hidden/Coins" reaches the
  // other one. Unlike SceneManager's Find, being inactive is no obstacle.
  for (const Case& c : std::vector<Case>{{"Button", button_},  // under an inactive panel
                                         {"Panel/Button", button_},
                                         {"Coins", coins_},  // the first in hierarchy order
                                         {"Hidden/Coins", hiddenCoins},
                                         {"Canvas/Hud/Coins", coins_},
                                         {"Hud/Nowhere", nullptr},
                                         {"Nowhere", nullptr},
                                         {"", nullptr}}) {
    EXPECT_EQ(FindInScenes(c.path), c.expected) << c.path;
  }
  EXPECT_TRUE(Log::TakeLines().empty()) << "the plain look-up does not log";
  // The second argument is the name put in front of the warning, so a reader of the log can tell
  // who was looking.
  EXPECT_EQ(FindInScenesOrWarn("Hud/Nowhere", "Tester"), nullptr);
  const auto lines = Log::TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], HasSubstr("Tester: no object \"Hud/Nowhere\""));
}

// Each component sits on just one of the three objects. The first half uses the matching paths,
// the second half swaps them, so that the object is found but the component is not.
TEST_F(Lookups, ASceneQueryEditsWhatItFindsAndNamesItsCallerForWhatIsMissing) {
  constexpr SceneQuery kScene{"Tester"};
  Text* text = coins_->AddComponent<Text>();
  Image* image = button_->AddComponent<Image>();
  Animator* anim = hud_->AddComponent<Animator>();
  anim->AddState("Idle");
  // Added after Idle, so a player that merely began in its first state would not pass for one that
  // was told to play Pulse.
  anim->AddState("Pulse");
  kScene.SetText("Hud/Coins", "12");
  // The button is under an inactive panel, so this also shows that edits reach objects that are
  // not visible.
  kScene.SetImage("Panel/Button", {"coin"});
  kScene.PlayState(kScene.Find("Hud"), "Pulse");
  EXPECT_EQ(text->text(), "12");
  EXPECT_EQ(image->sprite().name, "coin");
  EXPECT_EQ(anim->currentState(), "Pulse");
  EXPECT_EQ(kScene.Component<Text>("Hud/Coins"), text);
  EXPECT_TRUE(Log::TakeLines().empty());

  // Each miss is one warning naming the caller and the path; a null object is skipped quietly.
  kScene.SetText("Panel/Button", "12");
  kScene.SetImage("Hud/Coins", {"coin"});
  kScene.PlayState(button_, "Pulse");
  EXPECT_EQ(kScene.Component<Image>("Hud"), nullptr);
  kScene.PlayState(nullptr, "Pulse");
  // Five calls give four lines, as the one with the null object adds none. The warnings give the
  // full path from the root, even where the caller passed a shorter one such as "Panel/Button".
  EXPECT_THAT(Log::TakeLines(), ElementsAre(HasSubstr("Tester: \"Canvas/Panel/Button\" has no Text"),
                                            HasSubstr("Tester: \"Canvas/Hud/Coins\" has no Image"),
                                            HasSubstr("Tester: \"Canvas/Panel/Button\" has no Animator for \"Pulse\""),
                                            HasSubstr("Tester: \"Canvas/Hud\" has no Image")));
}

TEST_F(Lookups, PathsNameTheObjectFromItsRoot) {
  EXPECT_EQ(button_->Path(), "Canvas/Panel/Button");
  EXPECT_EQ(canvas_->Path(), "Canvas");
  EXPECT_EQ(button_->parent(), panel_);
  EXPECT_EQ(canvas_->parent(), nullptr) << "a root answers no parent";
  // Holds for any ancestor, not only the direct parent: the panel lies between these two.
  EXPECT_TRUE(button_->IsChildOf(canvas_));
  EXPECT_FALSE(canvas_->IsChildOf(button_));
}

// --- UI rectangle maths

struct RectCase {
  // Becomes the last part of the test's name, so it has to be unique in the table and made of
  // letters, digits or underscores.
  const char* name;
  // The five inputs, followed by the expected results. The rows fill the fields by position, so a
  // change of order here has to be made in each of them.
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect localRect;         // own space, pivot at 0,0
  Vec2 localPos;          // in the canvas' space (its pivot is the screen centre)
  Vec2 worldLL, worldUR;  // corners on the reference screen
};

// TEST_P needs a fixture that carries a parameter. Adding the interface to Hierarchy keeps its
// helpers available.
class RectMaths : public Hierarchy, public ::testing::WithParamInterface<RectCase> {};

// Traced for TopLeft: the anchor (0, 1) is the screen point (0, 1080), and adding (30, -40) puts
// the pivot at (30, 1040). With the pivot in the upper left corner, a size of 200 x 80 reaches
// right to 230 and down to 960. Measured from the canvas' pivot at (960, 540), the pivot is at
// (-930, 500), the expected localPos.
TEST_P(RectMaths, AnchorsPivotPositionAndSizeGiveTheRectangle) {
  const RectCase& c = GetParam();
  GameObject* canvas = Canvas();
  GameObject* g = Child(canvas, "Item");
  RectTransform& r = g->rect();
  r.anchorMin = c.anchorMin;
  r.anchorMax = c.anchorMax;
  r.pivot = c.pivot;
  r.anchoredPosition = c.anchoredPosition;
  r.sizeDelta = c.sizeDelta;

  const Rect lr = g->LocalRect();
  EXPECT_NEAR(lr.x, c.localRect.x, kTol);
  EXPECT_NEAR(lr.y, c.localRect.y, kTol);
  EXPECT_NEAR(lr.w, c.localRect.w, kTol);
  EXPECT_NEAR(lr.h, c.localRect.h, kTol);
  EXPECT_VEC3(g->localPosition(), c.localPos.x, c.localPos.y, 0);
  Vec2 corners[4];
  // The corners come in the order lower left, upper left, upper right, lower right. Later tests
  // rely on this when they read only c[0] and c[2].
  g->WorldCorners(corners);
  EXPECT_VEC2(corners[0], c.worldLL.x, c.worldLL.y);
  EXPECT_VEC2(corners[1], c.worldLL.x, c.worldUR.y);
  EXPECT_VEC2(corners[2], c.worldUR.x, c.worldUR.y);
  EXPECT_VEC2(corners[3], c.worldUR.x, c.worldLL.y);
  // The pivot is the object's world position.
  const Vec3 p = g->position();
  // For TopLeft the pivot (0, 1) picks x = 30 and y = 1040, the left and upper edges.
  EXPECT_NEAR(p.x, Lerp(c.worldLL.x, c.worldUR.x, c.pivot.x), kTol);
  EXPECT_NEAR(p.y, Lerp(c.worldLL.y, c.worldUR.y, c.pivot.y), kTol);
}

// The rows cover point anchors and stretched ones. In BottomBar the anchors span the full width,
// so the bar is 1920 - 100 = 1820 wide, while in height they coincide and sizeDelta is the height
// itself, 60. Its pivot (0.5, 0) lies on the lower edge at y = 100, which is -440 from the canvas'
// centre.
INSTANTIATE_TEST_SUITE_P(Cases, RectMaths,
                         ::testing::Values(RectCase{"Centred",
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0, 0},
                                                    {100, 50},
                                                    {-50, -25, 100, 50},
                                                    {0, 0},
                                                    {910, 515},
                                                    {1010, 565}},
                                           RectCase{"Stretched",
                                                    {0, 0},
                                                    {1, 1},
                                                    {0.5f, 0.5f},
                                                    {0, 0},
                                                    {-20, -20},
                                                    {-950, -530, 1900, 1060},
                                                    {0, 0},
                                                    {10, 10},
                                                    {1910, 1070}},
                                           RectCase{"TopLeft",
                                                    {0, 1},
                                                    {0, 1},
                                                    {0, 1},
                                                    {30, -40},
                                                    {200, 80},
                                                    {0, -80, 200, 80},
                                                    {-930, 500},
                                                    {30, 960},
                                                    {230, 1040}},
                                           RectCase{"BottomBar",
                                                    {0, 0},
                                                    {1, 0},
                                                    {0.5f, 0},
                                                    {0, 100},
                                                    {-100, 60},
                                                    {-910, 0, 1820, 60},
                                                    {0, -440},
                                                    {50, 100},
                                                    {1870, 160}},
                                           RectCase{"BottomRight",
                                                    {1, 0},
                                                    {1, 0},
                                                    {1, 0},
                                                    {-10, 10},
                                                    {50, 50},
                                                    {-50, 0, 50, 50},
                                                    {950, -530},
                                                    {1860, 10},
                                                    {1910, 60}}),
                         [](const ::testing::TestParamInfo<RectCase>& info) { return std::string(info.param.name); });

// The button is anchored to the panel's upper right corner with its own pivot in the same corner,
// so c[2] is exactly the pivot. Widening the panel from 400 to 600 moves its right edge by half of
// that, 100, because the panel grows around its centre.
TEST_F(Hierarchy, AParentThatChangesSizeMovesItsAnchoredChildren) {
  GameObject* canvas = Canvas();
  GameObject* panel = Child(canvas, "Panel");
  panel->rect().sizeDelta = {400, 300};
  GameObject* close = Child(panel, "Close");
  RectTransform& r = close->rect();
  r.anchorMin = r.anchorMax = {1, 1};
  r.pivot = {1, 1};
  r.anchoredPosition = {-5, -5};
  r.sizeDelta = {40, 40};
  Vec2 c[4];
  close->WorldCorners(c);
  EXPECT_VEC2(c[2], 960 + 200 - 5, 540 + 150 - 5);
  panel->setSizeDelta({600, 300});
  close->WorldCorners(c);
  EXPECT_VEC2(c[2], 960 + 300 - 5, 540 + 150 - 5);
  // The stored offset stays as it was. Only the corner it is measured from has moved.
  EXPECT_VEC2(close->anchoredPosition(), -5, -5);
}

TEST_F(Hierarchy, ScaleAndRotationOfParentsCarryToTheCorners) {
  GameObject* canvas = Canvas();
  GameObject* holder = Child(canvas, "Holder");
  // With no size, all anchors of a child fall on the holder's own pivot, which leaves only scale
  // and rotation to affect the result.
  holder->rect().sizeDelta = {0, 0};
  holder->setLocalScale({2, 2, 1});
  GameObject* item = Child(holder, "Item");
  item->rect().sizeDelta = {100, 50};
  item->setAnchoredPosition({10, 0});
  Vec2 c[4];
  item->WorldCorners(c);
  // The offset from the parent is scaled along with the size: the lower left corner is at 960 + 2
  // * (-40) = 880 and 540 - 2 * 25 = 490.
  EXPECT_VEC2(c[0], 960 + 2 * (10 - 50), 540 - 50);
  EXPECT_VEC2(c[2], 960 + 2 * (10 + 50), 540 + 50);
  holder->setLocalEulerAngles({0, 0, 90});
  // The item's centre was 2 * 10 = 20 to the right of the holder. A quarter turn, counted
  // anticlockwise, puts it 20 above.
  EXPECT_VEC3(item->position(), 960, 540 + 20, 0);
  EXPECT_VEC3(item->eulerAngles(), 0, 0, 90);
  EXPECT_VEC3(item->lossyScale(), 2, 2, 1);
}

TEST_F(Hierarchy, OffsetSettersMoveOneEdgeAndKeepTheOther) {
  GameObject* canvas = Canvas();
  GameObject* g = Child(canvas, "Frame");
  RectTransform& r = g->rect();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.pivot = {0.25f, 0.75f};  // off centre, so position and size both have to move
  r.sizeDelta = {0, 0};
  // Both values change to hold the upper right edges still: the size shrinks by (10, 20), and the
  // anchored position moves by the part beyond the pivot, 0.75 * 10 = 7.5 and 0.25 * 20 = 5.
  g->setOffsetMin({10, 20});
  EXPECT_VEC2(g->offsetMin(), 10, 20);
  EXPECT_VEC2(g->offsetMax(), 0, 0);
  g->setOffsetMax({-30, -40});
  EXPECT_VEC2(g->offsetMin(), 10, 20);
  EXPECT_VEC2(g->offsetMax(), -30, -40);
  // The size is the difference of the two offsets: -30 - 10 and -40 - 20.
  EXPECT_VEC2(g->sizeDelta(), -40, -60);
  Vec2 c[4];
  g->WorldCorners(c);
  EXPECT_VEC2(c[0], 10, 20);
  EXPECT_VEC2(c[2], 1920 - 30, 1080 - 40);
}

TEST_F(Hierarchy, SettingTheLocalPositionOfAUiObjectMovesItsAnchoredPosition) {
  GameObject* canvas = Canvas();
  GameObject* g = Child(canvas, "Badge");
  RectTransform& r = g->rect();
  r.anchorMin = r.anchorMax = {0, 1};
  r.pivot = {0, 1};
  g->setLocalPosition({-900, 500, 5});
  // Local positions are measured from the canvas' centre, the anchored one from the anchor. (-900,
  // 500) is the screen point (60, 1040), and the anchor is at (0, 1080), which leaves (60, -40).
  EXPECT_VEC2(g->anchoredPosition(), 60, -40);
  EXPECT_VEC3(g->localPosition(), -900, 500, 5);
  // Goes through the same conversion from world coordinates: (100, 1000) is 80 below the anchor's
  // height. The depth has no place in the anchored position and has to be kept apart from it.
  g->setPosition({100, 1000, 5});
  EXPECT_VEC3(g->position(), 100, 1000, 5);
  EXPECT_VEC2(g->anchoredPosition(), 100, -80);
}

// The second argument decides what is kept. With true the world place stays and the local values
// are worked out anew, with false the local values stay and the object jumps.
TEST_F(Hierarchy, SetParentKeepsTheWorldPlaceOnlyWhenAsked) {
  GameObject* tray = Root("Tray");
  tray->setLocalPosition({100, 0, 0});
  tray->setLocalScale({2, 2, 1});
  tray->setLocalEulerAngles({0, 0, 90});
  GameObject* cup = Root("Cup");
  cup->setLocalPosition({50, 50, 0});

  cup->SetParent(tray, true);
  EXPECT_EQ(cup->parent(), tray);
  EXPECT_VEC3(cup->position(), 50, 50, 0);
  EXPECT_VEC3(cup->localPosition(), 25, 25, 0);  // (-50, 50) unrotated by 90 degrees and halved
  // The local values undo the tray's: half its scale of 2 gives a world scale of 1, and -90
  // cancels its turn.
  EXPECT_VEC3(cup->localScale(), 0.5f, 0.5f, 1);
  EXPECT_VEC3(cup->localEulerAngles(), 0, 0, -90);
  EXPECT_VEC3(cup->lossyScale(), 1, 1, 1);

  cup->SetParent(nullptr, false);  // back to the roots, local values kept
  EXPECT_EQ(cup->parent(), nullptr);
  EXPECT_EQ(cup->scene(), tray->scene());
  // The numbers that were local to the tray are now read in world space, so the cup moves from
  // (50, 50) to (25, 25).
  EXPECT_VEC3(cup->position(), 25, 25, 0);

  // A UI object moved between panels with worldPositionStays keeps its corners.
  GameObject* canvas = Canvas();
  GameObject* left = Child(canvas, "Left");
  left->rect().sizeDelta = {400, 400};
  left->setAnchoredPosition({-500, 0});
  GameObject* right = Child(canvas, "Right");
  right->rect().sizeDelta = {300, 300};
  right->setAnchoredPosition({500, 100});
  GameObject* item = Child(left, "Item");
  item->rect().sizeDelta = {50, 50};
  item->setAnchoredPosition({20, 30});
  Vec2 before[4], after[4];
  item->WorldCorners(before);
  item->SetParent(right, true);
  item->WorldCorners(after);
  for (int i = 0; i < 4; ++i) EXPECT_VEC2(after[i], before[i].x, before[i].y);
  // The item's centre is at (480, 570): Left's centre (460, 540) plus (20, 30). Right's centre is
  // at (1460, 640), and the difference is (-980, -70).
  EXPECT_VEC2(item->anchoredPosition(), -980, -70);
}

TEST_F(Hierarchy, SetParentRefusesALoopAndSiblingOrderCanBeChanged) {
  GameObject* a = Root("A");
  GameObject* b = Child(a, "B");
  GameObject* c = Child(b, "C");
  // C is a grandchild of A, so the refusal has to look up the whole chain of parents and not only
  // one step. Each refused call leaves the tree as it was and logs one line.
  a->SetParent(c);
  a->SetParent(a);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(c->parent(), b);
  EXPECT_EQ(Log::TakeLines().size(), 2u);
  // The same through AddChild: a detached tree handed to its own child is refused, not looped.
  auto top = std::make_unique<GameObject>("Top");
  GameObject* mid = top->AddChild(std::make_unique<GameObject>("Mid"));
  // mid lives inside the tree that is handed over here, so the test uses neither pointer after
  // this call.
  EXPECT_EQ(mid->AddChild(std::move(top)), nullptr);
  EXPECT_EQ(Log::TakeLines().size(), 1u);

  GameObject* d = Child(a, "D");
  GameObject* e = Child(a, "E");
  // The children of A are now B, D, E. The moves below give E, B, D, then E, D, B, and finally E,
  // B, D again.
  EXPECT_EQ(e->GetSiblingIndex(), 2);
  e->SetAsFirstSibling();
  EXPECT_EQ(a->GetChild(0), e);
  b->SetAsLastSibling();
  EXPECT_EQ(a->GetChild(2), b);
  d->SetSiblingIndex(99);  // clamped
  EXPECT_EQ(a->GetChild(2), d);
}

// An object's own switch and its effective state are separate: moving the jar under an inactive
// parent turns off only activeInHierarchy. As activeSelf stays true, moving it back is enough to
// make it active again, with no SetActive call.
TEST_F(Hierarchy, MovingUnderAnInactiveParentRunsTheActivationHooks) {
  GameObject* shelf = Root("Shelf");
  GameObject* hidden = Root("Hidden");
  hidden->SetActive(false);
  GameObject* jar = Child(shelf, "Jar");
  jar->SetParent(hidden);
  EXPECT_FALSE(jar->activeInHierarchy());
  EXPECT_TRUE(jar->activeSelf());
  jar->SetParent(shelf);
  EXPECT_TRUE(jar->activeInHierarchy());
}

}  // namespace
}  // namespace velmo
