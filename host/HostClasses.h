// Registers the host-side classes (the receiver, the ad views, AdsManager, the desktop host's overlay)
// with the runtime registry: scene fields, run-time members, class-wide fields and bindable operations.
// Call once at start-up after the engine's own classes; a second call does nothing.
#pragma once

namespace velmo {
void RegisterHostClasses();
}
