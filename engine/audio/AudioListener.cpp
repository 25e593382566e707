#include "engine/audio/AudioListener.h"

#include "engine/Registry.h"

namespace velmo {

void AudioListener::Register() { Registry::Get().Add<AudioListener>().staticField("volume", &AudioListener::volume); }

}  // namespace velmo
