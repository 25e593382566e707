/*
 * Connects a component to the two services that drive it. Enable changes go to the Runtime, while
 * timed steps and delayed calls go to the Scheduler with `this` as their owner, which is how they
 * are found again by name or stopped together.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace velmo {

Component::~Component() {
  // The count spares a component that owns no timed work both scheduler calls.
  if (scheduled_ > 0) {
    Scheduler::Get().StopAll(this);
    Scheduler::Get().CancelInvokes(this);
  }
  if (updateIndex_ >= 0) Runtime::Get().ComponentDestroyed(*this);
}

void Component::setEnabled(bool on) {
  // Setting the same value again returns here, so the Runtime hears only of real changes. The flag
  // is stored before that call, so code run from it sees the new state.
  if (enabled_ == on) return;
  enabled_ = on;
  if (owner_) owner_->MarkChanged();
  Runtime::Get().ComponentEnabled(*this, on);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

uint64_t Component::StartCoroutine(Task task, std::string name) {
  // A step cannot start on an inactive object: its owner resumes steps only while it is active, so it
  // would never run.
  if (!owner_ || !owner_->activeInHierarchy()) {
    Log::Warn("timed step '" + name + "' not started: '" + (owner_ ? owner_->name : std::string("?")) +
              "' is inactive");
    // 0 stands for "not started" in place of a step id.
    return 0;
  }
  return Scheduler::Get().Start(std::move(task), this, std::move(name));
}

void Component::StopCoroutine(const std::string& name) { Scheduler::Get().StopNamed(this, name); }
void Component::StopCoroutine(uint64_t id) { Scheduler::Get().Stop(id); }
void Component::StopAllCoroutines() { Scheduler::Get().StopAll(this); }
bool Component::IsCoroutineRunning(const std::string& name) const {
  return Scheduler::Get().IsRunningNamed(const_cast<Component*>(this), name);
}

// Unlike StartCoroutine, this makes no check that the object is active.
void Component::Invoke(double seconds, std::function<void()> fn, std::string name, bool realTime) {
  Scheduler::Get().Invoke(seconds, std::move(fn), this, std::move(name), realTime);
}
void Component::CancelInvoke(const std::string& name) { Scheduler::Get().CancelInvoke(this, name); }
bool Component::IsInvoking(const std::string& name) const {
  return Scheduler::Get().IsInvoking(const_cast<Component*>(this), name);
}

}  // namespace velmo
