// Registration of the hub's panel manager, panel base and flow (start, main and loading screens).
#pragma once

namespace velmo {

void RegisterHubFlowClasses();

}  // namespace velmo
