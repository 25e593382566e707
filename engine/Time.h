// The runtime's clocks, read by every behaviour. The frame loop advances them once per frame, so all
// behaviours and timed steps of a frame see the same values.
// - Game time is scaled by timeScale (0 halts game-time waits, tweens and animations).
// - Unscaled ("real") time always moves with the frame.
#pragma once

#include <cstdint>

namespace velmo {

class Time {
 public:
  static double time() { return time_; }                           // seconds of game time since start
  static float deltaTime() { return static_cast<float>(delta_); }  // game seconds of this frame
  static double unscaledTime() { return unscaled_; }               // real seconds since start
  static float unscaledDeltaTime() { return static_cast<float>(unscaledDelta_); }
  static double timeSinceLevelLoad() { return time_ - levelLoadTime_; }  // game seconds
  static float timeScale() { return timeScale_; }
  static void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  static uint64_t frameCount() { return frame_; }
  // Frames per second the loop aims for; the headless driver steps 1/targetFrameRate per frame.
  static int targetFrameRate() { return targetFrameRate_; }
  static void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  static double FrameStep() { return 1.0 / (targetFrameRate_ > 0 ? targetFrameRate_ : 60); }

  // Frame loop only.
  static void Advance(double unscaledDt) {
    unscaledDelta_ = unscaledDt;
    unscaled_ += unscaledDt;
    delta_ = unscaledDt * timeScale_;
    time_ += delta_;
    ++frame_;
  }
  static void MarkLevelLoad() { levelLoadTime_ = time_; }
  static void Reset() {
    time_ = unscaled_ = delta_ = unscaledDelta_ = levelLoadTime_ = 0;
    timeScale_ = 1;
    frame_ = 0;
    targetFrameRate_ = 60;
  }

 private:
  static inline double time_ = 0;
  static inline double unscaled_ = 0;
  static inline double delta_ = 0;
  static inline double unscaledDelta_ = 0;
  static inline double levelLoadTime_ = 0;
  static inline float timeScale_ = 1;
  static inline uint64_t frame_ = 0;
  static inline int targetFrameRate_ = 60;
};

}  // namespace velmo
