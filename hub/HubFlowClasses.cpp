#include "hub/HubFlowClasses.h"

#include "engine/Registry.h"

namespace velmo {

void RegisterHubFlowClasses() {}

}  // namespace velmo
