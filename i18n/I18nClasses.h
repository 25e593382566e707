// Registers the localization classes with the runtime registry (fields, members, class-wide fields).
// Call once at start-up, after the engine's own classes; a second call does nothing.
#pragma once

namespace velmo {
void RegisterI18nClasses();
}
