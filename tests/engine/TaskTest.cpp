// Timed steps and delayed calls as game code uses them: which clock each wait follows, on which frame
// it resumes, how steps stop (by name, with their object, by themselves, by failing) and the state a
// step reports after each of these.
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Task.h"
#include "engine/Time.h"
#include "tests/support/RuntimeTest.h"

namespace velmo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Host that records what its steps do. Each entry carries the frame number, so one comparison of
// `events` checks both the order of the marks and the frame each happened on.
class TkHost : public Behaviour {
  VELMO_CLASS(TkHost)
 public:
  std::vector<std::string> events;  // "<what>@<frame>"
  void Mark(const std::string& what) { events.push_back(what + "@" + std::to_string(Time::frameCount())); }

  // Waits before each mark, so nothing is recorded in the frame it starts in: Loop("new", 2)
  // started in frame 1 marks on frames 2 and 3, then ends. `what` is taken by value so that the
  // coroutine frame owns it; a reference to a temporary would dangle after the first wait.
  Task Loop(std::string what, int frames) {
    for (int i = 0; i < frames; ++i) {
      co_await NextFrame{};
      Mark(what);
    }
  }
  // Has no way out of its own, so it marks once per frame until something stops it. That makes it
  // the probe for the stop tests: a missing stop shows up as extra events.
  Task Ticker(std::string what) {
    for (;;) {
      co_await NextFrame{};
      Mark(what);
    }
  }
};

// Counts how many frames of a step are alive: destroyed frames run their locals' destructors.
struct Alive {
  // Owned by the test and written by the destructor, so the counter has to outlive the coroutine
  // frames that hold an Alive.
  int* count;
  explicit Alive(int* c) : count(c) { ++*count; }
  ~Alive() { --*count; }
};

// Shared fixture: one root object with one host on it. The steps are driven by hand through
// Frame() and Frames(), so every expected frame number can be worked out from the calls in the
// test.
class Steps : public test::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // The object's name is part of the message checked in AStepCannotStartOnAnInactiveObject.
    root_ = Root("Level");
    host_ = root_->AddComponent<TkHost>();
  }
  // Ended steps can still be asked about and give Succeeded, Stopped or Failed. An empty optional
  // means the scheduler has no record of the id, as after Runtime::Reset().
  static std::optional<TaskState> State(uint64_t id) { return Scheduler::Get().StateOf(id); }

  // Plain pointers that do not own their objects. A test that destroys the root must not use
  // either of them once the frame has ended.
  GameObject* root_ = nullptr;
  TkHost* host_ = nullptr;
};

// --- clocks

enum class Clock { Game, Real };
// One row of the clock table: a wait of `seconds` on the chosen clock, started at frame 0 under
// `timeScale`.
struct ClockCase {
  Clock clock;
  float timeScale;
  double seconds;
  int endsOnFrame;  // 0: not within 600 frames
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ClockCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const ClockCase& c, std::ostream* os) {
  *os << (c.clock == Clock::Game ? "game" : "real") << " " << c.seconds << " s at scale " << c.timeScale;
}

// Steps is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class StepClocks : public Steps, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(StepClocks, AWaitEndsOnTheFrameItsClockReachesTheTime) {
  const ClockCase c = GetParam();
  Time::setTimeScale(c.timeScale);
  int endedOn = 0;
  // The lambda captures nothing and gets everything as arguments. Arguments are copied into the
  // coroutine frame, whereas captures stay in the closure object and are lost if that goes first.
  auto step = [](ClockCase c, int* endedOn) -> Task {
    if (c.clock == Clock::Game) co_await WaitForSeconds{c.seconds};
    else co_await WaitForSecondsRealtime{c.seconds};
    *endedOn = static_cast<int>(Time::frameCount());
  };
  const uint64_t id = host_->StartCoroutine(step(c, &endedOn), "wait");
  EXPECT_EQ(State(id), TaskState::Running);
  // Stops as soon as the step has written its frame. The cap of 600 ends the case at scale 0,
  // where game time stands still and `endedOn` stays 0.
  for (int i = 0; i < 600 && endedOn == 0; ++i) Frame();
  EXPECT_EQ(endedOn, c.endsOnFrame);
  EXPECT_EQ(State(id), c.endsOnFrame ? TaskState::Succeeded : TaskState::Running);
}

// With frames of 1/60 s, one game second takes 60 / scale frames: 120 at scale 0.5 and 30 at scale
// 2. Real waits ignore the scale and take 60. A zero wait still costs one frame. As the first
// case's sum falls just short of 2, an exact comparison would end it on frame 121, so the expected
// 120 also pins some tolerance for rounding.
INSTANTIATE_TEST_SUITE_P(GameAndRealTime, StepClocks,
                         ::testing::Values(ClockCase{Clock::Game, 1, 2,
                                                     120},  // 120 steps of 1/60 fall just short of 2 in doubles
                                           ClockCase{Clock::Real, 1, 2, 120}, ClockCase{Clock::Game, 0, 1, 0},
                                           ClockCase{Clock::Real, 0, 1, 60}, ClockCase{Clock::Game, 0.5f, 1, 120},
                                           ClockCase{Clock::Real, 0.5f, 1, 60}, ClockCase{Clock::Game, 2, 1, 30},
                                           ClockCase{Clock::Game, 1, 0, 1}, ClockCase{Clock::Real, 1, 0, 1}));

TEST_F(Steps, AGameTimeWaitHaltedByTimeScaleZeroGoesOnWhenTimeRunsAgain) {
  bool done = false;
  auto step = [](bool* done) -> Task {
    co_await WaitForSeconds{1};
    *done = true;
  };
  host_->StartCoroutine(step(&done));
  // Half of the one-second wait passes here. The 300 frames at scale 0 add nothing, so 30 more are
  // needed afterwards: still waiting after 29, done on the next.
  Frames(30);
  Time::setTimeScale(0);  // the pause
  Frames(300);
  EXPECT_FALSE(done);
  Time::setTimeScale(1);
  Frames(29);
  EXPECT_FALSE(done);
  Frame();
  EXPECT_TRUE(done);
}

// --- frames

// Runs `fn` from its Update on frame 3.
class TkStarter : public Behaviour {
  VELMO_CLASS(TkStarter)
 public:
  // May be left empty; Update checks before calling. What it captures by reference must live until
  // frame 3 has run.
  std::function<void()> fn;
  void Update() override {
    if (Time::frameCount() == 3 && fn) fn();
  }
};

// The values index the `names` array in PrintTo, so both lists must keep the same order and
// length.
enum class Kind { NextFrame, ZeroSeconds, ZeroRealSeconds, ConditionAlreadyTrue };

void PrintTo(Kind k, std::ostream* os) {
  const char* names[] = {"NextFrame", "WaitForSeconds(0)", "WaitForSecondsRealtime(0)", "WaitUntil(true)"};
  *os << names[static_cast<int>(k)];
}

class OneFrameWaits : public Steps, public ::testing::WithParamInterface<Kind> {};

// Starting a step runs its body at once up to the first wait, which gives "begin@3". The wait then
// has to last until frame 4, even when its time is zero or its condition already holds.
TEST_P(OneFrameWaits, ResumeOnTheFrameAfterTheOneTheyBeganIn) {
  const Kind kind = GetParam();
  auto step = [](TkHost* h, Kind kind) -> Task {
    h->Mark("begin");
    switch (kind) {
      case Kind::NextFrame: co_await NextFrame{}; break;
      case Kind::ZeroSeconds: co_await WaitForSeconds{0}; break;
      case Kind::ZeroRealSeconds: co_await WaitForSecondsRealtime{0}; break;
      case Kind::ConditionAlreadyTrue: {
        WaitUntil always{[] { return true; }};
        co_await always;
        break;
      }
    }
    h->Mark("end");
  };
  // Started from an Update of frame 3: it must not end in the task pass of that same frame.
  auto* starter = root_->AddComponent<TkStarter>();
  // Capturing by reference works because this lambda is an ordinary function, not a coroutine, and
  // `step` and `kind` outlive the five frames run below.
  starter->fn = [&] { host_->StartCoroutine(step(host_, kind)); };
  Frames(5);
  EXPECT_THAT(host_->events, ElementsAre("begin@3", "end@4"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, OneFrameWaits,
                         ::testing::Values(Kind::NextFrame, Kind::ZeroSeconds, Kind::ZeroRealSeconds,
                                           Kind::ConditionAlreadyTrue));

TEST_F(Steps, WaitUntilChecksItsConditionOncePerFrameAndResumesWhenItHolds) {
  int checks = 0;
  bool open = false;
  auto step = [](TkHost* h, int* checks, bool* open) -> Task {
    // Copies the two pointers, not what they point at, so the condition sees the test's later
    // change to `open` and the test sees each check.
    WaitUntil opened{[=] {
      ++*checks;
      return *open;
    }};
    co_await opened;
    h->Mark("open");
  };
  const uint64_t id = host_->StartCoroutine(step(host_, &checks, &open));
  Frames(4);
  // Four checks in four frames means that none was made when the step started at frame 0; the
  // first came on frame 1.
  EXPECT_EQ(checks, 4);
  open = true;
  Frame();
  EXPECT_EQ(checks, 5);
  EXPECT_THAT(host_->events, ElementsAre("open@5"));
  EXPECT_EQ(State(id), TaskState::Succeeded);
}

TEST_F(Steps, ANestedStepRunsInsideItsParentAndThenThePartentGoesOn) {
  auto inner = [](TkHost* h) -> Task {
    h->Mark("inner");
    co_await NextFrame{};
    h->Mark("inner-done");
  };
  // `inner` is captured by value, and the coroutine reads it through the closure, not through its
  // own frame. The closures are locals of the test, so they last until the nested steps are done.
  auto middle = [inner](TkHost* h) -> Task {
    co_await inner(h);
    // Begins on frame 1, when the inner step ends, and lasts two frames, to frame 3. Neither
    // entering a nested step nor returning from one costs a frame: "middle-done" and "outer-done"
    // share frame 3.
    co_await WaitForSeconds{2.0 / 60};
    h->Mark("middle-done");
  };
  auto outer = [middle](TkHost* h) -> Task {
    h->Mark("outer");
    co_await middle(h);
    h->Mark("outer-done");
    co_await NextFrame{};
    h->Mark("end");
  };
  const uint64_t id = host_->StartCoroutine(outer(host_), "outer");
  EXPECT_EQ(State(id), TaskState::Running);
  Frames(3);
  EXPECT_EQ(State(id), TaskState::Running);
  // The name belongs to the outermost step and counts as running while a nested step or a later
  // wait is in progress.
  EXPECT_TRUE(host_->IsCoroutineRunning("outer"));
  Frame();
  EXPECT_THAT(host_->events,
              ElementsAre("outer@0", "inner@0", "inner-done@1", "middle-done@3", "outer-done@3", "end@4"));
  EXPECT_EQ(State(id), TaskState::Succeeded);
  EXPECT_FALSE(host_->IsCoroutineRunning("outer"));
}

// A step without a wait finishes inside StartCoroutine, so there is nothing left to stop or query.
// Callers must take an id of 0 as "not running", which does not by itself mean failure.
TEST_F(Steps, AStepThatEndsAtOnceReportsNoId) {
  auto quick = []() -> Task { co_return; };
  EXPECT_EQ(host_->StartCoroutine(quick()), 0u);
  EXPECT_EQ(Scheduler::Get().RunningCount(), 0u);
}

// --- stopping

TEST_F(Steps, StoppingByNameStopsOnlyThatStepAndItNeverResumes) {
  auto* other = root_->AddComponent<TkHost>();
  int alive = 0;
  auto counted = [](TkHost* h, int* alive) -> Task {
    Alive a(alive);
    for (;;) {
      co_await WaitForSeconds{0.05};
      h->Mark("timer");
    }
  };
  // The same name is given to steps on two behaviours, and `host_` also runs a second step under
  // another name. That shows a stop by name is limited to both the name and the behaviour.
  const uint64_t timer = host_->StartCoroutine(counted(host_, &alive), "timer");
  const uint64_t clock = host_->StartCoroutine(host_->Ticker("clock"), "clock");
  const uint64_t otherTimer = other->StartCoroutine(other->Ticker("other"), "timer");
  Frames(3);
  EXPECT_EQ(alive, 1);

  host_->StopCoroutine("timer");
  EXPECT_EQ(State(timer), TaskState::Stopped);
  // Checked before another frame runs: stopping a waiting step from outside destroys its coroutine
  // frame at once, along with its locals.
  EXPECT_EQ(alive, 0) << "the stopped step's frame is gone";
  EXPECT_FALSE(host_->IsCoroutineRunning("timer"));
  EXPECT_TRUE(host_->IsCoroutineRunning("clock"));
  EXPECT_TRUE(other->IsCoroutineRunning("timer")) << "another behaviour's step of that name goes on";

  host_->events.clear();
  other->events.clear();
  Frames(10);
  for (auto& e : host_->events) EXPECT_THAT(e, HasSubstr("clock")) << "only the clock still runs";
  // Ten ticks in ten frames. A surviving "timer" step would wake every three frames (0.05 s) and
  // add to this count.
  EXPECT_EQ(host_->events.size(), 10u);
  EXPECT_EQ(other->events.size(), 10u);
  EXPECT_EQ(State(clock), TaskState::Running);
  EXPECT_EQ(State(otherTimer), TaskState::Running);

  // Stopping by id and stopping all.
  host_->StopCoroutine(clock);
  EXPECT_EQ(State(clock), TaskState::Stopped);
  other->StopAllCoroutines();
  EXPECT_EQ(State(otherTimer), TaskState::Stopped);
  EXPECT_EQ(Scheduler::Get().RunningCount(), 0u);
}

TEST_F(Steps, DeactivatingAnObjectStopsEveryStepOfItsComponentsAndChildren) {
  GameObject* child = root_->AddChild(std::make_unique<GameObject>("Customer"));
  auto* second = root_->AddComponent<TkHost>();
  auto* childHost = child->AddComponent<TkHost>();
  second->setEnabled(false);  // a disabled behaviour's steps stop with its object too
  // `second` is disabled before its step starts, and that step must still get a real id to be
  // reported as Stopped below. Only an inactive object refuses a start.
  std::vector<uint64_t> ids = {host_->StartCoroutine(host_->Ticker("a")), second->StartCoroutine(second->Ticker("b")),
                               childHost->StartCoroutine(childHost->Ticker("c"))};
  Frame();
  root_->SetActive(false);
  for (uint64_t id : ids) EXPECT_EQ(State(id), TaskState::Stopped);

  root_->SetActive(true);
  host_->events.clear();
  Frames(3);
  EXPECT_THAT(host_->events, IsEmpty()) << "reactivating does not bring them back";
  EXPECT_EQ(Scheduler::Get().RunningCount(), 0u);
}

TEST_F(Steps, DeactivatingOnlyAChildStopsOnlyTheChildsSteps) {
  GameObject* child = root_->AddChild(std::make_unique<GameObject>("Bar"));
  auto* childHost = child->AddComponent<TkHost>();
  const uint64_t mine = host_->StartCoroutine(host_->Ticker("mine"));
  const uint64_t its = childHost->StartCoroutine(childHost->Ticker("its"));
  child->SetActive(false);
  EXPECT_EQ(State(mine), TaskState::Running);
  EXPECT_EQ(State(its), TaskState::Stopped);
}

// Contrast with deactivating the object: the enabled flag of a behaviour does not gate its steps,
// so the ticks on frames 2 and 3 still come.
TEST_F(Steps, DisablingOnlyTheBehaviourLeavesItsStepsRunning) {
  const uint64_t id = host_->StartCoroutine(host_->Ticker("tick"));
  Frame();
  host_->setEnabled(false);
  Frames(2);
  EXPECT_THAT(host_->events, ElementsAre("tick@1", "tick@2", "tick@3"));
  EXPECT_EQ(State(id), TaskState::Running);
}

TEST_F(Steps, AStepCannotStartOnAnInactiveObject) {
  root_->SetActive(false);
  // The refusal is reported by id 0 and one log line, not by an exception. The body never gets to
  // run.
  EXPECT_EQ(host_->StartCoroutine(host_->Ticker("x"), "x"), 0u);
  auto lines = Log::TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], HasSubstr("'x' not started: 'Level' is inactive"));
  EXPECT_EQ(Scheduler::Get().RunningCount(), 0u);
}

TEST_F(Steps, DestroyingTheObjectStopsItsStepsAtTheEndOfTheFrame) {
  const uint64_t id = host_->StartCoroutine(host_->Ticker("tick"));
  Runtime::Destroy(root_);
  // Destroy only marks the object. Its steps count as running until the frame ends, so code that
  // asks right after Destroy still sees them.
  EXPECT_EQ(State(id), TaskState::Running);
  Frame();
  EXPECT_EQ(State(id), TaskState::Stopped);
  Frames(2);
  EXPECT_EQ(Scheduler::Get().RunningCount(), 0u);
}

TEST_F(Steps, AStepWhoseObjectIsDeletedOutrightNeverResumes) {
  // A scene torn down without the runtime (its owner simply drops it): the steps must die with it.
  int alive = 0;
  uint64_t id = 0;
  {
    Scene scratch("Scratch");
    GameObject* g = scratch.AddRoot(std::make_unique<GameObject>("Temp"));
    auto* h = g->AddComponent<TkHost>();
    auto step = [](TkHost* h, int* alive) -> Task {
      Alive a(alive);
      for (;;) {
        co_await NextFrame{};
        h->Mark("still here");  // would write into a deleted behaviour
      }
    };
    id = h->StartCoroutine(step(h, &alive));
    // Due within the first frame after the scope closes, and it holds a plain pointer to `h`. The
    // call has to be dropped with the behaviour, or it would use freed memory.
    h->Invoke(0.01, [h] { h->Mark("late call"); });
    EXPECT_EQ(alive, 1);
  }
  // No frame has run since the scope closed, so the deletion itself must have stopped the step and
  // freed its coroutine frame.
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(State(id), TaskState::Stopped);
  Frames(3);
  EXPECT_EQ(Scheduler::Get().RunningCount(), 0u);
}

TEST_F(Steps, AStepThatThrowsIsLoggedAndEndsWhileOthersGoOn) {
  auto bad = [](TkHost* h) -> Task {
    co_await NextFrame{};
    h->Mark("before");
    throw std::runtime_error("no such ingredient");
  };
  const uint64_t failing = host_->StartCoroutine(bad(host_), "Serve");
  const uint64_t fine = host_->StartCoroutine(host_->Ticker("fine"));
  // The exception stays inside the scheduler: Frame() returns normally and the step started after
  // the failing one still gets its turn, giving "fine@1".
  Frame();
  EXPECT_EQ(State(failing), TaskState::Failed);
  EXPECT_EQ(State(fine), TaskState::Running);
  auto lines = Log::TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], HasSubstr("timed step 'Serve' failed: no such ingredient"));
  Frame();
  EXPECT_THAT(host_->events, ElementsAre("before@1", "fine@1", "fine@2"));
}

TEST_F(Steps, AThrowInANestedStepOrInAWaitConditionFailsTheWholeStep) {
  int alive = 0;
  auto child = [](int* alive) -> Task {
    Alive a(alive);
    co_await NextFrame{};
    throw std::logic_error("bad order");
  };
  auto parent = [child](TkHost* h, int* alive) -> Task {
    Alive a(alive);
    co_await child(alive);
    h->Mark("after child");  // never reached
  };
  const uint64_t nested = host_->StartCoroutine(parent(host_, &alive), "Nested");
  auto waiting = []() -> Task {
    // The return type must be spelled out. A lambda that only throws would be deduced as returning
    // void and could not serve as a condition.
    WaitUntil throwing{[]() -> bool { throw std::runtime_error("gone"); }};
    co_await throwing;
  };
  const uint64_t cond = host_->StartCoroutine(waiting(), "Cond");
  // Both the parent's and the child's frames exist already, because the nested step runs to its
  // first wait during the start. The child's exception must unwind both, bringing the count to 0.
  EXPECT_EQ(alive, 2);
  Frame();
  EXPECT_EQ(State(nested), TaskState::Failed);
  EXPECT_EQ(State(cond), TaskState::Failed);
  EXPECT_EQ(alive, 0);
  EXPECT_THAT(host_->events, IsEmpty());
  auto lines = Log::TakeLines();
  // One line per failed step, in the order they were started. The nested failure is logged once,
  // under the outer name, and a failing condition gets its own wording.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_THAT(lines[0], HasSubstr("'Nested' failed: bad order"));
  EXPECT_THAT(lines[1], HasSubstr("'Cond' failed in its wait condition: gone"));
}

TEST_F(Steps, AStepThatStopsItselfEndsAtItsNextWait) {
  int alive = 0;
  auto self = [](TkHost* h, int* alive) -> Task {
    Alive a(alive);
    co_await NextFrame{};
    // The step is running at this point, so its frame cannot be destroyed here; `h` and `a` are
    // still in use. Destruction waits until the step suspends again.
    h->StopCoroutine("Self");
    h->Mark("after stop");  // the rest of this stretch still runs; the stop bites at the next wait
    co_await NextFrame{};
    h->Mark("never");
  };
  const uint64_t id = host_->StartCoroutine(self(host_, &alive), "Self");
  Frame();
  EXPECT_EQ(State(id), TaskState::Stopped);
  EXPECT_EQ(alive, 0);
  Frames(2);
  EXPECT_THAT(host_->events, ElementsAre("after stop@1"));
}

TEST_F(Steps, AStepStoppedWhileItWaitsOnAConditionReleasesWhatTheConditionHoldsOnce) {
  auto held = std::make_shared<int>(1);
  auto step = [](std::shared_ptr<int> keep) -> Task {
    WaitUntil never{[keep] { return *keep == 0; }};
    co_await never;
  };
  host_->StartCoroutine(step(held), "Held");
  Frames(2);
  // Besides the test's own pointer, the coroutine frame holds the parameter and the condition
  // holds its captured copy. A count of exactly 1 after the stop shows that all of those were
  // released.
  EXPECT_GT(held.use_count(), 1);
  host_->StopCoroutine("Held");
  Frame();
  EXPECT_EQ(held.use_count(), 1);
}

TEST_F(Steps, AWaitConditionThatStopsItsOwnStepIsSafe) {
  int alive = 0;
  auto step = [](TkHost* h, int* alive) -> Task {
    Alive a(alive);
    int local = 3;
    // The condition stops the step and then returns true. The stop must win, so "never" is not
    // marked, and the frame must survive until the condition returns, because `local` is read
    // through a reference into it.
    WaitUntil stopping{[h, &local] {
      h->StopCoroutine("Cond");
      return local == 3;  // reads the frame it belongs to after stopping it
    }};
    co_await stopping;
    h->Mark("never");
  };
  const uint64_t id = host_->StartCoroutine(step(host_, &alive), "Cond");
  Frame();
  EXPECT_EQ(State(id), TaskState::Stopped);
  EXPECT_EQ(alive, 0);
  EXPECT_THAT(host_->events, IsEmpty());
}

// Changes the set of steps while the scheduler is going through it. The new step joins during
// frame 1 but must not be resumed in that same pass, so its first mark is on frame 2.
TEST_F(Steps, StepsStartedOrStoppedFromInsideAStepAreSafe) {
  // A step that starts a sibling and stops an older one in the same stretch.
  const uint64_t old = host_->StartCoroutine(host_->Ticker("old"), "old");
  auto boss = [](TkHost* h) -> Task {
    co_await NextFrame{};
    h->StopCoroutine("old");
    h->StartCoroutine(h->Loop("new", 2), "new");
    h->Mark("boss");
  };
  host_->StartCoroutine(boss(host_));
  Frames(4);
  EXPECT_EQ(State(old), TaskState::Stopped);
  // "old" ran before the boss in frame 1 (started first); "new" begins waiting in frame 1.
  EXPECT_THAT(host_->events, ElementsAre("old@1", "boss@1", "new@2", "new@3"));
}

// --- delayed calls

TEST_F(Steps, InvokeRunsOnceAfterTheDelayAndCancelInvokeDropsIt) {
  // Half a second is 30 frames: nothing after 29, the call on frame 30. Unlike a step, a delayed
  // call runs nothing when it is set up.
  host_->Invoke(
      0.5, [this] { host_->Mark("serve"); }, "serve");
  host_->Invoke(
      0.5, [this] { host_->Mark("tip"); }, "tip");
  EXPECT_TRUE(host_->IsInvoking("serve"));
  EXPECT_TRUE(host_->IsInvoking());
  host_->CancelInvoke("tip");
  EXPECT_FALSE(host_->IsInvoking("tip"));
  Frames(29);
  EXPECT_THAT(host_->events, IsEmpty());
  Frame();
  EXPECT_THAT(host_->events, ElementsAre("serve@30"));
  EXPECT_FALSE(host_->IsInvoking());
  // Twice the delay again, to show that the call does not repeat.
  Frames(60);
  EXPECT_THAT(host_->events, ElementsAre("serve@30"));

  // CancelInvoke with no name drops every call of that behaviour, and only its.
  auto* other = root_->AddComponent<TkHost>();
  host_->Invoke(
      0.1, [this] { host_->Mark("a"); }, "a");
  host_->Invoke(0.1, [this] { host_->Mark("b"); });
  // Shares the name "a" with a call on `host_` that is cancelled. Set at frame 90 (29 + 1 + 60)
  // with a delay of six frames, it runs on frame 96.
  other->Invoke(
      0.1, [other] { other->Mark("c"); }, "a");
  host_->CancelInvoke();
  Frames(10);
  EXPECT_THAT(host_->events, ElementsAre("serve@30"));
  EXPECT_THAT(other->events, ElementsAre("c@96"));
}

TEST_F(Steps, InvokeFollowsItsClock) {
  Time::setTimeScale(0);
  host_->Invoke(
      0.25, [this] { host_->Mark("game"); }, "game");
  // The last argument picks real time. At scale 0 this call comes after 15 frames, while the
  // game-time one has made no progress by frame 60 and then needs 15 frames at scale 1, hence
  // "game@75".
  host_->Invoke(
      0.25, [this] { host_->Mark("real"); }, "real", true);
  Frames(60);
  EXPECT_THAT(host_->events, ElementsAre("real@15"));
  Time::setTimeScale(1);
  Frames(15);
  EXPECT_THAT(host_->events, ElementsAre("real@15", "game@75"));
}

TEST_F(Steps, InvokeIsDroppedWhenItsBehaviourIsDestroyedAndItsFailureIsLogged) {
  GameObject* doomed = root_->AddChild(std::make_unique<GameObject>("Doomed"));
  auto* h = doomed->AddComponent<TkHost>();
  bool ran = false;
  // Would be due on frame 6, but its object is gone at the end of frame 1. The drop is silent: the
  // single log line expected below belongs to the other call.
  h->Invoke(0.1, [&ran] { ran = true; });
  Runtime::Destroy(doomed);
  host_->Invoke(
      0.05, [] { throw std::runtime_error("no plate"); }, "Deliver");
  Frames(10);
  EXPECT_FALSE(ran);
  auto lines = Log::TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], HasSubstr("delayed call 'Deliver' failed: no plate"));
}

TEST_F(Steps, ResetStopsEverything) {
  int alive = 0;
  auto step = [](int* alive) -> Task {
    Alive a(alive);
    co_await WaitForSeconds{100};
  };
  const uint64_t id = host_->StartCoroutine(step(&alive));
  host_->Invoke(1, [] {});
  Runtime::Get().Reset();
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(Scheduler::Get().RunningCount(), 0u);
  // Differs from a normal stop, after which the id still reports Stopped. Code that keeps ids
  // across a reset must handle the empty result.
  EXPECT_EQ(State(id), std::nullopt) << "a reset forgets every step";
}

}  // namespace
}  // namespace velmo
