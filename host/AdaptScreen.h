// Insets a form from the screen edge by the channel's safe-area size (safeSize, canvas units), asked
// for when its scene starts: from the top in portrait, from both sides in landscape.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace velmo {

class AdaptScreen : public Behaviour {
  VELMO_CLASS(AdaptScreen)
 public:
  Handle<GameObject> formTransForm;  // the form's rectangle
  bool IsPortrait = false;
  int hight = 100;  // the inset taken in portrait
  int width = 100;  // the inset taken in landscape

  void Start() override;
  void Apply(int safeSize);  // the answer's rule, the size held to 0..kSafeSizeMax
  bool WantsUpdate() const override { return false; }
};

}  // namespace velmo
