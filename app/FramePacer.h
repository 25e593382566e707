// Paces a loop of frames to the wall clock, for the window and headless runners alike.
#pragma once

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/Time.h"

namespace velmo {

class FramePacer {
 public:
  // A frame that took longer than this (a dragged window, a stopped process, a debugger) counts as
  // this long, so game clocks never leap ahead by minutes at once. Seconds of real time.
  static constexpr double kMaxFrameSeconds = 1.0 / 3.0;

  // Sleeps to the next frame's slot (when behind, starts again from now instead of rushing to catch
  // up) and returns the real seconds since the previous call, at most kMaxFrameSeconds.
  double Wait() {
    next_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(Time::FrameStep()));
    auto now = Clock::now();
    if (next_ > now) std::this_thread::sleep_until(next_);
    else next_ = now;
    now = Clock::now();
    const double dt = std::min(std::chrono::duration<double>(now - last_).count(), kMaxFrameSeconds);
    last_ = now;
    return dt;
  }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point last_ = Clock::now();
  Clock::time_point next_ = last_;
};

}  // namespace velmo
