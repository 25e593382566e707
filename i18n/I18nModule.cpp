/*
 * Adds a registry module whose callback describes the language manager and the text, text mesh and
 * image components.
 */
#include "i18n/I18nModule.h"

#include "engine/Describe.h"
#include "engine/EngineModule.h"
#include "i18n/LanguageComponents.h"
#include "i18n/LanguageManager.h"

namespace velmo {

void RegisterI18nModule() {
  RegisterEngineModule();
  Registry::Get().AddModule("i18n", [](Registry& r) {
    r.Describe<LanguageManager, LanguageTextComponent, LanguageTextMeshComponent, LanguageImageComponent>();
  });
}

}  // namespace velmo
