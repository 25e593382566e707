// The animator as scenes and game code use it: states set up through the registry as a scene file
// would, clips that key transforms, activity and alpha of objects below the animator, events that fire
// once each time the playhead crosses them, bool parameters that switch states, and speed 0 freezing it.
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/RuntimeTest.h"

namespace velmo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The operations animation events call; each call is noted with the frame it ran in.
class AnimHooks : public Behaviour {
  VELMO_CLASS(AnimHooks)
 public:
  std::vector<std::string> calls;
  // The frame number makes the order and the exact moment of each call checkable: "b@45" means the
  // event labelled b ran in the 45th frame.
  void Mark(const std::string& what) { calls.push_back(what + "@" + std::to_string(Time::frameCount())); }
  void Opened() { Mark("Opened"); }
  void Note(std::string what) { Mark(what); }
  // The only hook that takes an int. The refusal cases bind the text "x" to it to see the argument
  // type checked, and the clip loaded from a file calls it with 1.
  void Count(int n) { Mark("Count" + std::to_string(n)); }
};

// Something with an alpha, as an image or a transparency group.
class Veil : public Component, public Fadable {
  VELMO_CLASS(Veil)
 public:
  // Starts opaque, so an alpha below 1 in a test was written by a clip or by the test itself.
  float a = 1;
  float alpha() const override { return a; }
  void setAlpha(float v) override { a = v; }
};

// Answers "not there" to every lookup. An animator's fields still set up with it, even a clip
// named by path, so the clip file is not found through this context.
class NoContext final : public ReadContext {
 public:
  void ResolveLater(std::string, std::function<bool(GameObject*, std::string&)>) override {}
  const GameObject* LoadTemplate(const std::string&, std::string&) override { return nullptr; }
  bool PictureExists(const std::string&) override { return false; }
  bool SoundExists(const std::string&, double*) override { return false; }
};

// Sets the fields of `c` the way the scene loader does: by registered name, through the registry.
bool Configure(Component& c, const Json& fields, std::string& err) {
  // Stops at the first field that fails and leaves the fields before it already set, so after a
  // false result the component may be half configured.
  const ClassInfo* info = Registry::Get().Find(c.ClassName());
  if (!info) return err = "class not registered", false;
  NoContext ctx;
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    const FieldInfo* f = info->FindField(it.key());
    if (!f || !f->settable) return err = "no field " + it.key(), false;
    // The reader leaves its own place in err and the field name goes in front, so a misspelt curve
    // property comes out as "states: [0] (A) clip: curves[0]: property: unknown 'scal'".
    if (!f->read(c, *it, ctx, err)) return err = it.key() + ": " + err, false;
  }
  return true;
}

class Animating : public test::RuntimeTest {
 protected:
  void SetUp() override {
    // SetUp runs before each test, but the registry is one shared object that outlives them; the
    // static flag keeps AnimHooks from being added again. The class must be registered before the
    // first Build, because an event calling an unregistered class is refused when the fields are
    // read.
    static bool registered = false;
    if (!registered) {
      registered = true;
      Registry::Get()
          .Add<AnimHooks>()
          .op("Opened", &AnimHooks::Opened)
          .op("Note", &AnimHooks::Note)
          .op("Count", &AnimHooks::Count);
    }
    RuntimeTest::SetUp();
  }

  // Builds `name` with an Animator set up from `fields` and AnimHooks beside it, detached like a loaded
  // scene's objects; Root puts it into the scene, which enables it.
  std::unique_ptr<GameObject> Build(const std::string& name, const Json& fields) {
    // The caller owns the returned object until it hands it to Root. Until then children and
    // further components can still be added, ahead of the first enable.
    auto go = std::make_unique<GameObject>(name);
    animator = go->AddComponent<Animator>();
    hooks = go->AddComponent<AnimHooks>();
    std::string err;
    // An EXPECT rather than an ASSERT, because gtest's ASSERT macros return without a value and
    // cannot be used in a function that returns one. A refused set-up is reported and the test
    // goes on with the object.
    EXPECT_TRUE(Configure(*animator, fields, err)) << err;
    return go;
  }

  // Both point into the object built last, and a second Build overwrites them. A test with two
  // animators must keep the first pointer, or reach it through its object.
  Animator* animator = nullptr;
  AnimHooks* hooks = nullptr;
};

// Scale runs evenly from 1 to 2 over one second, so x is 1 plus the playhead's time, and tests
// read the time off the scale. Only JSON is parsed here, before main; the call to AnimHooks is
// looked up later, in Build.
const Json kPulse = Json::parse(R"({
  "default": "Idle",
  "states": [
    { "name": "Idle" },
    { "name": "Pulse", "clip": { "length": 1,
        "curves": [ { "path": "", "property": "scale", "keys": [[0, [1, 1, 1]], [1, [2, 2, 2]]] } ],
        "events": [ { "time": 0, "call": "AnimHooks.Note", "arg": "start" } ] } } ] })");

TEST_F(Animating, PlayRestartsTheClipFromItsStartAlsoForTheSameState) {
  GameObject* go = Root(Build("Heart", kPulse));
  EXPECT_EQ(animator->currentState(), "Idle");  // the default, entered on the first enable
  EXPECT_EQ(animator->phase(), AnimPhase::Static);
  EXPECT_EQ(Registry::Get().Member(*animator, "state"), Json("Idle"));

  // Play only moves the playhead to the start; the event at time 0 waits for the next frame, hence
  // "start@1".
  animator->Play("Pulse");
  // Frames are 1/60 s unless a length is given, so 30 of them reach 0.5 s and a scale of 1.5.
  Frames(30);
  EXPECT_NEAR(go->localScale().x, 1.5, 1e-3);
  EXPECT_THAT(hooks->calls, ElementsAre("start@1"));

  // Played again at 0.5 s. Had the playhead gone on instead, the next frame would show about 0.517
  // s and no second "start".
  animator->Play("Pulse");
  Frames(1);
  EXPECT_NEAR(animator->time(), 1.0 / 60, 1e-4);
  EXPECT_NEAR(go->localScale().x, 1 + 1.0 / 60, 1e-3);
  EXPECT_THAT(hooks->calls, ElementsAre("start@1", "start@31"));

  // With the frame already run this makes 61/60 s, just past the end, so the time must be cut back
  // to exactly 1.
  Frames(60);  // a non-looping clip ends on its last frame and holds it
  EXPECT_EQ(animator->phase(), AnimPhase::Holding);
  EXPECT_EQ(go->localScale(), (Vec3{2, 2, 2}));
  EXPECT_FLOAT_EQ(animator->time(), 1);
  EXPECT_EQ(Registry::Get().Member(*animator, "time"), Json(1.0f));
  go->setLocalScale({3, 3, 3});  // the held clip leaves the object alone
  Frames(5);
  EXPECT_EQ(go->localScale(), (Vec3{3, 3, 3}));

  animator->Play("Pulse");
  EXPECT_EQ(animator->phase(), AnimPhase::Playing);
  Frames(1);
  EXPECT_NEAR(go->localScale().x, 1 + 1.0 / 60, 1e-3);
  EXPECT_EQ(hooks->calls.size(), 3u);
}

TEST_F(Animating, EventsFireOnceAsThePlayheadCrossesThemWhateverTheSpeed) {
  Root(Build("Runner", Json::parse(R"({ "states": [ { "name": "Run", "clip": { "length": 1, "events": [
      { "time": 0, "call": "AnimHooks.Note", "arg": "a" },
      { "time": 0.5, "call": "AnimHooks.Note", "arg": "b" },
      { "time": 1, "call": "AnimHooks.Note", "arg": "c" } ] } } ] })")));
  EXPECT_EQ(animator->currentState(), "Run");  // no default named: the first state
  Frames(15);                                  // 0.25 s
  EXPECT_THAT(hooks->calls, ElementsAre("a@1"));

  // At half speed 30 frames add 30/60 * 0.5 = 0.25 s, which puts the playhead on b in frame 45. An
  // event counts as crossed when the playhead lands on it.
  animator->speed = 0.5f;
  Frames(30);  // 0.25 s more of clip time: exactly at b
  EXPECT_THAT(hooks->calls, ElementsAre("a@1", "b@45"));

  animator->speed = 0;
  Frames(100);
  EXPECT_THAT(hooks->calls, ElementsAre("a@1", "b@45"));
  EXPECT_FLOAT_EQ(animator->time(), 0.5f);

  // Double speed covers the remaining 0.5 s in 15 frames. The 100 frozen frames still count, so c
  // comes in frame 45 + 100 + 15 = 160.
  animator->speed = 2;
  Frames(15);
  EXPECT_THAT(hooks->calls, ElementsAre("a@1", "b@45", "c@160"));
  Frames(60);
  EXPECT_EQ(hooks->calls.size(), 3u);
  EXPECT_EQ(animator->phase(), AnimPhase::Holding);
}

TEST_F(Animating, LoopingClipFiresItsStartAndEndEventsOnEveryLoop) {
  Root(Build("Spinner", Json::parse(R"({ "states": [ { "name": "Spin", "clip": { "length": 0.5, "loop": true,
      "events": [ { "time": 0, "call": "AnimHooks.Note", "arg": "start" },
                  { "time": 0.25, "call": "AnimHooks.Note", "arg": "mid" },
                  { "time": 0.5, "call": "AnimHooks.Note", "arg": "end" } ] } } ] })")));
  // A loop takes 30 frames. When the playhead reaches 0.5 s it wraps within that same frame, so
  // the end event and the next loop's start event share a frame number, end first.
  Frames(75);  // 1.25 s
  EXPECT_THAT(hooks->calls,
              ElementsAre("start@1", "mid@15", "end@30", "start@30", "mid@45", "end@60", "start@60", "mid@75"));
  EXPECT_EQ(animator->phase(), AnimPhase::Playing);
  EXPECT_NEAR(animator->time(), 0.25, 1e-4);

  // One long frame crossing two whole loops still fires each of their events once.
  hooks->calls.clear();
  // The playhead goes from 0.25 s through 1 s of clip time. The mid event it stands on has already
  // fired and is not repeated; the one it lands on at the finish does fire.
  Frames(1, 1.0);
  EXPECT_THAT(hooks->calls, ElementsAre("end@76", "start@76", "mid@76", "end@76", "start@76", "mid@76"));
}

TEST_F(Animating, SpeedZeroFreezesThePoseAndSilencesEventsUntilItMovesAgain) {
  Json frozen = kPulse;
  frozen["speed"] = 0;
  GameObject* go = Root(Build("Heart", frozen));
  // A scale that neither the clip nor a new object has, so the 1 seen after the next frame must
  // have been written by the clip's first key.
  go->setLocalScale({5, 5, 5});
  animator->Play("Pulse");
  Frames(1);
  EXPECT_EQ(go->localScale(), (Vec3{1, 1, 1}));  // the state's first frame is shown
  Frames(100);
  EXPECT_EQ(go->localScale(), (Vec3{1, 1, 1}));
  EXPECT_THAT(hooks->calls, IsEmpty());  // not even the event at time 0
  EXPECT_EQ(animator->time(), 0);

  animator->speed = 1;
  // 101 frames went by at speed 0, so the held-back start event fires in frame 102, the first in
  // which the playhead moves.
  Frames(30);
  EXPECT_THAT(hooks->calls, ElementsAre("start@102"));
  EXPECT_NEAR(go->localScale().x, 1.5, 1e-3);

  // Game time halted: a game-time animator waits, one on real time goes on.
  auto other = Build("RealHeart", kPulse);
  // The second Build has redirected the fixture's pointer to this animator; the first one is now
  // watched through go alone.
  Animator* real = animator;
  real->unscaledTime = true;
  GameObject* realGo = Root(std::move(other));
  real->Play("Pulse");
  Time::setTimeScale(0);
  Frames(30);
  // This 1.5 is left from before the halt, while the other heart's 1.5 was reached during it, 30
  // frames up from scale 1.
  EXPECT_NEAR(go->localScale().x, 1.5, 1e-3);
  EXPECT_NEAR(realGo->localScale().x, 1.5, 1e-3);
}

TEST_F(Animating, IsOpenEntersTheOpenAndCloseStatesOnlyWhenItChanges) {
  auto menu = Build("Menu", Json::parse(R"({
    "default": "Closed",
    "bools": { "IsOpen": { "true": "Open", "false": "Close" } },
    "states": [
      { "name": "Closed" },
      { "name": "Open", "clip": { "length": 0.5,
          "curves": [ { "path": "Panel", "property": "scale", "keys": [[0, [0, 0, 1]], [0.5, [1, 1, 1]]] } ],
          "events": [ { "time": 0.5, "call": "AnimHooks.Opened" } ] } },
      { "name": "Close", "clip": { "length": 0.5,
          "curves": [ { "path": "Panel", "property": "scale", "keys": [[0, [1, 1, 1]], [0.5, [0, 0, 1]]] } ] } } ] })"));
  // Panel is added after the curves that name it were read, so set-up cannot insist that a path
  // exists; it is looked up later.
  GameObject* panel = menu->AddChild(std::make_unique<GameObject>("Panel"));
  Root(std::move(menu));

  // "Closed" is the resting state without a clip, "Close" the closing animation. Had this call
  // counted as a change, the state would now be "Close".
  animator->SetBool("IsOpen", false);  // already false: no change, no state
  EXPECT_EQ(animator->currentState(), "Closed");

  // The state changes inside the call, before any frame runs.
  animator->SetBool("IsOpen", true);
  EXPECT_TRUE(animator->GetBool("IsOpen"));
  EXPECT_EQ(animator->currentState(), "Open");
  Frames(30);
  EXPECT_EQ(panel->localScale(), (Vec3{1, 1, 1}));
  EXPECT_THAT(hooks->calls, ElementsAre("Opened@30"));

  animator->SetBool("IsOpen", true);  // still open: not restarted
  Frames(5);
  // A restart would have put the playhead at 5/60 s and would fire Opened a second time later on.
  EXPECT_FLOAT_EQ(animator->time(), 0.5f);
  EXPECT_EQ(hooks->calls.size(), 1u);

  animator->SetBool("IsOpen", false);
  EXPECT_EQ(animator->currentState(), "Close");
  Frames(30);
  EXPECT_EQ(panel->localScale(), (Vec3{0, 0, 1}));
  EXPECT_FALSE(animator->GetBool("IsOpen"));

  // A parameter the animator does not have: one warning, remembered, no state change.
  Log::TakeLines();
  animator->SetBool("IsShown", true);
  animator->SetBool("IsShown", false);
  animator->SetBool("IsShown", true);
  EXPECT_THAT(Log::TakeLines(), ElementsAre(HasSubstr("no parameter 'IsShown'")));
  // The value is kept even for an unknown parameter, which is why the three calls each change it
  // and yet give one warning.
  EXPECT_TRUE(animator->GetBool("IsShown"));
  EXPECT_EQ(animator->currentState(), "Close");
}

TEST_F(Animating, StatesWithoutAClipAreValidAndUnknownStatesChangeNothing) {
  GameObject* go = Root(Build("Holder", Json::parse(R"({ "default": "New State",
      "states": [ { "name": "New State" }, { "name": "Empty" } ] })")));
  go->setLocalPosition({3, 4, 0});
  animator->Play("Empty");
  Frames(10);
  EXPECT_EQ(animator->currentState(), "Empty");
  EXPECT_EQ(animator->phase(), AnimPhase::Static);
  EXPECT_EQ(animator->time(), 0);
  EXPECT_EQ(go->localPosition(), (Vec3{3, 4, 0}));

  Log::TakeLines();
  animator->Play("Nope");
  EXPECT_THAT(Log::TakeLines(), ElementsAre(HasSubstr("no state 'Nope'")));
  EXPECT_EQ(animator->currentState(), "Empty");
}

TEST_F(Animating, ClipKeysActivityAlphaAndPositionOfObjectsBelowTheAnimator) {
  auto root = Build("Tip", Json::parse(R"({ "states": [ { "name": "Arrive", "clip": { "length": 0.4,
      "curves": [
        { "path": "Panel/Icon", "property": "active", "keys": [[0, false], [0.2, true]] },
        { "path": "", "property": "alpha", "keys": [[0, 0], [0.3, 1]] },
        { "path": "Panel", "property": "position.y", "keys": [[0, -100], [0.4, 0]] },
        { "path": "Missing", "property": "scale", "keys": [[0, [1, 1, 1]]] } ] } } ] })"));
  auto* veil = root->AddComponent<Veil>();
  GameObject* panel = root->AddChild(std::make_unique<GameObject>("Panel"));
  GameObject* icon = panel->AddChild(std::make_unique<GameObject>("Icon"));
  panel->setLocalPosition({30, 0, 0});
  Root(std::move(root));

  // At 0.1 s alpha is 0.1 / 0.3 = 1/3 of the way, and y has covered a quarter of its 100 units,
  // from -100 to -75.
  Frames(6);  // 0.1 s
  EXPECT_FALSE(icon->activeSelf());
  EXPECT_NEAR(veil->a, 1.0 / 3, 1e-3);
  EXPECT_NEAR(panel->localPosition().y, -75, 1e-2);
  EXPECT_EQ(panel->localPosition().x, 30);  // only the keyed axis moves
  EXPECT_THAT(Log::TakeLines(), ElementsAre(HasSubstr("animates 'Missing', which is not there")));

  // Activity does not blend: the icon stays off until the playhead reaches the key at 0.2 s.
  Frames(6);  // 0.2: the active key steps
  EXPECT_TRUE(icon->activeSelf());
  Frames(12);
  EXPECT_EQ(veil->a, 1);
  EXPECT_EQ(panel->localPosition().y, 0);
  Frames(30);
  EXPECT_THAT(Log::TakeLines(), IsEmpty());  // the missing path is reported once per run
}

TEST_F(Animating, AnAlphaKeyFadesTheTransparencyGroupRatherThanThePictureBesideIt) {
  auto root = Build("PopUp", Json::parse(R"({ "states": [ { "name": "Open", "clip": { "length": 0.2,
      "curves": [ { "path": "", "property": "alpha", "keys": [[0, 0], [0.2, 1]] } ] } } ] })"));
  // The order matters: an animator that took the first component with an alpha would fade this
  // picture instead of the group.
  auto* picture = root->AddComponent<Veil>();  // a dimmed backdrop picture, listed first
  picture->a = 0.35f;
  auto* group = root->AddComponent<CanvasGroup>();
  group->setAlpha(0);
  Root(std::move(root));
  Frames(6);  // 0.1 s
  EXPECT_NEAR(group->alpha(), 0.5, 1e-3);
  EXPECT_FLOAT_EQ(picture->a, 0.35f);
}

TEST_F(Animating, SceneSetupIsRefusedWithThePlaceThatIsWrong) {
  struct Bad {
    const char* fields;
    const char* error;
  };
  // Each error is matched as a part of the message, so most cases give just its end; the first
  // spells out the whole path from field to curve.
  const Bad cases[] = {
      {R"({"states": [{"name": "A", "clip": {"curves": [{"property": "scal", "keys": [[0, 1]]}]}}]})",
       "states: [0] (A) clip: curves[0]: property: unknown 'scal'"},
      {R"({"states": [{"name": "A", "clip": {"curves": [{"property": "alpha", "keys": [[0.5, 1], [0.2, 0]]}]}}]})",
       "keys[1]: times must not go down"},
      {R"({"states": [{"name": "A", "clip": {"curves": [{"property": "scale", "keys": [[0, [1, 1]]]}]}}]})",
       "keys[0]: expected [x, y, z]"},
      {R"({"states": [{"name": "A", "clip": {"events": [{"time": 0, "call": "AnimHooks.Nope"}]}}]})",
       "events[0]: call: AnimHooks has no operation Nope"},
      {R"({"states": [{"name": "A", "clip": {"events": [{"time": 0, "call": "Ghost.Boo"}]}}]})",
       "class Ghost is not registered"},
      {R"({"states": [{"name": "A", "clip": {"events": [{"time": 0, "call": "AnimHooks.Count", "arg": "x"}]}}]})",
       "AnimHooks.Count takes a different argument"},
      {R"({"states": [{"name": "A", "clip": {"length": 0.5, "events": [{"time": 0.7, "call": "AnimHooks.Opened"}]}}]})",
       "an event lies after the clip's length"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "'A' appears twice"},
      {R"({"default": "Nope", "states": [{"name": "A"}]})", "no state 'Nope' for the default"},
      {R"({"bools": {"IsOpen": {"true": "Opn"}}, "states": [{"name": "Open"}]})",
       "no state 'Opn' for parameter IsOpen"},
      {R"({"states": [{"name": "A", "clip": "Anim/Missing"}]})", "no clip file resources/Anim/Missing.anim"},
      {R"({"states": [{"name": "A", "clip": "../secret"}]})", "not a plain resource path"},
  };
  for (const Bad& b : cases) {
    SCOPED_TRACE(b.fields);
    // An animator on no object at all: its fields are checked without looking at an owner or a
    // scene.
    Animator a;
    std::string err;
    EXPECT_FALSE(Configure(a, Json::parse(b.fields), err));
    EXPECT_THAT(err, HasSubstr(b.error));
  }
}

TEST_F(Animating, ClipFromAFileAndCopiesOfATemplateStartOnTheirOwn) {
  const std::string oldRoot = Resources::Root();
  Resources::SetRoot(VELMO_FIXTURES "/anim");
  // Cached clips are dropped so that "Anim/Blink" is read from the fixture folder set just above.
  Animator::ClearClipCache();
  auto proto = Build("Coin", Json::parse(R"({ "default": "Blink",
      "states": [ { "name": "Idle" }, { "name": "Blink", "clip": "Anim/Blink" } ] })"));
  // The root can go back at once, since the clip was loaded while the fields were read.
  Resources::SetRoot(oldRoot);
  ASSERT_EQ(animator->states.size(), 2u);
  EXPECT_TRUE(animator->states[1].Loops());  // the file says loop
  // Read back through the registry, a clip from a file is given as its path, not written out in
  // full.
  EXPECT_EQ(Registry::Get().Member(*animator, "states")->at(1)["clip"], "Anim/Blink");

  // Two copies of the template: each starts at the default and runs its own playhead.
  GameObject* first = Root(proto->CloneTree());
  Frames(15);
  GameObject* second = Root(proto->CloneTree());
  // The first copy has now run 30 frames and the second 15. The event comes 12 frames into a
  // 24-frame loop: frame 12 for the first copy, 15 + 12 = 27 for the second, and 12 + 24 = 36 for
  // the first again.
  Frames(15);
  auto* a1 = first->GetComponent<Animator>();
  auto* a2 = second->GetComponent<Animator>();
  EXPECT_EQ(a1->currentState(), "Blink");
  EXPECT_EQ(a2->currentState(), "Blink");
  EXPECT_NEAR(a1->time(), 0.1, 1e-4);  // 0.5 s into a 0.4 s loop
  EXPECT_NEAR(a2->time(), 0.25, 1e-4);
  EXPECT_THAT(first->GetComponent<AnimHooks>()->calls, ElementsAre("Count1@12"));
  EXPECT_THAT(second->GetComponent<AnimHooks>()->calls, ElementsAre("Count1@27"));
  EXPECT_NEAR(first->localScale().x, 1.25, 1e-3);
  Frames(6);  // 0.6 s: the first copy's second swell
  EXPECT_THAT(first->GetComponent<AnimHooks>()->calls, ElementsAre("Count1@12", "Count1@36"));
  EXPECT_THAT(hooks->calls, IsEmpty());  // the template itself never runs
}

TEST_F(Animating, SceneFileSetsUpTheAnimatorThatIsOpenDrives) {
  const std::string oldRoot = Resources::Root();
  Resources::SetRoot(VELMO_FIXTURES "/anim");
  Animator::ClearClipCache();
  Scene* scene = SceneManager::Get().LoadSceneNow("AnimDemo");
  // Restored before the assertion, which would otherwise leave the test with the fixture folder
  // still set for the tests after it.
  Resources::SetRoot(oldRoot);
  ASSERT_NE(scene, nullptr) << ::testing::PrintToString(Log::TakeLines());
  GameObject* menu = scene->FindPath("Menu");
  GameObject* panel = scene->FindPath("Menu/Panel");
  GameObject* badge = scene->FindPath("Menu/Panel/Badge");
  auto* a = menu->GetComponent<Animator>();
  auto* h = menu->GetComponent<AnimHooks>();
  ASSERT_TRUE(a && h && panel && badge);
  EXPECT_EQ(a->currentState(), "Closed");
  EXPECT_TRUE(a->states[3].Loops());  // "Anim/Blink" from its file

  a->SetBool("IsOpen", true);
  // Half of the half-second opening, so the panel stands at half its size.
  Frames(15);
  EXPECT_NEAR(panel->localScale().x, 0.5, 1e-3);
  EXPECT_TRUE(badge->activeSelf());
  Frames(15);
  EXPECT_EQ(panel->localScale(), (Vec3{1, 1, 1}));
  EXPECT_THAT(h->calls, ElementsAre("Opened@30"));
  a->SetBool("IsOpen", false);
  Frames(30);
  EXPECT_EQ(panel->localScale(), (Vec3{0, 0, 1}));
  EXPECT_EQ(Registry::Get().Member(*a, "state"), Json("Close"));
}

}  // namespace
}  // namespace velmo
