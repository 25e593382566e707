// Work on worker threads whose results come back to the main thread.
// - Run(work, done): `work` runs on a new thread of its own; `done` runs on the main thread in the
//   first frame after `work` returned (before Start and Update), never on the worker.
// - A job can be cancelled: its flag turns true, `done` is dropped; `work` should look at the flag
//   between steps and return early. A worker never touches objects of the game.
// - Jobs are numbered 1, 2, ... in the order Run is called. A recorder of a run can be told which
//   job's completion ran in which frame, and a replay can hand completions out in exactly those frames
//   (it then waits for the thread when a job is slower than it was).
// - Nothing outlives the app: Runtime::Reset and Runtime::Quit cancel every job and wait for its thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace velmo {

class WorkerJob {
 public:
  void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
  bool cancelled() const { return cancelled_.load(std::memory_order_relaxed); }
  bool finished() const { return finished_.load(std::memory_order_acquire); }
  std::uint64_t number() const { return number_; }

 private:
  friend class Workers;
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> finished_{false};
  std::uint64_t number_ = 0;
};

class Workers {
 public:
  using Work = std::function<void(const WorkerJob& job)>;
  // Starts `work` on a new thread; `done` (may be empty) later runs on the main thread.
  static std::shared_ptr<WorkerJob> Run(Work work, std::function<void()> done = {});
  // Main thread: joins the threads that finished and runs their completions. The runtime calls it
  // every frame; a caller that waits outside the frame loop may call it too.
  static void Poll();
  // Cancels every job and waits for its thread; completions are dropped.
  static void CancelAll();
  // Jobs whose thread has not been joined yet.
  static int Running();

  // Told, on the main thread, of every job Poll completes (its number), in order; empty: nobody.
  static void SetObserver(std::function<void(std::uint64_t)> observer);
  // When set, Poll completes exactly the jobs this answers for the current frame, in that order,
  // waiting for each one's thread; finished jobs it does not name wait. Empty: as they finish.
  static void SetSchedule(std::function<std::vector<std::uint64_t>()> due);
  // The next job gets number 1 again (a replay starts the count where its recording did).
  static void ResetNumbers();
};

}  // namespace velmo
