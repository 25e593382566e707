// Asks the host for its icon native ad ("showIconNavtive" "0_100") when its scene starts.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace velmo {

class AdShowNotBtnView : public Behaviour {
  VELMO_CLASS(AdShowNotBtnView)
 public:
  Handle<GameObject> iconCamera;

  void Start() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace velmo
