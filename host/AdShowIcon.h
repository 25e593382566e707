// AdShowIcon and AdIconScripts (twins): ad icons shown only when the channel allows them. Each asks
// for the channel configuration when its scene starts; every answer shows or hides every active object
// of its class (so an icon hidden once is not found, and not shown, by later answers).
#pragma once

#include "engine/Component.h"

namespace velmo {

class AdShowIcon : public Behaviour {
  VELMO_CLASS(AdShowIcon)
 public:
  void Start() override;
  void ChengeShow(bool show);
  bool WantsUpdate() const override { return false; }
};

class AdIconScripts : public Behaviour {
  VELMO_CLASS(AdIconScripts)
 public:
  void Start() override;
  void ChengeShow(bool show);
  bool WantsUpdate() const override { return false; }
};

}  // namespace velmo
