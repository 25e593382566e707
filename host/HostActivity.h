// The host activity as the bridge sees it: something that takes a command (a method name and one
// string) and later answers with host messages to the receiver object.
// - On a device this is the Android activity; on the desktop it is DesktopHost; tests install a
//   scripted one. The current activity is not owned by the bridge.
// - Main thread only.
#pragma once

#include <string>

namespace velmo {

class HostActivity {
 public:
  virtual ~HostActivity() = default;
  // Calls the activity's method `method` with `arg`. Returns false when it has no such method.
  virtual bool Call(const std::string& method, const std::string& arg) = 0;

  // The engine's current activity; null until the app (or a test) installs one.
  static HostActivity* Current() { return current_; }
  static void SetCurrent(HostActivity* a) { current_ = a; }

 private:
  static inline HostActivity* current_ = nullptr;
};

}  // namespace velmo
