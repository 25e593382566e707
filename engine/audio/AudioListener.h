// The listener: the global volume every source is heard at (0..1). Pausing menus set it to 0.
// A component only so scenes may carry one on the camera; the volume is class-wide either way.
#pragma once

#include "engine/Component.h"

namespace velmo {

class AudioListener : public Component {
  VELMO_CLASS(AudioListener)
 public:
  static inline float volume = 1;
};

}  // namespace velmo
