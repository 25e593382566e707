// The tween manager and the playback of a single tween: where a tween is after so many seconds of its
// clock, its loops and step callbacks, and how it ends (completed, killed, its target gone).
#include "engine/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/Log.h"
#include "engine/Time.h"

namespace velmo::detail {

void SafeCall(const std::function<void()>& fn, std::string_view what) {
  if (!fn) return;
  auto copy = fn;  // the callback may replace or release the stored one
  try {
    copy();
  } catch (const std::exception& e) {
    Log::Error("tween " + std::string(what) + " threw: " + e.what());
  } catch (...) {
    Log::Error("tween " + std::string(what) + " threw an unknown exception");
  }
}

void FireStep(TweenCore& c, TweenCore& root, int64_t times) {
  for (int64_t i = 0; i < std::min<int64_t>(times, kMaxRepeatsPerPass); ++i) {
    if (!c.onStepComplete || !c.TargetAlive() || Aborted(root)) return;
    SafeCall(c.onStepComplete, "OnStepComplete");
  }
}

void Rewind(TweenCore& c) {
  if (!c.started || c.state == TweenState::Killed) return;
  c.loopsDone = 0;
  c.state = TweenState::Playing;
  if (c.isSequence) {
    for (size_t i = c.items.size(); i-- > 0;)
      if (c.items[i].kind == Item::Kind::Tween) Rewind(*c.items[i].tween);
    for (Item& it : c.items) it.done = false;
    c.seqLoop = 0;
    c.seqRaw = 0;
  } else if (c.driver && c.TargetAlive()) {
    c.driver->Apply(Evaluate(c.ease, 0));
  }
}

bool GotoPos(TweenCore& c, double pos, TweenCore& root) {
  if (c.isSequence) return GotoSequence(c, pos, root);
  if (!c.started) {
    c.started = true;
    if (c.driver && c.TargetAlive()) c.driver->Capture(c.relative);
  }
  const double d = c.duration;
  bool complete = false;
  int64_t done = 0, idx = 0;
  double localT = 1;
  if (!(d > 0)) {  // all loops at one instant
    complete = true;
    done = c.loops > 0 ? c.loops : 1;
    idx = done - 1;
  } else if (pos >= c.Total() - kTimeSlack) {
    complete = true;
    done = c.loops;
    idx = done - 1;
  } else {
    const double k = std::floor(pos / d);
    done = static_cast<int64_t>(std::min(k, 1e15));
    // Exactly on a loop boundary: the end of the loop just played.
    idx = (pos <= k * d && done > 0) ? done - 1 : done;
    if (c.loops > 0) idx = std::min<int64_t>(idx, c.loops - 1);
    localT = std::clamp((pos - static_cast<double>(idx) * d) / d, 0.0, 1.0);
  }
  const double p = (c.loopType == LoopType::Yoyo && idx % 2 == 1) ? 1 - localT : localT;
  if (c.driver && c.TargetAlive()) c.driver->Apply(Evaluate(c.ease, static_cast<float>(p)));
  const int64_t passed = done - c.loopsDone;
  c.loopsDone = done;
  if (passed > 0) FireStep(c, root, passed);
  return complete;
}

double CompletePos(TweenCore& c) {
  Layout(c);
  const double total = c.Total();
  if (std::isfinite(total)) return total;
  const double d = c.duration;
  const double now = std::max(0.0, c.elapsed - c.delay);
  if (!std::isfinite(d) || !(d > 0)) return now;
  const int64_t loop = c.isSequence ? c.seqLoop : static_cast<int64_t>(std::floor(now / d));
  return std::max(now, static_cast<double>(loop + 1) * d);
}

void Release(TweenCore& c) {
  c.onComplete = nullptr;
  c.onStepComplete = nullptr;
  c.driver.reset();
  for (Item& it : c.items) {
    it.callback = nullptr;
    if (it.tween) Release(*it.tween);
  }
}

TweenManager& TweenManager::Get() {
  static TweenManager m;
  if (!m.registered_) {
    Runtime::Get().AddSystem(&m);
    m.registered_ = true;
  }
  return m;
}

std::shared_ptr<TweenCore> TweenManager::Make(double seconds) {
  auto c = std::make_shared<TweenCore>();
  c->duration = seconds;
  c->createdFrame = Time::frameCount();
  c->createdInFrame = Runtime::Get().inFrame();
  list_.push_back(c);
  return c;
}

void TweenManager::Animate() {
  animating_ = true;
  const double game = Time::deltaTime(), real = Time::unscaledDeltaTime();
  // Tweens made by callbacks wait for the next pass; Reset from a callback empties the list.
  const size_t n = list_.size();
  for (size_t i = 0; i < n && i < list_.size(); ++i) {
    std::shared_ptr<TweenCore> c = list_[i];  // alive through its callbacks
    if (c->parent) continue;
    Advance(*c, c->clock == TweenClock::Real ? real : game);
  }
  animating_ = false;
  Compact();
  for (auto& c : graveyard_) Release(*c);
  graveyard_.clear();
}

void TweenManager::Reset() {
  for (auto& c : list_)
    if (c->Active()) c->state = TweenState::Killed;
  auto old = std::move(list_);
  list_.clear();
  if (animating_) {
    graveyard_.insert(graveyard_.end(), old.begin(), old.end());
  } else {
    for (auto& c : old) Release(*c);
  }
}

void TweenManager::Advance(TweenCore& c, double dt) {
  if (!c.Active() || c.state == TweenState::Paused) return;
  if (!c.TargetAlive()) {
    c.state = TweenState::Killed;
    return;
  }
  // Made earlier in this frame: this frame's time passed before it existed.
  if (c.state == TweenState::Idle && c.createdInFrame && c.createdFrame == Time::frameCount()) dt = 0;
  c.elapsed += dt;
  if (c.elapsed < c.delay - kTimeSlack) {
    c.state = TweenState::Delayed;
    return;
  }
  c.state = TweenState::Playing;
  Layout(c);
  c.rendering = true;
  const bool complete = GotoPos(c, std::clamp(c.elapsed - c.delay, 0.0, c.Total()), c);
  c.rendering = false;
  if (c.state == TweenState::Killed) return;
  if (c.pendingComplete) {
    c.pendingComplete = false;
    CompleteNow(c);
    return;
  }
  if (complete && c.state == TweenState::Playing) {
    c.state = TweenState::Completed;
    if (c.TargetAlive()) SafeCall(c.onComplete, "OnComplete");
  }
}

void TweenManager::CompleteNow(TweenCore& c) {
  if (c.rendering) {
    c.pendingComplete = true;
    return;
  }
  // Completed before the jump: callbacks that kill or complete it again find it finished.
  c.state = TweenState::Completed;
  if (!c.TargetAlive()) return;
  c.rendering = true;
  GotoPos(c, CompletePos(c), c);
  c.rendering = false;
  if (c.TargetAlive()) SafeCall(c.onComplete, "OnComplete");
}

void TweenManager::Compact() {
  std::erase_if(list_, [](const std::shared_ptr<TweenCore>& c) {
    if (c->parent) return true;  // driven by its sequence now
    if (c->Active()) return false;
    Release(*c);
    return true;
  });
}

}  // namespace velmo::detail
