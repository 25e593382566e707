// Registration of the UI, world and audio component classes (fields by the names scene files write,
// members for the driver, bindable operations), and installation of the input, pointer routing and
// audio clock systems. Call once at start-up, before any scene loads; calling again is harmless.
#pragma once

namespace velmo {

void RegisterUiClasses();

}  // namespace velmo
