// A mask over the whole screen that hides itself when its scene starts and again when the host
// sends abMask. The mask object (`view`) is set in the scene.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace velmo {

class JADMask : public Behaviour {
  VELMO_CLASS(JADMask)
 public:
  Handle<GameObject> view;  // the mask itself

  void Start() override { HideView(); }
  void HideView() {
    if (GameObject* v = view.get()) v->SetActive(false);
  }
  bool WantsUpdate() const override { return false; }
};

}  // namespace velmo
