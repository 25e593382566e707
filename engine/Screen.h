// The device screen's settings a scene may ask for. The window runner applies them; headless runs
// only keep the value.
#pragma once

namespace velmo {

struct Screen {
  static constexpr int NeverSleep = -1;     // the screen never dims or sleeps while the game runs
  static constexpr int SystemSetting = -2;  // the system's own rule
  static inline int sleepTimeout = SystemSetting;
};

}  // namespace velmo
