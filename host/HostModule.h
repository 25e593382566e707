// The host module: the receiver of host answers, the ad views and the ads wrapper, and the desktop
// host's video overlay. Asks for the engine module first.
#pragma once

namespace velmo {

void RegisterHostModule();

}  // namespace velmo
