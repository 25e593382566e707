#include "engine/audio/AudioListener.h"

#include "engine/Describe.h"

namespace velmo {

void AudioListener::Register() { Registry::Get().Add<AudioListener>().staticField("volume", &AudioListener::volume); }

}  // namespace velmo
