// One skin of the unlock panel: its state (0 locked, 1 unlocked) picks which of its two buttons shows.
// The unlock button only plays the button sound; what unlocking gives is not decided here.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace velmo {

class Button;

class UnlockSkinItem : public Behaviour {
  VELMO_CLASS(UnlockSkinItem)
 public:
  int id = 0;     // set in the scene; not used
  int state = 0;  // 0 locked, 1 unlocked
  Handle<Button> unlockBtn;
  Handle<Button> unlockedBtn;

  // 1 shows unlockedBtn, 0 shows unlockBtn; any other value is only stored.
  void UpdateState(int state);

  void Start() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace velmo
