// The burger game's "watch a video to skip this level" button: asks for a rewarded video ("buy"); an
// earned reward marks the level won and hides the button; either way the player gets an alert.
#pragma once

#include "engine/Component.h"

namespace velmo {

class VideoScripts : public Behaviour {
  VELMO_CLASS(VideoScripts)
 public:
  void VideoSkip();  // bound to a button in the scene
  bool WantsUpdate() const override { return false; }
};

}  // namespace velmo
