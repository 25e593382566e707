/*
 * Plays a clip from a list by its number, through the object's own sound source.
 */
#include "cafe/play/SfxPlayer.h"

#include "cafe/play/CafeCommon.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace velmo {

void SfxPlayer::Describe(ClassBuilder<SfxPlayer>& c) { c.VELMO_FIELD(Sfx).VELMO_OP(playSfx); }

void SfxPlayer::playSfx(int index) {
  // With three clips, 0 to 2 are accepted; -1 and 3 are logged and play nothing.
  if (index < 0 || index >= static_cast<int>(Sfx.size())) {
    Log::Warn("SfxPlayer on '" + go().Path() + "': no clip " + std::to_string(index) + " (it has " +
              std::to_string(Sfx.size()) + ")");
    return;
  }
  PlayOnOwnSource(go(), Sfx[index]);
}

}  // namespace velmo
