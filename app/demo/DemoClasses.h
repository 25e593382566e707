// Registration of the demo scenes' behaviours with the class registry (called by Boot).
#pragma once

namespace velmo {

void RegisterDemoClasses();

}  // namespace velmo
