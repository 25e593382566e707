/*
 * Runs each job on a thread of its own and hands its completion back through Poll. Run numbers the
 * job, starts the thread and files both in a shared list under a mutex. Poll moves the due entries
 * out of that list, then joins them and calls the observer and completions with the mutex free.
 * The first use of the state registers it as a runtime system, which drives Poll before updates
 * and CancelAll on reset.
 */
#include "engine/Workers.h"

#include <mutex>
#include <thread>
#include <vector>

#include "engine/Runtime.h"

namespace velmo {

namespace {

struct Entry {
  std::shared_ptr<WorkerJob> job;
  std::thread thread;
  std::function<void()> done;
};

struct State : System {
  std::mutex mutex;  // guards `entries` against Run from a completion while Poll walks them
  std::vector<Entry> entries;
  bool installed = false;
  std::uint64_t lastNumber = 0;
  std::function<void(std::uint64_t)> observer;
  std::function<std::vector<std::uint64_t>()> schedule;

  void PreUpdate() override { Workers::Poll(); }
  void Reset() override { Workers::CancelAll(); }
  // Static destruction: a joinable std::thread would end the process, so wait for every worker.
  ~State() override {
    for (auto& e : entries) {
      e.job->Cancel();
      if (e.thread.joinable()) e.thread.join();
    }
  }
};

State& S() {
  static State s;
  if (!s.installed) {
    s.installed = true;
    Runtime::Get().AddSystem(&s);
  }
  return s;
}

}  // namespace

std::shared_ptr<WorkerJob> Workers::Run(Work work, std::function<void()> done) {
  State& s = S();
  auto job = std::make_shared<WorkerJob>();
  job->number_ = ++s.lastNumber;
  std::thread t([job, work = std::move(work)] {
    work(*job);
    // Stored last with release order, so a thread that reads finished() as true also sees what the
    // work wrote.
    job->finished_.store(true, std::memory_order_release);
  });
  std::lock_guard lock(s.mutex);
  s.entries.push_back({job, std::move(t), std::move(done)});
  return job;
}

void Workers::Poll() {
  State& s = S();
  std::vector<Entry> ready;
  {
    std::lock_guard lock(s.mutex);
    // The schedule is called with the mutex held, so it must not call Run, Running or anything
    // else here that locks. A number without an entry is skipped.
    if (s.schedule) {
      // A replay: the recorded jobs of this frame, each waited for if its thread is still busy.
      for (std::uint64_t n : s.schedule()) {
        for (size_t i = 0; i < s.entries.size(); ++i) {
          if (s.entries[i].job->number() != n) continue;
          ready.push_back(std::move(s.entries[i]));
          s.entries.erase(s.entries.begin() + static_cast<long>(i));
          break;
        }
      }
    } else {
      for (size_t i = 0; i < s.entries.size();) {
        if (s.entries[i].job->finished()) {
          ready.push_back(std::move(s.entries[i]));
          // The erase shifts the next entry into slot i, so i stays put.
          s.entries.erase(s.entries.begin() + static_cast<long>(i));
        } else {
          ++i;
        }
      }
    }
  }
  // Outside the lock: a completion may start another job.
  for (auto& e : ready) {
    e.thread.join();
    // Cancelled jobs are reported too; only their completion is dropped.
    if (s.observer) s.observer(e.job->number());
    // The flag is read this late so that a completion can still cancel a job later in the same
    // batch.
    if (e.done && !e.job->cancelled()) e.done();
  }
}

void Workers::SetObserver(std::function<void(std::uint64_t)> observer) { S().observer = std::move(observer); }

void Workers::SetSchedule(std::function<std::vector<std::uint64_t>()> due) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.schedule = std::move(due);
}

void Workers::ResetNumbers() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.lastNumber = 0;
}

void Workers::CancelAll() {
  State& s = S();
  std::vector<Entry> all;
  {
    std::lock_guard lock(s.mutex);
    all.swap(s.entries);
  }
  // All flags are set before the first join, so the jobs wind down side by side instead of one
  // after another.
  for (auto& e : all) e.job->Cancel();
  for (auto& e : all)
    if (e.thread.joinable()) e.thread.join();
}

int Workers::Running() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return static_cast<int>(s.entries.size());
}

}  // namespace velmo
