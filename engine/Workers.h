// Work on worker threads whose results come back to the main thread.
// - Run(work, done): `work` runs on a new thread of its own; `done` runs on the main thread in the
//   first frame after `work` returned (before Start and Update), never on the worker.
// - A job can be cancelled: its flag turns true, `done` is dropped; `work` should look at the flag
//   between steps and return early. A worker never touches objects of the game.
// - Nothing outlives the app: Runtime::Reset and Runtime::Quit cancel every job and wait for its thread.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

namespace velmo {

class WorkerJob {
 public:
  void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
  bool cancelled() const { return cancelled_.load(std::memory_order_relaxed); }
  bool finished() const { return finished_.load(std::memory_order_acquire); }

 private:
  friend class Workers;
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> finished_{false};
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
};

}  // namespace velmo
