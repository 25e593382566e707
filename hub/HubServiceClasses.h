// Registration of the hub's settings, exit, logout, stamina, coins, music, button animations and privacy.
#pragma once

namespace velmo {

void RegisterHubServiceClasses();

}  // namespace velmo
