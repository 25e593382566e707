/*
 * Describes the shared volume as a static member of the class.
 */
#include "engine/audio/AudioListener.h"

#include "engine/Describe.h"

namespace velmo {

void AudioListener::Describe(ClassBuilder<AudioListener>& c) { c.VELMO_STATIC(volume); }

}  // namespace velmo
