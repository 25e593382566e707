/*
 * Runs coroutines as timed steps and plain functions as delayed calls, both moved on by Tick.
 * Start and Tick enter a step through Resume, which publishes its entry in current_, so that the
 * awaiter the body reaches next can record there which frame to resume and what it waits for. A
 * later Tick reads that record and resumes the step once it is due. Every end of a step goes
 * through Finish, which settles the owner's count and final state once and destroys the frame when
 * the step is not executing. An owner's scheduled_ counts its live steps and calls together.
 */
#include "engine/Task.h"

#include <exception>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace velmo {

namespace {
void SetWait(std::coroutine_handle<> h, TaskEntry::Wait w, double until, std::function<bool()> cond = {}) {
  TaskEntry* e = Scheduler::Current();
  if (!e) {
    // Awaited outside a scheduled step: nobody will resume it. A programming error, but not a crash.
    Log::Error("timed step awaited outside the scheduler; start it with StartCoroutine");
    return;
  }
  // The innermost coroutine is stored, so a wait inside a nested child is resumed there directly,
  // not from the root.
  e->current = h;
  e->wait = w;
  e->until = until;
  e->frame = Time::frameCount();
  // A timed wait passes an empty function here, which also drops the condition of an earlier
  // WaitUntil.
  e->condition = std::move(cond);
}
}  // namespace

// Runs when a coroutine reaches its end. A child hands control straight to its waiting parent
// within the same Resume. The root has no continuation, and a stopped or failed step must not go
// on, so both return to Resume, which calls Finish.
std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
  TaskEntry* e = Scheduler::Current();
  auto cont = h.promise().continuation;
  if (cont && e && e->state == TaskState::Running) {
    e->current = cont;
    return cont;
  }
  return std::noop_coroutine();
}

void Task::promise_type::unhandled_exception() {
  TaskEntry* e = Scheduler::Current();
  std::string what = "unknown exception";
  try {
    // The bare throw rethrows the exception being handled, to get at its text.
    throw;
  } catch (const std::exception& ex) {
    what = ex.what();
  } catch (...) {}
  Log::Error("timed step '" + (e ? e->name : std::string()) + "' failed: " + what);
  // A failing child fails the whole step: its parent is not continued and cannot catch the
  // exception. A step that stopped itself before throwing stays Stopped.
  if (e && e->state == TaskState::Running) e->state = TaskState::Failed;
}

// Starts the child at once in the same Resume. The frame stays owned by the awaited Task object,
// so the handle is borrowed here.
std::coroutine_handle<> Task::ChildAwaiter::await_suspend(std::coroutine_handle<> parent) noexcept {
  child.promise().continuation = parent;
  if (TaskEntry* e = Scheduler::Current()) e->current = child;
  return child;
}

void WaitForSeconds::await_suspend(std::coroutine_handle<> h) const {
  // The end is fixed when the wait begins: 2 s awaited at time 3.0 gives until = 5.0.
  SetWait(h, TaskEntry::Wait::GameTime, Time::time() + seconds);
}
void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<> h) const {
  SetWait(h, TaskEntry::Wait::RealTime, Time::unscaledTime() + seconds);
}
void NextFrame::await_suspend(std::coroutine_handle<> h) const { SetWait(h, TaskEntry::Wait::Frame, 0); }
void WaitUntil::Awaiter::await_suspend(std::coroutine_handle<> h) const {
  // The entry gets its own copy of the function, so state captured by value changes in that copy.
  SetWait(h, TaskEntry::Wait::Condition, 0, wait->condition);
}

Scheduler& Scheduler::Get() {
  // Never freed: components deleted during static destruction still cancel their steps here.
  static auto* s = new Scheduler();
  return *s;
}

namespace {
// Call it from inside a catch block; with no exception being handled, the bare throw ends the
// program.
std::string What() {
  try {
    throw;
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "unknown exception";
  }
}
}  // namespace

uint64_t Scheduler::Start(Task task, Component* owner, std::string name) {
  if (!task.valid()) return 0;
  auto entry = std::make_unique<TaskEntry>();
  // Steps and delayed calls draw from one counter that begins at 1, which leaves 0 free to mean no
  // running step.
  entry->id = nextId_++;
  entry->name = std::move(name);
  entry->owner = owner;
  if (owner) ++owner->scheduled_;
  // The entry takes over the frame from the Task; Finish destroys it.
  entry->root = task.release();
  entry->current = entry->root;
  TaskEntry& e = *entry;  // stays put: the list holds pointers
  tasks_.push_back(std::move(entry));
  Resume(e);
  return e.state == TaskState::Running ? e.id : 0;
}

void Scheduler::Resume(TaskEntry& e) {
  // Resumes nest when a running step starts another, so the outer entry is put back afterwards.
  TaskEntry* saved = current_;
  current_ = &e;
  e.resuming = true;
  // Cleared before the body runs, because the next awaiter writes the new wait during resume().
  e.wait = TaskEntry::Wait::None;
  e.current.resume();
  e.resuming = false;
  current_ = saved;
  // For a step stopped during its own run, this second Finish skips the bookkeeping and frees the
  // frame.
  if (e.ended || e.state != TaskState::Running) Finish(e, e.state);  // stopped while it ran, or threw
  else if (e.root.done()) Finish(e, TaskState::Succeeded);
}

void Scheduler::Finish(TaskEntry& e, TaskState s) {
  if (!e.ended) {
    e.ended = true;
    e.state = s;
    if (e.owner) --e.owner->scheduled_;
    e.owner = nullptr;
    // Appends until 256 states are held, by which time endedNext_ has wrapped to 0; the 257th end
    // then overwrites the oldest.
    if (ended_.size() < kEndedMemory) ended_.emplace_back(e.id, s);
    else ended_[endedNext_] = {e.id, s};
    endedNext_ = (endedNext_ + 1) % kEndedMemory;
  }
  if (e.resuming) return;  // a step that stops itself is destroyed once it has suspended
  if (e.root) {
    auto root = e.root;
    // Cleared before destroy(), so a Finish reached from a destructor finds no frame to destroy
    // twice.
    e.root = nullptr;
    e.current = nullptr;
    // Destroying the frame runs the destructors of its locals; they may start or stop other steps.
    TaskEntry* saved = current_;
    current_ = &e;
    root.destroy();
    current_ = saved;
  }
}

// Every loop below goes by index: finishing a step destroys its frame, whose locals may start steps.
void Scheduler::Stop(uint64_t id) {
  for (size_t i = 0; i < tasks_.size(); ++i) {
    TaskEntry& e = *tasks_[i];
    if (e.id == id) {
      if (e.state == TaskState::Running) Finish(e, TaskState::Stopped);
      return;
    }
  }
}

void Scheduler::StopNamed(Component* owner, const std::string& name) {
  if (owner && owner->scheduled_ == 0) return;
  for (size_t i = 0; i < tasks_.size(); ++i) {
    auto& e = *tasks_[i];
    // Finish nulls the owner, so when owner is null the state test keeps ended entries from
    // matching as free steps.
    if (e.owner == owner && e.state == TaskState::Running && e.name == name) Finish(e, TaskState::Stopped);
  }
}

void Scheduler::StopAll(Component* owner) {
  // A null owner does nothing here, unlike in StopNamed, where it selects free steps. Delayed
  // calls are left alone; CancelInvokes handles those.
  if (!owner || owner->scheduled_ == 0) return;
  for (size_t i = 0; i < tasks_.size(); ++i) {
    auto& e = *tasks_[i];
    if (e.owner == owner && e.state == TaskState::Running) Finish(e, TaskState::Stopped);
  }
}

bool Scheduler::IsRunning(uint64_t id) const {
  for (auto& e : tasks_)
    if (e->id == id) return e->state == TaskState::Running;
  return false;
}

bool Scheduler::IsRunningNamed(Component* owner, const std::string& name) const {
  if (owner && owner->scheduled_ == 0) return false;
  for (auto& e : tasks_)
    if (e->owner == owner && e->name == name && e->state == TaskState::Running) return true;
  return false;
}

size_t Scheduler::RunningCount() const {
  size_t n = 0;
  for (auto& e : tasks_) n += e->state == TaskState::Running;
  return n;
}

std::optional<TaskState> Scheduler::StateOf(uint64_t id) const {
  // Start returns 0 for a step that ended at once, so its outcome cannot be asked for by that id.
  if (id == 0) return std::nullopt;
  for (auto& e : tasks_)
    if (e->id == id) return e->state;
  for (auto& [eid, s] : ended_)
    if (eid == id) return s;
  return std::nullopt;
}

uint64_t Scheduler::Invoke(double seconds, std::function<void()> fn, Component* owner, std::string name,
                           bool realTime) {
  Call c;
  c.id = nextId_++;
  c.realTime = realTime;
  // Calls carry no frame stamp, so unlike a step's wait, a 0 s call can run in the next Tick even
  // if the frame count has not moved.
  c.until = (realTime ? Time::unscaledTime() : Time::time()) + seconds;
  c.fn = std::move(fn);
  c.owner = owner;
  if (owner) ++owner->scheduled_;
  c.name = std::move(name);
  calls_.push_back(std::move(c));
  return calls_.back().id;
}

// Marks the call and releases the owner's count once; erasing waits for Compact, since Tick may be
// walking calls_ by index.
void Scheduler::Kill(Call& c) {
  if (c.dead) return;
  c.dead = true;
  if (c.owner) --c.owner->scheduled_;
  c.owner = nullptr;
}

void Scheduler::CancelInvoke(Component* owner, const std::string& name) {
  if (owner && owner->scheduled_ == 0) return;
  for (auto& c : calls_)
    if (!c.dead && c.owner == owner && (name.empty() || c.name == name)) Kill(c);
}

bool Scheduler::IsInvoking(Component* owner, const std::string& name) const {
  if (owner && owner->scheduled_ == 0) return false;
  for (auto& c : calls_)
    if (!c.dead && c.owner == owner && (name.empty() || c.name == name)) return true;
  return false;
}

void Scheduler::Tick() {
  ticking_ = true;
  const double now = Time::time() + kWaitSlack, realNow = Time::unscaledTime() + kWaitSlack;
  const uint64_t frame = Time::frameCount();
  // Iterate by index over the count at entry: calls and steps added during the pass wait for the next.
  for (size_t i = 0, n = calls_.size(); i < n; ++i) {
    if (calls_[i].dead || calls_[i].until > (calls_[i].realTime ? realNow : now)) continue;
    auto fn = std::move(calls_[i].fn);  // calls_ may grow inside fn
    std::string name = calls_[i].name;
    // Killed before it runs, so fn may schedule a call of the same name again, and IsInvoking no
    // longer counts this one.
    Kill(calls_[i]);
    if (!fn) continue;
    try {
      fn();
    } catch (...) {
      Log::Error("delayed call '" + name + "' failed: " + What());
    }
  }
  // Counted after the delayed calls, so steps they started are visited too; the frame stamp keeps
  // their fresh waits from ending now.
  for (size_t i = 0, n = tasks_.size(); i < n; ++i) {
    TaskEntry& e = *tasks_[i];
    if (e.state != TaskState::Running) continue;
    // A wait begun in this frame never ends in it, whatever its length (a 0 s wait is one frame).
    bool due = e.wait == TaskEntry::Wait::None || frame > e.frame;
    switch (e.wait) {
      case TaskEntry::Wait::None: break;
      case TaskEntry::Wait::GameTime: due = due && now >= e.until; break;
      case TaskEntry::Wait::RealTime: due = due && realNow >= e.until; break;
      case TaskEntry::Wait::Frame: break;
      case TaskEntry::Wait::Condition:
        if (due && e.condition) {
          // Marked as resuming: a condition that stops its own step must not free the frame it reads.
          e.resuming = true;
          try {
            due = e.condition();
          } catch (...) {
            Log::Error("timed step '" + e.name + "' failed in its wait condition: " + What());
            e.resuming = false;
            // If the condition stopped the step before throwing, Finish keeps the recorded Stopped
            // and just frees the frame.
            Finish(e, TaskState::Failed);
            continue;
          }
          e.resuming = false;
          if (e.ended) {
            Finish(e, e.state);
            continue;
          }
        }
        break;
    }
    if (due && e.state == TaskState::Running) Resume(e);
  }
  ticking_ = false;
  Compact();
}

void Scheduler::Compact() {
  std::erase_if(calls_, [](const Call& c) { return c.dead; });
  // The root test keeps an entry whose frame is still to be destroyed, such as a step that stopped
  // itself.
  std::erase_if(tasks_, [](const std::unique_ptr<TaskEntry>& e) { return e->state != TaskState::Running && !e->root; });
}

void Scheduler::Reset() {
  for (auto& c : calls_) Kill(c);
  calls_.clear();
  // Frames destroyed here may start new steps; stop those too.
  while (!tasks_.empty()) {
    // Moved out first, so steps started by destructors land in the emptied tasks_ and the next
    // round stops them. nextId_ is not reset, so old ids do not match new steps.
    auto tasks = std::move(tasks_);
    tasks_.clear();
    for (size_t i = 0; i < tasks.size(); ++i)
      if (tasks[i]->state == TaskState::Running) Finish(*tasks[i], TaskState::Stopped);
  }
  ended_.clear();
  endedNext_ = 0;
}

}  // namespace velmo
