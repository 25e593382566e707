// The desktop host's own privacy-policy page, what "YinSiZhengCe" opens on a phone: the policy text
// on a page over the game, scrolled by drag or wheel and cut at the page's edge, closed by its button.
// Made by DesktopHost (one at a time); the page lives on its own root of the persistent scene.
#pragma once

#include <string>

#include "engine/Component.h"

namespace velmo {

class HostPolicyPage : public Behaviour {
  VELMO_CLASS(HostPolicyPage)
 public:
  void Close();  // bound to the page's close button
  bool WantsUpdate() const override { return false; }

  static HostPolicyPage* Show(const std::string& text);
};

}  // namespace velmo
