// Sound clips: a name and a length in seconds (AudioClipRef, as scene fields hold them).
// AudioClip::Load finds a clip by name among the sound assets (sounds/<name>.sound or .wav).
#pragma once

#include <string_view>

#include "engine/Refs.h"

namespace velmo {

using AudioClip = AudioClipRef;

struct AudioClips {
  // The clip `name` with its length; an empty clip (and a log line) when there is no such sound.
  static AudioClipRef Load(std::string_view name);
};

}  // namespace velmo
