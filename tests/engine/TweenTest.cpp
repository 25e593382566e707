// Tweens and sequences as game code sees them: where a value is after so many frames of which clock,
// that it lands exactly on its end value, which state the tween reports after each transition, and
// that callbacks run once and never for a target that went away.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Easing.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "tests/support/RuntimeTest.h"

namespace velmo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A component with an alpha and a colour, as images and texts have.
class Swatch : public Component, public Fadable, public Tintable {
  VELMO_CLASS(Swatch)
 public:
  Color color{1, 1, 1, 1};
  int fadeWrites = 0;
  float alpha() const override { return color.a; }
  void setAlpha(float a) override { color.a = a, ++fadeWrites; }
  Color tint() const override { return color; }
  void setTint(Color c) override { color = c; }
};

// Only a colour (a renderer): fading goes through its alpha channel.
class ColourOnly : public Component, public Tintable {
  VELMO_CLASS(ColourOnly)
 public:
  Color color{0.2f, 0.4f, 0.6f, 1};
  Color tint() const override { return color; }
  void setTint(Color c) override { color = c; }
};

class Gauge : public Component, public Valued {
  VELMO_CLASS(Gauge)
 public:
  float value = 0;
  float tweenValue() const override { return value; }
  void setTweenValue(float v) override { value = v; }
};

class NoLook : public Component {
  VELMO_CLASS(NoLook)
};

// Starts a linear scale tween in its first Update, as a behaviour reacting to a tap would.
class Starter : public Behaviour {
  VELMO_CLASS(Starter)
 public:
  Tween tween;
  void Update() override {
    if (!tween.valid()) tween = Tweens::Scale(gameObject(), 3, 1.0f).SetEase(Ease::Linear);
  }
};

using Tweening = test::RuntimeTest;

TEST_F(Tweening, LinearMoveIsHalfWayAtHalfTimeAndEndsExactlyOnItsEndValue) {
  GameObject* box = Root("Box");
  Tween t = Tweens::LocalMove(box, {10, -4, 2.5f}, 1.0f).SetEase(Ease::Linear);
  EXPECT_EQ(t.state(), TweenState::Idle);

  Frames(30);
  EXPECT_EQ(t.state(), TweenState::Playing);
  EXPECT_NEAR(box->localPosition().x, 5, 1e-3);
  EXPECT_NEAR(box->localPosition().y, -2, 1e-3);
  EXPECT_NEAR(box->localPosition().z, 1.25, 1e-3);

  Frames(30);
  EXPECT_EQ(box->localPosition(), (Vec3{10, -4, 2.5f}));
  EXPECT_EQ(t.state(), TweenState::Completed);
  EXPECT_FALSE(t.isActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(Tweening, OneSecondEndsOnTheFiftiethFrameAtFiftyFramesPerSecond) {
  // 50 float steps of 0.02 s sum to a hair under 1 s; the tween must still end on frame 50.
  GameObject* box = Root("Box");
  Tween t = Tweens::Scale(box, 2, 1.0f).SetEase(Ease::Linear);
  Frames(49, 1.0 / 50);
  EXPECT_EQ(t.state(), TweenState::Playing);
  Frames(1, 1.0 / 50);
  EXPECT_EQ(t.state(), TweenState::Completed);
  EXPECT_EQ(box->localScale(), (Vec3{2, 2, 2}));
}

TEST_F(Tweening, TweenMadeDuringUpdateStartsCountingFromThatFrame) {
  GameObject* box = Root("Box");
  auto* s = box->AddComponent<Starter>();
  Frames(1);  // Update makes the tween; this frame's time passed before it existed
  ASSERT_TRUE(s->tween.valid());
  EXPECT_EQ(s->tween.state(), TweenState::Playing);
  EXPECT_EQ(box->localScale(), (Vec3{1, 1, 1}));
  Frames(30);
  EXPECT_NEAR(box->localScale().x, 2, 1e-3);
  Frames(30);
  EXPECT_EQ(s->tween.state(), TweenState::Completed);
}

TEST_F(Tweening, GameTimeTweenHaltsAtTimeScaleZeroWhileRealTimeTweenGoesOn) {
  GameObject* game = Root("Game");
  GameObject* real = Root("Real");
  Tween g = Tweens::Scale(game, 2, 1.0f).SetEase(Ease::Linear);
  Tween r = Tweens::Scale(real, 2, 1.0f).SetEase(Ease::Linear).SetUpdate(true);

  Time::setTimeScale(0);
  Frames(30);
  EXPECT_EQ(game->localScale(), (Vec3{1, 1, 1}));
  EXPECT_NEAR(real->localScale().x, 1.5, 1e-3);

  Time::setTimeScale(0.5f);  // game time at half speed
  Frames(30);
  EXPECT_NEAR(game->localScale().x, 1.25, 1e-3);
  EXPECT_EQ(real->localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(r.state(), TweenState::Completed);
  EXPECT_EQ(g.state(), TweenState::Playing);
}

TEST_F(Tweening, EveryEaseStartsAtZeroEndsAtOneAndFollowsItsCurve) {
  for (Ease e : AllEases()) {
    SCOPED_TRACE(std::string(EaseName(e)));
    EXPECT_EQ(Evaluate(e, 0), 0.0f);
    EXPECT_EQ(Evaluate(e, 1), 1.0f);
    // No jump just after the start or before the end (Circ is steep there, hence so close).
    EXPECT_NEAR(Evaluate(e, 1e-5f), 0, 0.01);
    EXPECT_NEAR(Evaluate(e, 1 - 1e-5f), 1, 0.01);
    EXPECT_EQ(EaseFromName(EaseName(e)), e);
  }
  EXPECT_EQ(AllEases().size(), 31u);

  struct Mid {
    Ease ease;
    float atHalf;
  };
  const Mid mids[] = {
      {Ease::Linear, 0.5f},        {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},     {Ease::InCubic, 0.125f},     {Ease::OutCubic, 0.875f},
      {Ease::InQuart, 0.0625f},    {Ease::InQuint, 0.03125f},   {Ease::OutQuint, 0.96875f},
      {Ease::InSine, 0.292893f},   {Ease::OutSine, 0.707107f},  {Ease::InCirc, 0.133975f},
      {Ease::OutCirc, 0.866025f},  {Ease::InExpo, 0.03125f},    {Ease::OutExpo, 0.96875f},
      {Ease::InBack, -0.0876975f}, {Ease::OutBack, 1.0876975f}, {Ease::OutBounce, 0.765625f},
      {Ease::InBounce, 0.234375f}, {Ease::InOutBounce, 0.5f},
  };
  for (const Mid& m : mids) EXPECT_NEAR(Evaluate(m.ease, 0.5f), m.atHalf, 1e-4) << EaseName(m.ease);

  EXPECT_EQ(EaseFromName("outquad"), std::nullopt);  // names are exact
  EXPECT_EQ(EaseOrDefault("Bouncy"), Ease::OutQuad);
  EXPECT_THAT(Log::TakeLines(), ElementsAre(HasSubstr("unknown ease 'Bouncy'")));

  // A tween without a named ease uses OutQuad: three quarters of the way at half time.
  GameObject* box = Root("Box");
  Tweens::LocalMoveX(box, 100, 1.0f);
  Frames(30);
  EXPECT_NEAR(box->localPosition().x, 75, 0.05);
}

TEST_F(Tweening, SequencePlacesAppendJoinInsertIntervalAndCallbackOnOneTimeline) {
  GameObject* a = Root("A");
  GameObject* b = Root("B");
  std::vector<std::string> calls;
  Sequence seq = Tweens::NewSequence();
  seq.Append(Tweens::LocalMoveX(a, 10, 0.5f).SetEase(Ease::Linear))    // 0    .. 0.5
      .Join(Tweens::LocalMoveY(a, 4, 0.25f).SetEase(Ease::Linear))     // 0    .. 0.25
      .Append(Tweens::LocalMoveX(a, 0, 0.5f).SetEase(Ease::Linear))    // 0.5  .. 1.0, from where x got to
      .Insert(0.25f, Tweens::Scale(b, 3, 0.5f).SetEase(Ease::Linear))  // 0.25 .. 0.75
      .AppendInterval(0.25f)                                           // .. 1.25
      .AppendCallback([&] { calls.push_back("callback"); })
      .OnComplete([&] { calls.push_back("complete"); });
  EXPECT_FLOAT_EQ(seq.duration(), 1.25f);
  EXPECT_EQ(Tweens::ActiveCount(), 1u);  // its tweens run inside it

  Frames(15);  // 0.25 s
  EXPECT_NEAR(a->localPosition().x, 5, 1e-3);
  EXPECT_EQ(a->localPosition().y, 4);
  EXPECT_NEAR(b->localScale().x, 1, 1e-3);
  Frames(15);  // 0.5
  EXPECT_NEAR(a->localPosition().x, 10, 1e-3);
  EXPECT_NEAR(b->localScale().x, 2, 1e-3);
  Frames(15);  // 0.75
  EXPECT_NEAR(a->localPosition().x, 5, 1e-3);
  EXPECT_EQ(b->localScale(), (Vec3{3, 3, 3}));
  Frames(29);  // 1.2333
  EXPECT_EQ(a->localPosition().x, 0);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(seq.state(), TweenState::Playing);
  Frames(1);  // 1.25
  EXPECT_THAT(calls, ElementsAre("callback", "complete"));
  EXPECT_EQ(seq.state(), TweenState::Completed);
  Frames(10);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(Tweening, YoyoLoopsGoBackAndForthAndRestartLoopsJumpBack) {
  GameObject* yo = Root("Yo");
  GameObject* re = Root("Re");
  int steps = 0, done = 0;
  Tween y = Tweens::Scale(yo, 2, 0.5f)
                .SetEase(Ease::Linear)
                .SetLoops(3, LoopType::Yoyo)
                .OnStepComplete([&] { ++steps; })
                .OnComplete([&] { ++done; });
  Tweens::Scale(re, 2, 0.5f).SetEase(Ease::Linear).SetLoops(2);

  struct Expect {
    int frames;
    float yoyo;
    float restart;  // NAN: exactly on a restart, where either end is right
    int steps;
  };
  const Expect at[] = {
      {15, 1.5f, 1.5f, 0},  // 0.25 s
      {15, 2.0f, NAN, 1},   // 0.5: first loop done
      {15, 1.5f, 1.5f, 1},  // 0.75: yoyo on its way back, restart from the start again
      {15, 1.0f, 2.0f, 2},  // 1.0: restart has done its two loops
      {15, 1.5f, 2.0f, 2},  // 1.25
      {15, 2.0f, 2.0f, 3},  // 1.5: three loops, ends on the end value
  };
  for (const Expect& e : at) {
    Frames(e.frames);
    SCOPED_TRACE(Time::time());
    EXPECT_NEAR(yo->localScale().x, e.yoyo, 1e-3);
    if (!std::isnan(e.restart)) {
      EXPECT_NEAR(re->localScale().x, e.restart, 1e-3);
    }
    EXPECT_EQ(steps, e.steps);
  }
  EXPECT_EQ(yo->localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(y.state(), TweenState::Completed);
  EXPECT_EQ(y.completedLoops(), 3);
  Frames(30);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(steps, 3);
}

TEST_F(Tweening, SequenceWithEndlessYoyoStepKeepsSwingingAfterItsFirstStep) {
  // Pop a picture in, then swing it between 0 and 20 degrees for as long as it lives.
  GameObject* pic = Root("Picture");
  pic->setLocalScale({0, 0, 0});
  Sequence seq = Tweens::NewSequence();
  seq.Append(Tweens::Scale(pic, 1, 0.3f).SetEase(Ease::InOutBack))
      .Append(Tweens::Rotate(pic, {0, 0, 20}, 0.3f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo))
      .SetUpdate(true);
  Time::setTimeScale(0);  // real time: the pause does not stop it
  Frames(18);             // 0.3 s
  EXPECT_EQ(pic->localScale(), (Vec3{1, 1, 1}));
  const float expected[] = {10, 20, 10, 0, 10, 20};
  for (float z : expected) {
    Frames(9);
    EXPECT_NEAR(pic->localEulerAngles().z, z, 1e-2) << "at " << Time::unscaledTime();
  }
  EXPECT_EQ(seq.state(), TweenState::Playing);
  EXPECT_EQ(pic->localScale(), (Vec3{1, 1, 1}));
}

TEST_F(Tweening, YoyoSequencePlaysBackwardsAndRunsItsTurningCallbackOnce) {
  GameObject* box = Root("Box");
  int turns = 0;
  Sequence seq = Tweens::NewSequence();
  seq.Append(Tweens::LocalMoveX(box, 10, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++turns; })
      .SetLoops(2, LoopType::Yoyo);
  Frames(30);
  EXPECT_NEAR(box->localPosition().x, 10, 1e-3);
  Frames(15);
  EXPECT_NEAR(box->localPosition().x, 5, 1e-3);
  Frames(15);
  EXPECT_EQ(box->localPosition().x, 0);
  EXPECT_EQ(seq.state(), TweenState::Completed);
  EXPECT_EQ(turns, 1);
}

TEST_F(Tweening, StatesAfterDelayPausePlayCompleteAndKill) {
  GameObject* box = Root("Box");
  int done = 0;
  Tween t = Tweens::Scale(box, 2, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
  EXPECT_EQ(t.state(), TweenState::Idle);
  Frames(1);
  EXPECT_EQ(t.state(), TweenState::Delayed);
  Frames(15);  // 0.2667 s: past the delay
  EXPECT_EQ(t.state(), TweenState::Playing);
  t.Pause();
  EXPECT_EQ(t.state(), TweenState::Paused);
  const Vec3 held = box->localScale();
  Frames(30);
  EXPECT_EQ(box->localScale(), held);
  t.Play();
  EXPECT_EQ(t.state(), TweenState::Playing);
  Frames(30);
  EXPECT_EQ(t.state(), TweenState::Completed);
  EXPECT_EQ(box->localScale(), (Vec3{2, 2, 2}));
  Frames(5);
  EXPECT_EQ(done, 1);

  // Complete jumps to the end and runs the callback once; a second Complete does nothing.
  int completed = 0;
  Tween c = Tweens::LocalMoveY(box, 7, 5.0f).OnComplete([&] { ++completed; });
  Frames(3);
  c.Complete();
  EXPECT_EQ(c.state(), TweenState::Completed);
  EXPECT_EQ(box->localPosition().y, 7);
  c.Complete();
  c.Kill();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(c.state(), TweenState::Completed);

  // Kill stops it where it is, without its callback.
  bool killedCalled = false;
  Tween k = Tweens::LocalMoveX(box, 9, 1.0f).OnComplete([&] { killedCalled = true; });
  Frames(6);
  const float x = box->localPosition().x;
  k.Kill();
  EXPECT_EQ(k.state(), TweenState::Killed);
  Frames(60);
  EXPECT_EQ(box->localPosition().x, x);
  EXPECT_FALSE(killedCalled);

  // Duration 0 completes in the first pass, not inside the call that made it.
  int zero = 0;
  Tween z = Tweens::Scale(box, 5, 0).OnComplete([&] { ++zero; });
  EXPECT_EQ(z.state(), TweenState::Idle);
  EXPECT_EQ(zero, 0);
  Frames(1);
  EXPECT_EQ(z.state(), TweenState::Completed);
  EXPECT_EQ(box->localScale(), (Vec3{5, 5, 5}));
  EXPECT_EQ(zero, 1);

  // An empty handle answers like a finished tween and ignores every call.
  Tween none;
  none.SetLoops(3).OnComplete([] {}).Kill(true);
  EXPECT_EQ(none.state(), TweenState::Killed);
}

TEST_F(Tweening, CompletionCallbackMayChainTheNextTween) {
  GameObject* box = Root("Box");
  std::vector<std::string> order;
  Tween second;
  Tweens::Scale(box, 2, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
    order.push_back("first");
    second = Tweens::Scale(box, 1, 0.25f).SetEase(Ease::Linear).OnComplete([&] { order.push_back("second"); });
  });
  Frames(15);
  EXPECT_THAT(order, ElementsAre("first"));
  EXPECT_EQ(box->localScale(), (Vec3{2, 2, 2}));
  Frames(16);  // the chained tween starts in the next pass
  EXPECT_THAT(order, ElementsAre("first", "second"));
  EXPECT_EQ(box->localScale(), (Vec3{1, 1, 1}));
}

TEST_F(Tweening, TweenOfDestroyedTargetEndsQuietly) {
  GameObject* box = Root("Box");
  auto* swatch = Root("Swatch")->AddComponent<Swatch>();
  bool called = false;
  Tween onObject = Tweens::Scale(box, 2, 1.0f).OnComplete([&] { called = true; });
  Tween onComponent = Tweens::Fade(swatch, 0, 1.0f).OnComplete([&] { called = true; });
  Frames(10);
  Runtime::Destroy(box);
  Runtime::Destroy(swatch);
  Frames(2);  // destruction happens at the end of the frame; the next pass notices
  EXPECT_EQ(onObject.state(), TweenState::Killed);
  EXPECT_EQ(onComponent.state(), TweenState::Killed);
  Frames(60);
  EXPECT_FALSE(called);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);

  // Inside a sequence the lost step goes quiet and the rest of the sequence still runs.
  GameObject* gone = Root("Gone");
  GameObject* stays = Root("Stays");
  std::vector<std::string> calls;
  Sequence seq = Tweens::NewSequence();
  seq.Append(Tweens::Scale(gone, 2, 0.5f).OnComplete([&] { calls.push_back("gone"); }))
      .Join(Tweens::Scale(stays, 2, 0.5f).OnComplete([&] { calls.push_back("stays"); }))
      .OnComplete([&] { calls.push_back("sequence"); });
  Frames(5);
  Runtime::Destroy(gone);
  Frames(30);
  EXPECT_THAT(calls, ElementsAre("stays", "sequence"));
  EXPECT_EQ(stays->localScale(), (Vec3{2, 2, 2}));

  // No target at all: one log line, a finished tween, no crash.
  Log::TakeLines();
  Tween nothing = Tweens::Scale(nullptr, 2, 1.0f);
  EXPECT_EQ(nothing.state(), TweenState::Killed);
  EXPECT_THAT(Log::TakeLines(), ElementsAre(HasSubstr("Tweens::Scale: no object")));
}

TEST_F(Tweening, AlphaColourAndValueGoThroughTheComponentsInterfaces) {
  GameObject* go = Root("Look");
  auto* swatch = go->AddComponent<Swatch>();
  auto* colour = go->AddComponent<ColourOnly>();
  auto* gauge = go->AddComponent<Gauge>();
  auto* plain = go->AddComponent<NoLook>();
  Tweens::Fade(swatch, 0, 0.5f).SetEase(Ease::Linear);
  Tweens::Fade(colour, 0.5f, 0.5f).SetEase(Ease::Linear);  // alpha of a colour-only component
  Tweens::Tint(swatch, {0, 0, 0, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
  Tweens::Value(gauge, 0.6f, 0.5f).SetEase(Ease::Linear);
  Log::TakeLines();
  Tween none = Tweens::Fade(plain, 0, 0.5f);
  EXPECT_EQ(none.state(), TweenState::Killed);
  EXPECT_THAT(Log::TakeLines(), ElementsAre(HasSubstr("NoLook on 'Look' has no alpha")));

  Frames(15);
  EXPECT_NEAR(swatch->color.a, 0.5f, 1e-3);
  EXPECT_GT(swatch->fadeWrites, 0);
  EXPECT_NEAR(colour->color.a, 0.75f, 1e-3);
  EXPECT_FLOAT_EQ(colour->color.r, 0.2f);  // the other channels stay
  EXPECT_NEAR(gauge->value, 0.3f, 1e-3);
  Frames(15);
  EXPECT_EQ(swatch->color.a, 0);
  EXPECT_EQ(gauge->value, 0.6f);
  Frames(30);
  EXPECT_EQ(swatch->color, (Color{0, 0, 0, 0}));
}

TEST_F(Tweening, FromAndRelativeStartAndEndWhereAsked) {
  GameObject* box = Root("Box");
  box->setLocalPosition({2, 0, 0});
  Tweens::LocalMoveX(box, 5, 0.5f).SetRelative();
  Tween pop = Tweens::Scale(box, 1, 0.5f).From(Vec3{0, 0, 0});
  EXPECT_EQ(box->localScale(), (Vec3{0, 0, 0}));  // From puts the target at its start at once
  Log::TakeLines();
  pop.From(0.5f);  // a float start for a vector tween
  EXPECT_THAT(Log::TakeLines(), ElementsAre(HasSubstr("not of the tweened value's type")));
  Frames(30);
  EXPECT_EQ(box->localPosition().x, 7);
  EXPECT_EQ(box->localScale(), (Vec3{1, 1, 1}));
}

TEST_F(Tweening, KillByTargetStopsOnlyThatTargetsTweens) {
  GameObject* a = Root("A");
  GameObject* b = Root("B");
  auto* swatch = a->AddComponent<Swatch>();
  int done = 0;
  Tweens::Scale(a, 2, 1.0f).OnComplete([&] { ++done; });
  Tweens::LocalMoveX(a, 2, 1.0f);
  Tween fade = Tweens::Fade(swatch, 0, 1.0f);  // the component's, not the object's
  Tween other = Tweens::Scale(b, 2, 1.0f);
  EXPECT_TRUE(Tweens::IsTweening(a));
  EXPECT_EQ(Tweens::Kill(a, true), 2);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(a->localScale(), (Vec3{2, 2, 2}));
  EXPECT_FALSE(Tweens::IsTweening(a));
  EXPECT_TRUE(fade.isActive());
  EXPECT_TRUE(other.isActive());
  EXPECT_EQ(Tweens::KillAll(), 2);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(Tweening, SequenceRefusesChangesOnceRunningAndStepsItDoesNotOwn) {
  GameObject* box = Root("Box");
  Tween loose = Tweens::Scale(box, 2, 0.1f);
  Frames(1);  // `loose` is running on its own now
  Sequence seq = Tweens::NewSequence();
  Log::TakeLines();
  seq.Append(loose);
  seq.Append(seq);
  EXPECT_THAT(Log::TakeLines(), ElementsAre(HasSubstr("already running"), HasSubstr("cannot hold itself")));
  Tween step = Tweens::LocalMoveX(box, 1, 0.1f);
  seq.Append(step);
  step.Kill();  // steps are controlled through their sequence
  EXPECT_THAT(Log::TakeLines(), ElementsAre(HasSubstr("killed or completed with its sequence")));
  Frames(1);
  seq.AppendInterval(1);
  EXPECT_THAT(Log::TakeLines(), ElementsAre(HasSubstr("already running")));
  Frames(10);
  EXPECT_EQ(seq.state(), TweenState::Completed);
  EXPECT_EQ(box->localPosition().x, 1);
}

}  // namespace
}  // namespace velmo
