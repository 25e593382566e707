#include "engine/Task.h"

#include <exception>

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
  e->current = h;
  e->wait = w;
  e->until = until;
  e->frame = Time::frameCount();
  e->condition = std::move(cond);
}
}  // namespace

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
    throw;
  } catch (const std::exception& ex) {
    what = ex.what();
  } catch (...) {
  }
  Log::Error("timed step '" + (e ? e->name : std::string()) + "' failed: " + what);
  if (e) e->state = TaskState::Failed;
}

std::coroutine_handle<> Task::ChildAwaiter::await_suspend(std::coroutine_handle<> parent) noexcept {
  child.promise().continuation = parent;
  if (TaskEntry* e = Scheduler::Current()) e->current = child;
  return child;
}

void WaitForSeconds::await_suspend(std::coroutine_handle<> h) const {
  SetWait(h, TaskEntry::Wait::GameTime, Time::time() + seconds);
}
void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<> h) const {
  SetWait(h, TaskEntry::Wait::RealTime, Time::unscaledTime() + seconds);
}
void NextFrame::await_suspend(std::coroutine_handle<> h) const { SetWait(h, TaskEntry::Wait::Frame, 0); }
void WaitUntil::await_suspend(std::coroutine_handle<> h) const {
  SetWait(h, TaskEntry::Wait::Condition, 0, condition);
}

Scheduler& Scheduler::Get() {
  static Scheduler s;
  return s;
}

uint64_t Scheduler::Start(Task task, Component* owner, std::string name) {
  if (!task.valid()) return 0;
  auto entry = std::make_unique<TaskEntry>();
  entry->id = nextId_++;
  entry->name = std::move(name);
  entry->owner = owner;
  entry->root = task.release();
  entry->current = entry->root;
  TaskEntry& e = *entry;
  tasks_.push_back(std::move(entry));
  Resume(e);
  return e.state == TaskState::Running ? e.id : 0;
}

void Scheduler::Resume(TaskEntry& e) {
  TaskEntry* saved = current_;
  current_ = &e;
  e.resuming = true;
  e.wait = TaskEntry::Wait::None;
  e.current.resume();
  e.resuming = false;
  current_ = saved;
  if (e.state == TaskState::Running && e.root.done()) e.state = TaskState::Succeeded;
  if (e.state != TaskState::Running) Finish(e, e.state);
}

void Scheduler::Finish(TaskEntry& e, TaskState s) {
  e.state = s;
  e.owner = nullptr;
  e.condition = nullptr;
  if (e.resuming) return;  // a step that stops itself is destroyed once it has suspended
  if (e.root) {
    auto root = e.root;
    e.root = nullptr;
    e.current = nullptr;
    // Destroying the frame runs the destructors of its locals; they may start or stop other steps.
    TaskEntry* saved = current_;
    current_ = &e;
    root.destroy();
    current_ = saved;
  }
}

void Scheduler::Stop(uint64_t id) {
  for (auto& e : tasks_)
    if (e->id == id && e->state == TaskState::Running) Finish(*e, TaskState::Stopped);
}

void Scheduler::StopNamed(Component* owner, const std::string& name) {
  for (size_t i = 0; i < tasks_.size(); ++i) {
    auto& e = *tasks_[i];
    if (e.owner == owner && e.state == TaskState::Running && e.name == name) Finish(e, TaskState::Stopped);
  }
}

void Scheduler::StopAll(Component* owner) {
  if (!owner) return;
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
  for (auto& e : tasks_)
    if (e->owner == owner && e->name == name && e->state == TaskState::Running) return true;
  return false;
}

size_t Scheduler::RunningCount() const {
  size_t n = 0;
  for (auto& e : tasks_) n += e->state == TaskState::Running;
  return n;
}

uint64_t Scheduler::Invoke(double seconds, std::function<void()> fn, Component* owner, std::string name,
                           bool realTime) {
  Call c;
  c.id = nextId_++;
  c.realTime = realTime;
  c.until = (realTime ? Time::unscaledTime() : Time::time()) + seconds;
  c.fn = std::move(fn);
  c.owner = owner;
  c.name = std::move(name);
  calls_.push_back(std::move(c));
  return calls_.back().id;
}

void Scheduler::CancelInvoke(Component* owner, const std::string& name) {
  for (auto& c : calls_)
    if (c.owner == owner && (name.empty() || c.name == name)) c.dead = true;
}

bool Scheduler::IsInvoking(Component* owner, const std::string& name) const {
  for (auto& c : calls_)
    if (!c.dead && c.owner == owner && (name.empty() || c.name == name)) return true;
  return false;
}

void Scheduler::Tick() {
  ticking_ = true;
  const double now = Time::time(), realNow = Time::unscaledTime();
  const uint64_t frame = Time::frameCount();
  // Iterate by index over the count at entry: calls and steps added during the pass wait for the next.
  for (size_t i = 0, n = calls_.size(); i < n; ++i) {
    if (calls_[i].dead || calls_[i].until > (calls_[i].realTime ? realNow : now)) continue;
    calls_[i].dead = true;
    auto fn = std::move(calls_[i].fn);  // calls_ may grow inside fn
    if (fn) fn();
  }
  for (size_t i = 0, n = tasks_.size(); i < n; ++i) {
    TaskEntry& e = *tasks_[i];
    if (e.state != TaskState::Running) continue;
    bool due = false;
    switch (e.wait) {
      case TaskEntry::Wait::None: due = true; break;
      case TaskEntry::Wait::GameTime: due = now >= e.until; break;
      case TaskEntry::Wait::RealTime: due = realNow >= e.until; break;
      case TaskEntry::Wait::Frame: due = frame > e.frame; break;
      case TaskEntry::Wait::Condition: due = frame > e.frame && (!e.condition || e.condition()); break;
    }
    if (due && e.state == TaskState::Running) Resume(e);
  }
  ticking_ = false;
  Compact();
}

void Scheduler::Compact() {
  std::erase_if(calls_, [](const Call& c) { return c.dead; });
  std::erase_if(tasks_, [](const std::unique_ptr<TaskEntry>& e) { return e->state != TaskState::Running && !e->root; });
}

void Scheduler::Reset() {
  calls_.clear();
  for (auto& e : tasks_)
    if (e->state == TaskState::Running) Finish(*e, TaskState::Stopped);
  tasks_.clear();
}

}  // namespace velmo
