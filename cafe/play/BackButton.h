// A world button named "BackButton" that loads the scene `backTo` when pressed (after a short grow
// and its click), or at once on the back key.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Refs.h"

namespace velmo {

class BackButton : public Behaviour {
  VELMO_CLASS(BackButton)
 public:
  std::string backTo;
  AudioClipRef menuClickSfx;

  void Update() override;
  Task tapManager();
  void playSFX(const AudioClipRef& clip);
  void makeButtonBigger(GameObject* btn);

 private:
  bool leaving_ = false;  // a press is already on its way to backTo
  void Load();
};

}  // namespace velmo
