// The i18n module: the language manager and the components that switch texts and pictures. Asks for
// the engine module first.
#pragma once

namespace velmo {

void RegisterI18nModule();

}  // namespace velmo
