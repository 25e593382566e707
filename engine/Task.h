// Timed steps: C++20 coroutines that wait on a named clock and resume on a later frame.
// - `Task` owns its coroutine frame (move-only). Start it with Component::StartCoroutine or
//   Scheduler::Start; it runs at once up to its first co_await, then the scheduler resumes it after the
//   behaviours' Update of a later frame.
// - Waits: WaitForSeconds (game time, halted by timeScale 0), WaitForSecondsRealtime (unscaled time),
//   NextFrame, WaitUntil(condition), or co_await another Task (runs it to its end, then continues).
//   Every wait lasts at least into the next frame, even a 0 s one or a condition already true.
// - Scheduler::StateOf(id) tells Running, Succeeded, Failed or Stopped after each transition.
// - A step that throws is logged with its name and ends; it is never swallowed silently.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmo {

class Component;
struct TaskEntry;

class [[nodiscard]] Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    std::coroutine_handle<> continuation;  // the step that co_awaits this one, if any
    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Task() = default;
  Task(Task&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = o.h_;
      o.h_ = nullptr;
    }
    return *this;
  }
  ~Task() {
    if (h_) h_.destroy();
  }
  bool valid() const { return static_cast<bool>(h_); }
  Handle release() {
    Handle h = h_;
    h_ = nullptr;
    return h;
  }

  // co_await child: runs the child inside the same scheduled step.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() const& noexcept { return {h_}; }

 private:
  explicit Task(Handle h) : h_(h) {}
  Handle h_ = nullptr;
};

// Waits `seconds` of game time (scaled; never ends while timeScale is 0).
struct WaitForSeconds {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

// Waits `seconds` of unscaled real time (goes on while the game is paused with timeScale 0).
struct WaitForSecondsRealtime {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

// Resumes in the next frame's task pass.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

// Resumes in the first later frame on which `condition` is true (checked once per frame).
// Name it before waiting: `WaitUntil ready{[=] { return ...; }}; co_await ready;`. g++ 12 destroys the
// temporaries of a co_await expression a second time when a step is stopped while it waits there, so
// a condition written inline (its closure and std::function are such temporaries) would be freed
// twice; waiting on a temporary WaitUntil therefore does not compile.
struct WaitUntil {
  std::function<bool()> condition;
  struct Awaiter {
    const WaitUntil* wait = nullptr;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const& noexcept { return {this}; }
  void operator co_await() const&& = delete;
};

// Running until it ends; then exactly one of: ran to its end, threw (logged), or was stopped.
enum class TaskState { Running, Succeeded, Failed, Stopped };

// One scheduled step: its root frame, the innermost frame waiting now, and what it waits for.
struct TaskEntry {
  enum class Wait { None, GameTime, RealTime, Frame, Condition };
  uint64_t id = 0;
  std::string name;
  Component* owner = nullptr;  // cleared when the owner stops its steps; null for free steps
  Task::Handle root = nullptr;
  std::coroutine_handle<> current = nullptr;
  Wait wait = Wait::None;
  double until = 0;
  uint64_t frame = 0;
  std::function<bool()> condition;
  TaskState state = TaskState::Running;
  bool resuming = false;
  bool ended = false;  // bookkeeping of the end done (owner released, final state recorded)
};

// Owns every running step and every delayed call. The frame loop calls Tick once per frame.
class Scheduler {
 public:
  static Scheduler& Get();

  // Starts `task` (runs it to its first wait now). Returns an id for Stop/IsRunning; 0 if it ended at once.
  uint64_t Start(Task task, Component* owner = nullptr, std::string name = {});
  void Stop(uint64_t id);
  void StopNamed(Component* owner, const std::string& name);
  void StopAll(Component* owner);
  bool IsRunning(uint64_t id) const;
  bool IsRunningNamed(Component* owner, const std::string& name) const;
  size_t RunningCount() const;
  // State of step `id`: Running, or how it ended (remembered for the last kEndedMemory steps that
  // ended); nullopt for an id never started or long forgotten.
  std::optional<TaskState> StateOf(uint64_t id) const;
  static constexpr size_t kEndedMemory = 256;

  // Delayed call in game time; owner-bound calls end with their owner's destruction.
  uint64_t Invoke(double seconds, std::function<void()> fn, Component* owner = nullptr, std::string name = {},
                  bool realTime = false);
  void CancelInvoke(Component* owner, const std::string& name);  // empty name: all of owner's calls
  void CancelInvokes(Component* owner) { CancelInvoke(owner, {}); }
  bool IsInvoking(Component* owner, const std::string& name) const;

  void Tick();   // resumes due delayed calls, then due steps
  void Reset();  // drops everything (tests, shutdown)

  // Sums of frame steps drift below the exact time (120 steps of 1/60 s add up to 1.9999999999999978),
  // so a wait counts as due this close to its end (seconds): a 2 s wait ends on frame 120, not 121.
  static constexpr double kWaitSlack = 1e-6;

  static TaskEntry* Current() { return current_; }

 private:
  struct Call {
    uint64_t id = 0;
    double until = 0;
    bool realTime = false;
    std::function<void()> fn;
    Component* owner = nullptr;
    std::string name;
    bool dead = false;
  };
  void Resume(TaskEntry& e);
  void Finish(TaskEntry& e, TaskState s);
  void Kill(Call& c);
  void Compact();

  std::vector<std::unique_ptr<TaskEntry>> tasks_;
  std::vector<Call> calls_;
  std::vector<std::pair<uint64_t, TaskState>> ended_;  // ring of the last kEndedMemory final states
  size_t endedNext_ = 0;
  uint64_t nextId_ = 1;
  bool ticking_ = false;
  static inline thread_local TaskEntry* current_ = nullptr;
  friend struct Task::promise_type;
};

}  // namespace velmo
