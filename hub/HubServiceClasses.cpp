#include "hub/HubServiceClasses.h"

#include "engine/Registry.h"

namespace velmo {

void RegisterHubServiceClasses() {}

}  // namespace velmo
