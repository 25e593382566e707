// Behaviour lifecycle as a game sees it: hook order, late activation, deferred destruction, the
// application quit and pause steps, and copies of code-built templates.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "tests/support/Files.h"
#include "tests/support/RuntimeTest.h"

namespace velmo {

// Readable failures for the value types (internal linkage: other suites may print them their way).
static void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
// GoogleTest finds PrintTo by argument-dependent lookup, so it stands in velmo beside the type and
// not in the unnamed namespace below, which that lookup skips.
static void PrintTo(const Vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// One log shared by all probes, so the order of entries shows the order of hooks across objects.
// It is returned by reference because Take empties it in place.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Writes "<label>.<Hook>" for every hook; optional per-frame actions let a test act inside a pass.
class LcProbe : public Behaviour {
  VELMO_CLASS(LcProbe)
 public:
  // The default label serves probes on detached trees, where nothing wakes yet and the label can
  // still be set afterwards.
  explicit LcProbe(std::string l = "p") : label(std::move(l)) {}
  std::string label;
  std::function<void(LcProbe&)> onUpdate;
  Vec3 positionAtAwake{};
  void Awake() override {
    // Kept from inside the hook, so the copy tests can tell whether an object was placed before it
    // woke or moved afterwards.
    positionAtAwake = go().position();
    Calls().push_back(label + ".Awake");
  }
  void OnEnable() override { Calls().push_back(label + ".OnEnable"); }
  void Start() override { Calls().push_back(label + ".Start"); }
  void Update() override {
    // The entry is written before the action runs, so an action that throws still leaves its
    // Update in the log, and objects it creates are logged after it.
    Calls().push_back(label + ".Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Calls().push_back(label + ".LateUpdate"); }
  void OnDisable() override { Calls().push_back(label + ".OnDisable"); }
  void OnDestroy() override { Calls().push_back(label + ".OnDestroy"); }
  void OnApplicationQuit() override { Calls().push_back(label + ".Quit"); }
  void OnApplicationPause(bool paused) override { Calls().push_back(label + (paused ? ".Pause" : ".Resume")); }
};

// A component with references, for copies: fields copied, references inside the tree remapped.
class LcLink : public Behaviour {
  VELMO_CLASS(LcLink)
 public:
  int number = 0;
  std::string text;
  Handle<GameObject> target;
  // Points at a component, not an object, so a copy has to find the matching component on the
  // matching object.
  Handle<LcLink> peer;
  std::vector<Handle<GameObject>> list;
};

// Runs before every test, while the registry keeps its entries for the whole process; the flag
// prevents a second registration.
void RegisterOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  // With the label registered, a copied probe writes under the same name as its original, which
  // the copy tests expect of "face" and "hidden".
  Registry::Get().Add<LcProbe>().field("label", &LcProbe::label);
  Registry::Get()
      .Add<LcLink>()
      .field("number", &LcLink::number)
      .field("text", &LcLink::text)
      .field("target", &LcLink::target)
      .field("peer", &LcLink::peer)
      .field("list", &LcLink::list);
}

class Lifecycle : public test::RuntimeTest {
 protected:
  void SetUp() override {
    RegisterOnce();
    RuntimeTest::SetUp();
    // Cleared last, so entries left by an earlier test or made during the base SetUp do not show
    // up in this one.
    Calls().clear();
  }

  // Labelled before it attaches: on a live object it wakes inside AddComponent.
  static LcProbe* Probe(GameObject* g, const std::string& label) { return g->AddComponent<LcProbe>(label); }
  // Takes the calls recorded so far.
  static std::vector<std::string> Take() { return std::exchange(Calls(), {}); }
};

TEST_F(Lifecycle, AnObjectActiveAtCreationRunsEveryHookInOrder) {
  // Built detached, then placed: Awake and OnEnable come when it joins the live scene.
  auto tree = std::make_unique<GameObject>("Panel");
  auto* probe = tree->AddComponent<LcProbe>();
  probe->label = "panel";
  auto child = std::make_unique<GameObject>("Label");
  child->AddComponent<LcProbe>()->label = "label";
  tree->AddChild(std::move(child));
  EXPECT_THAT(Take(), IsEmpty());

  // Ownership moves to the scene but the objects stay where they are, so probe remains valid and
  // panel is the same object that was built above.
  GameObject* panel = SceneManager::Get().persistentScene().AddRoot(std::move(tree));
  // Waking goes object by object: the parent gets both Awake and OnEnable before its child gets
  // either. The frame passes below differ, finishing Start for everyone before the first Update,
  // and Update before the first LateUpdate.
  EXPECT_THAT(Take(), ElementsAre("panel.Awake", "panel.OnEnable", "label.Awake", "label.OnEnable"));
  EXPECT_TRUE(probe->isAwake());

  Frame();
  EXPECT_THAT(Take(), ElementsAre("panel.Start", "label.Start", "panel.Update", "label.Update", "panel.LateUpdate",
                                  "label.LateUpdate"));
  Frame();
  EXPECT_THAT(Take(), ElementsAre("panel.Update", "label.Update", "panel.LateUpdate", "label.LateUpdate"));

  // Switching off calls OnDisable at once, inside SetActive, and reaches the child although its
  // own flag stays on.
  panel->SetActive(false);
  EXPECT_THAT(Take(), ElementsAre("panel.OnDisable", "label.OnDisable"));
  Frame();
  EXPECT_THAT(Take(), IsEmpty());

  // Back on: OnEnable again, but Awake and Start ran once and for all.
  panel->SetActive(true);
  Frame();
  EXPECT_THAT(Take(), ElementsAre("panel.OnEnable", "label.OnEnable", "panel.Update", "label.Update",
                                  "panel.LateUpdate", "label.LateUpdate"));

  Runtime::Destroy(panel);
  EXPECT_THAT(Take(), IsEmpty()) << "destruction waits for the end of the frame";
  Frame();
  // A destroyed object still lives through its last frame in full. Then the whole tree is disabled
  // before the first OnDestroy, so no hook of that tree runs OnDisable after a neighbour was
  // destroyed.
  EXPECT_THAT(Take(), ElementsAre("panel.Update", "label.Update", "panel.LateUpdate", "label.LateUpdate",
                                  "panel.OnDisable", "label.OnDisable", "panel.OnDestroy", "label.OnDestroy"));
}

TEST_F(Lifecycle, AnObjectCreatedInactiveWakesOnlyWhenFirstActivated) {
  GameObject* popup = Root("PopUp", false);
  Probe(popup, "popup");
  GameObject* inner = Child(popup, "Inner");
  Probe(inner, "inner");
  Frame();
  Frame();
  EXPECT_THAT(Take(), IsEmpty());

  // A child switched on under an inactive parent is still inactive in the hierarchy.
  inner->SetActive(false);
  inner->SetActive(true);
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_FALSE(inner->activeInHierarchy());

  // The child's own flag is already on, so activating the parent is enough to wake both, parent
  // first.
  popup->SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("popup.Awake", "popup.OnEnable", "inner.Awake", "inner.OnEnable"));
  Frame();
  EXPECT_THAT(Take(), ElementsAre("popup.Start", "inner.Start", "popup.Update", "inner.Update", "popup.LateUpdate",
                                  "inner.LateUpdate"));
}

TEST_F(Lifecycle, ABehaviourNeverWokenGetsNoOnDestroy) {
  GameObject* hidden = Root("Hidden", false);
  Probe(hidden, "hidden");
  Runtime::Destroy(hidden);
  Frame();
  // Awake opens the pair that OnDestroy closes. Without it neither OnDisable nor OnDestroy is
  // called, yet the object itself is removed, as the root count shows.
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_EQ(SceneManager::Get().persistentScene().rootCount(), 0u);
}

TEST_F(Lifecycle, ABehaviourDisabledBeforeItsStartStartsOnceEnabled) {
  // Disabled before its object goes live: Awake only.
  auto tree = std::make_unique<GameObject>("Shop");
  auto* late = tree->AddComponent<LcProbe>();
  late->label = "late";
  late->setEnabled(false);
  SceneManager::Get().persistentScene().AddRoot(std::move(tree));
  EXPECT_THAT(Take(), ElementsAre("late.Awake"));
  Frame();
  Frame();
  EXPECT_THAT(Take(), IsEmpty());

  // OnEnable comes inside setEnabled, but Start waits for the next frame. The two frames run while
  // disabled did not use it up.
  late->setEnabled(true);
  EXPECT_THAT(Take(), ElementsAre("late.OnEnable"));
  Frame();
  EXPECT_THAT(Take(), ElementsAre("late.Start", "late.Update", "late.LateUpdate"));

  // Enabled, disabled again before the first frame: Start waits for the next enable.
  GameObject* other = Root("Other");
  // The object is already live, so the probe is awake and enabled before the next line can switch
  // it off. That is why the log holds an OnEnable and OnDisable pair.
  LcProbe* flick = Probe(other, "flick");
  flick->setEnabled(false);
  Frame();
  EXPECT_THAT(Take(),
              ElementsAre("flick.Awake", "flick.OnEnable", "flick.OnDisable", "late.Update", "late.LateUpdate"));
  flick->setEnabled(true);
  Frame();
  // The pending Start runs ahead of every Update, even that of "late", which stands before it in
  // the scene.
  EXPECT_THAT(Take(), ElementsAre("flick.OnEnable", "flick.Start", "late.Update", "flick.Update", "late.LateUpdate",
                                  "flick.LateUpdate"));
}

TEST_F(Lifecycle, AddComponentOnAnActiveObjectWakesItAtOnce) {
  GameObject* hud = Root("Hud");
  Frame();
  LcProbe* p = Probe(hud, "added");
  EXPECT_THAT(Take(), ElementsAre("added.Awake", "added.OnEnable"));
  EXPECT_TRUE(p->isAwake());
  Frame();
  EXPECT_THAT(Take(), ElementsAre("added.Start", "added.Update", "added.LateUpdate"));
}

TEST_F(Lifecycle, ObjectsCreatedDuringUpdateStartOnTheNextFrameBeforeTheirFirstUpdate) {
  GameObject* spawner = Root("Spawner");
  LcProbe* s = Probe(spawner, "spawner");
  s->onUpdate = [](LcProbe& self) {
    // The first Frame call is frame 1, so the child is made in the second one. Without the check
    // every Update would add another customer.
    if (Time::frameCount() != 2) return;
    Probe(Child(&self.go(), "Customer"), "customer");
  };
  Frame();
  // Drops the spawner's own waking and first frame, leaving only what happens around the creation.
  Take();

  Frame();  // the customer is made in this Update: woken now, no Start, Update or LateUpdate yet
  EXPECT_THAT(Take(), ElementsAre("spawner.Update", "customer.Awake", "customer.OnEnable", "spawner.LateUpdate"));
  Frame();
  EXPECT_THAT(Take(), ElementsAre("customer.Start", "spawner.Update", "customer.Update", "spawner.LateUpdate",
                                  "customer.LateUpdate"));
}

TEST_F(Lifecycle, AHookThatThrowsIsLoggedAndTheFrameGoesOn) {
  GameObject* g = Root("Faulty");
  LcProbe* bad = Probe(g, "bad");
  Probe(g, "good");
  // The exception must stop neither the next behaviour on the same object nor the later passes of
  // the faulty one, so bad.LateUpdate is still expected below.
  bad->onUpdate = [](LcProbe&) { throw std::runtime_error("index out of range"); };
  Frame();
  EXPECT_THAT(Take(), ElementsAre("bad.Awake", "bad.OnEnable", "good.Awake", "good.OnEnable", "bad.Start", "good.Start",
                                  "bad.Update", "good.Update", "bad.LateUpdate", "good.LateUpdate"));
  auto lines = Log::TakeLines();
  // One failure gives exactly one line, naming class, hook, object and the exception's text.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], HasSubstr("LcProbe.Update on 'Faulty' failed: index out of range"));
}

class QuitAndPause : public Lifecycle {
 protected:
  // The base SetUp resets the runtime first; the store is then opened on a fresh file, so the
  // values written here never touch another store.
  void SetUp() override {
    Lifecycle::SetUp();
    ASSERT_TRUE(Store::Get().Open(dir_ / "prefs.db"));
  }
  void TearDown() override {
    // Closed here because dir_ is a member and is destroyed only after TearDown, so the file is no
    // longer open when its directory object goes.
    Store::Get().Close();
    Lifecycle::TearDown();
  }
  test::TempDir dir_{"lifecycle"};
};

TEST_F(QuitAndPause, ReachEveryLiveBehaviourAndCommitTheStore) {
  GameObject* live = Root("Live");
  Probe(live, "live");
  Probe(Child(live, "Off", false), "off");     // inactive: never woken, not told
  Probe(live, "disabled")->setEnabled(false);  // switched off: not told either
  Probe(Root("Second"), "second");
  Frame();
  Take();

  // An unsaved change is needed for the check below to mean anything. The value is changed again
  // before Quit, because the pause has already committed this one.
  Store::Get().SetInt("coins", 7);
  Runtime::Get().Pause(true);
  // "disabled" shares its object with "live", so being told depends on each behaviour's own
  // enabled flag and not only on the object being active.
  EXPECT_THAT(Take(), ElementsAre("live.Pause", "second.Pause"));
  EXPECT_FALSE(Store::Get().Dirty()) << "losing focus commits the store";

  Runtime::Get().Pause(false);
  EXPECT_THAT(Take(), ElementsAre("live.Resume", "second.Resume"));

  Store::Get().SetInt("coins", 8);
  Runtime::Get().Quit();
  EXPECT_THAT(Take(), ElementsAre("live.Quit", "second.Quit"));
  EXPECT_FALSE(Store::Get().Dirty()) << "quitting commits the store";
}

// --- deferred destruction

TEST_F(Lifecycle, DestroyKeepsTheObjectUntilTheEndOfTheFrame) {
  GameObject* a = Root("A");
  GameObject* b = Root("B");
  LcProbe* pa = Probe(a, "a");
  Probe(b, "b");
  // A raw pointer would dangle after the frame, whereas the handle turns null and can still be
  // asked.
  Handle<GameObject> hb(b);
  Frame();
  Take();

  bool seenDuringFrame = false;
  pa->onUpdate = [&](LcProbe&) {
    Runtime::Destroy(hb.get());
    Runtime::Destroy(hb.get());  // twice is harmless
    // Checked right after both calls: the object can still be read and both A and B count as
    // roots.
    seenDuringFrame = hb && hb->name == "B" && SceneManager::Get().persistentScene().rootCount() == 2;
  };
  Frame();
  EXPECT_TRUE(seenDuringFrame);
  EXPECT_FALSE(hb) << "handles go null once the frame has ended";
  // A updates first, so B is already marked when its turn comes, and it still gets Update and
  // LateUpdate.
  EXPECT_THAT(Take(),
              ElementsAre("a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "b.OnDisable", "b.OnDestroy"));
  EXPECT_EQ(SceneManager::Get().persistentScene().rootCount(), 1u);
}

TEST_F(Lifecycle, SiblingsThatDestroyEachOtherDuringUpdateAreSafe) {
  GameObject* left = Root("Left");
  GameObject* right = Root("Right");
  Handle<GameObject> hl(left), hr(right);
  LcProbe* pl = Probe(left, "l");
  LcProbe* pr = Probe(right, "r");
  // Each destroys both, and the right one also destroys its own component.
  pl->onUpdate = [&](LcProbe&) {
    Runtime::Destroy(hl.get());
    Runtime::Destroy(hr.get());
  };
  pr->onUpdate = [&](LcProbe& self) {
    // The component is now marked both by itself and through its object, which must not lead to a
    // second OnDestroy.
    Runtime::Destroy(&self);
    Runtime::Destroy(hl.get());
    Runtime::Destroy(hr.get());
  };
  Frame();
  EXPECT_FALSE(hl);
  EXPECT_FALSE(hr);
  std::vector<std::string> calls = Take();
  // Only the counts matter here: each object was destroyed more than once, and its hook has to run
  // exactly once.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "l.OnDestroy"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.OnDestroy"), 1);
  // Another frame shows that no repeated request is left waiting for objects that no longer exist.
  Frame();
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(Lifecycle, DestroyingAParentDestroysItsChildren) {
  GameObject* parent = Root("Parent");
  GameObject* child = Child(parent, "Child");
  GameObject* grandchild = Child(child, "Grandchild", false);
  Probe(parent, "parent");
  Probe(child, "child");
  Probe(grandchild, "grand");  // inactive: never woken
  Handle<GameObject> hc(child), hg(grandchild);
  Frame();
  Take();

  Runtime::Destroy(parent);
  Frame();
  // The inactive grandchild goes with the tree as well, but as it never woke it adds nothing to
  // the calls.
  EXPECT_FALSE(hc);
  EXPECT_FALSE(hg);
  EXPECT_THAT(Take(), ElementsAre("parent.Update", "child.Update", "parent.LateUpdate", "child.LateUpdate",
                                  "parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"));
}

TEST_F(Lifecycle, DestroyingAComponentKeepsItsObject) {
  GameObject* g = Root("Plate");
  LcProbe* p = Probe(g, "plate");
  Handle<LcProbe> hp(p);
  Frame();
  Take();

  Runtime::Destroy(p);
  EXPECT_EQ(g->GetComponent<LcProbe>(), nullptr) << "a component on its way out is no longer found";
  EXPECT_TRUE(g->GetComponents<LcProbe>().empty());
  EXPECT_TRUE(SceneManager::Get().FindObjectsOfType<LcProbe>().empty());
  EXPECT_TRUE(hp) << "but it lives until the end of the frame";
  Frame();
  EXPECT_FALSE(hp);
  // There is no plate.Update, so a destroyed component drops out of the frame passes at once,
  // unlike the behaviours of a destroyed object, which get one last frame.
  EXPECT_THAT(Take(), ElementsAre("plate.OnDisable", "plate.OnDestroy"));
  EXPECT_TRUE(g->activeInHierarchy());
  EXPECT_TRUE(g->components().empty());
}

TEST_F(Lifecycle, DestroyAfterSecondsWaitsThatLongInGameTime) {
  Handle<GameObject> h(Root("Smoke"));
  Runtime::Destroy(h.get(), 0.5);
  // 29 frames are about 0.483 s, just short of the delay. The 30th reaches 0.5 s and the object
  // goes at the end of it.
  for (int i = 0; i < 29; ++i) Frame();
  EXPECT_TRUE(h);
  Frame();
  EXPECT_FALSE(h);
}

// --- copies

class Copies : public Lifecycle {
 protected:
  // A code-built template, not in any scene: Root(LcLink) with Child(LcLink, LcProbe) and an inactive
  // Hidden(LcProbe). The root's references point into the tree and at `outside`.
  std::unique_ptr<GameObject> MakeTemplate(GameObject* outside) {
    auto root = std::make_unique<GameObject>("Card");
    root->tag = "Card";
    root->setLocalPosition({10, 20, 0});
    auto* link = root->AddComponent<LcLink>();
    link->number = 42;
    link->text = "burger";
    // The parent owns the child from here on; the returned pointer is only for filling it in and
    // for the references below.
    GameObject* child = root->AddChild(std::make_unique<GameObject>("Face"));
    auto* childLink = child->AddComponent<LcLink>();
    childLink->target = outside;
    child->AddComponent<LcProbe>()->label = "face";
    GameObject* hidden = root->AddChild(std::make_unique<GameObject>("Hidden"));
    // The tree is in no scene, so neither this switch nor the probe added next calls a hook.
    hidden->SetActive(false);
    hidden->AddComponent<LcProbe>()->label = "hidden";
    link->target = child;
    link->peer = childLink;
    // Three cases in one list: an object inside the tree, one outside it (which may be null) and
    // the root of the tree itself.
    link->list = {child, outside, root.get()};
    return root;
  }
};

TEST_F(Copies, InstantiateCopiesFieldsAndPointsInnerReferencesIntoTheCopy) {
  GameObject* board = Root("Board");
  GameObject* outside = Root("Outside");
  auto proto = MakeTemplate(outside);
  EXPECT_THAT(Take(), IsEmpty()) << "a template out of every scene never wakes";

  // The board owns the copy, while the template stays with proto and can be copied again.
  GameObject* copy = Runtime::Instantiate(*proto, board);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), board);
  EXPECT_EQ(copy->name, "Card");
  EXPECT_EQ(copy->tag, "Card");
  // Without a position or worldPositionStays the template's local position is taken over as it is,
  // relative to the new parent.
  EXPECT_EQ(copy->localPosition(), (Vec3{10, 20, 0}));
  GameObject* face = copy->Find("Face");
  ASSERT_NE(face, nullptr);
  EXPECT_NE(face, proto->Find("Face"));

  auto* link = copy->GetComponent<LcLink>();
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->number, 42);
  EXPECT_EQ(link->text, "burger");
  EXPECT_EQ(link->target.get(), face);
  // The peer must be the component on the copied Face. Keeping the template's one would let a copy
  // change its original.
  EXPECT_EQ(link->peer.get(), face->GetComponent<LcLink>());
  ASSERT_EQ(link->list.size(), 3u);
  EXPECT_EQ(link->list[0].get(), face);
  EXPECT_EQ(link->list[1].get(), outside) << "a reference out of the tree stays";
  EXPECT_EQ(link->list[2].get(), copy);
  EXPECT_EQ(face->GetComponent<LcLink>()->target.get(), outside);

  // The original is untouched.
  auto* protoLink = proto->GetComponent<LcLink>();
  // Remapping writes to the copy only, so the template's own reference still leads to its own
  // Face.
  EXPECT_EQ(protoLink->target.get(), proto->Find("Face"));

  // Placed active: the copy's behaviours wake; the inactive child's stay asleep.
  EXPECT_THAT(Take(), ElementsAre("face.Awake", "face.OnEnable"));
  EXPECT_FALSE(copy->Find("Hidden")->activeSelf());
  copy->Find("Hidden")->SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("hidden.Awake", "hidden.OnEnable"));
}

TEST_F(Copies, AwakeSeesTheCopyWhereItIsPlaced) {
  GameObject* board = Root("Board");
  board->setLocalPosition({100, 0, 0});
  auto proto = MakeTemplate(board);

  // The position is given in world space. With the board at x = 100, world x 300 becomes local x
  // 200.
  GameObject* at = Runtime::Instantiate(*proto, Vec3{300, 400, 0}, board);
  ASSERT_NE(at, nullptr);
  EXPECT_EQ(at->position(), (Vec3{300, 400, 0}));
  EXPECT_EQ(at->localPosition(), (Vec3{200, 400, 0}));
  // Face sits at its parent's origin, so it shares the root's world position. Seeing that value in
  // Awake proves that placing comes before waking.
  EXPECT_EQ(at->Find("Face")->GetComponent<LcProbe>()->positionAtAwake, (Vec3{300, 400, 0}));

  // worldPositionStays keeps the template's world place (10, 20) under the moved parent.
  GameObject* kept = Runtime::Instantiate(*proto, board, true);
  // To stay at world x 10 under a parent at 100 the copy needs local x -90, and Awake must already
  // see the corrected place.
  EXPECT_EQ(kept->position(), (Vec3{10, 20, 0}));
  EXPECT_EQ(kept->Find("Face")->GetComponent<LcProbe>()->positionAtAwake, (Vec3{10, 20, 0}));
}

TEST_F(Copies, AnInactiveOriginalGivesAnInactiveCopy) {
  GameObject* board = Root("Board");
  auto proto = MakeTemplate(board);
  proto->SetActive(false);
  GameObject* copy = Runtime::Instantiate(*proto, board);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_THAT(Take(), IsEmpty());
  copy->SetActive(true);
  // Activating the root wakes Face only, because Hidden was copied with its own flag off.
  EXPECT_THAT(Take(), ElementsAre("face.Awake", "face.OnEnable"));
}

TEST_F(Copies, AUiCopyKeepsItsRectangle) {
  auto proto = std::make_unique<GameObject>("Button");
  RectTransform& r = proto->rect();
  r.anchorMin = {0, 1};
  r.anchorMax = {0, 1};
  r.pivot = {0, 1};
  r.anchoredPosition = {30, -40};
  r.sizeDelta = {200, 80};
  proto->setLocalEulerAngles({0, 0, 15});
  proto->setLocalScale({2, 2, 1});
  // CloneTree copies without placing the result under a parent, so layout, rotation and scale can
  // be compared directly with what was set.
  auto copy = proto->CloneTree();
  ASSERT_TRUE(copy->hasRect());
  EXPECT_EQ(copy->anchoredPosition(), (Vec2{30, -40}));
  EXPECT_EQ(copy->sizeDelta(), (Vec2{200, 80}));
  EXPECT_EQ(copy->rect().anchorMin, (Vec2{0, 1}));
  EXPECT_EQ(copy->rect().pivot, (Vec2{0, 1}));
  EXPECT_EQ(copy->localEulerAngles(), (Vec3{0, 0, 15}));
  EXPECT_EQ(copy->localScale(), (Vec3{2, 2, 1}));
}

// Never registered, so the copy machinery does not know how to copy it.
struct LcUnregistered : Behaviour {
  VELMO_CLASS(LcUnregistered)
};

TEST_F(Copies, AClassThatCannotBeCopiedIsLeftOutWithALogLine) {
  auto proto = std::make_unique<GameObject>("Odd");
  proto->AddComponent<LcUnregistered>();
  // Added after the class that cannot be copied, so its presence in the copy shows that copying
  // goes on past the component left out.
  proto->AddComponent<LcLink>()->number = 5;
  auto copy = proto->CloneTree();
  // The copy has one component where the original has two: a skipped class leaves no empty place
  // behind.
  ASSERT_EQ(copy->components().size(), 1u);
  EXPECT_EQ(copy->GetComponent<LcLink>()->number, 5);
  auto lines = Log::TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], HasSubstr("LcUnregistered cannot be copied"));
}

TEST_F(Copies, InstantiateWithNoSceneToPlaceItInLogsAndReturnsNull) {
  auto proto = MakeTemplate(nullptr);
  // No parent is given, so the copy would need an active scene, and this test has loaded none. The
  // persistent scene is not used in its place.
  EXPECT_EQ(Runtime::Instantiate(*proto), nullptr);
  auto lines = Log::TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], HasSubstr("no active scene"));
}

}  // namespace
}  // namespace velmo
