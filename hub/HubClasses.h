// Registration of every hub class. Called once at boot, after the host and language classes.
#pragma once

namespace velmo {

void RegisterHubClasses();

}  // namespace velmo
