// Registration of the demo scene's behaviours with the class registry (called by Boot).
#pragma once

namespace velmo {

void RegisterDemoClasses();

}  // namespace velmo
