/*
 * Turns a sound name into a clip reference by asking the resources for its length; an empty name
 * gives an empty clip without a warning.
 */
#include "engine/audio/AudioClip.h"

#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace velmo {

AudioClipRef AudioClips::Load(std::string_view name) {
  if (name.empty()) return {};
  const std::optional<double> len = Resources::SoundLength(name);
  if (!len) {
    Log::Warn("no sound named '" + std::string(name) + "'");
    return {};
  }
  return {std::string(name), *len};
}

}  // namespace velmo
