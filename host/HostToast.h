// The desktop host's alert ("ADShowAlert"): the message in a dark box near the bottom of the window
// for a few seconds of real time, as a phone shows a toast; then it fades and goes. A newer alert
// replaces the one on screen. Made and replaced by DesktopHost; taps pass through it.
#pragma once

#include <cstddef>
#include <string>

#include "engine/Component.h"

namespace velmo {

class HostToast : public Behaviour {
  VELMO_CLASS(HostToast)
 public:
  static constexpr float kSeconds = 2.5f;      // on screen, real time, before the fade
  static constexpr float kFadeSeconds = 0.4f;  // real time
  static constexpr size_t kMaxBytes = 300;     // a longer message is cut at a character, with "…"

  std::string message;  // as shown (cut)
  float age = 0;        // seconds of real time since it appeared

  void Update() override;

  // Builds the toast (a root of the persistent scene) for `message`.
  static HostToast* Show(const std::string& message);
  // `text` cut to at most kMaxBytes of whole UTF-8 characters, "…" added when cut.
  static std::string Cut(const std::string& text);
};

}  // namespace velmo
