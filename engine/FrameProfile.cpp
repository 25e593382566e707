/*
 * Sums wall time and run counts per phase in static relaxed atomics: Add adds from whichever
 * thread ran the phase, Take swaps each slot for zero so the next sum starts there.
 */
#include "engine/FrameProfile.h"

namespace velmo {

const char* Name(FramePhase phase) {
  switch (phase) {
    case FramePhase::Logic: return "logic";
    case FramePhase::Layout: return "layout";
    case FramePhase::Paint: return "paint";
    case FramePhase::Present: return "present";
    case FramePhase::Texture: return "texture";
    case FramePhase::Text: return "text";
    case FramePhase::Sound: return "sound";
    case FramePhase::StoreCommit: return "store";
    case FramePhase::LogWrite: return "log";
    case FramePhase::Count: break;
  }
  return "?";
}

void FrameProfile::Add(FramePhase phase, std::chrono::steady_clock::duration took) {
  const auto i = static_cast<size_t>(phase);
  // Drops Count and anything past it; a negative value turns into a huge index and is dropped too.
  if (i >= ns_.size()) return;
  ns_[i].fetch_add(std::chrono::duration_cast<std::chrono::nanoseconds>(took).count(), std::memory_order_relaxed);
  runs_[i].fetch_add(1, std::memory_order_relaxed);
}

FramePhases FrameProfile::Take() {
  FramePhases out;
  for (size_t i = 0; i < ns_.size(); ++i) {
    // Nanoseconds to milliseconds: 2,500,000 becomes 2.5.
    out.ms[i] = static_cast<double>(ns_[i].exchange(0, std::memory_order_relaxed)) / 1e6;
    out.runs[i] = runs_[i].exchange(0, std::memory_order_relaxed);
  }
  return out;
}

}  // namespace velmo
