// The current language of the run and the manager that decides it.
// - mLanguage is decided once, when the first LanguageManager is created: Chinese when the system
//   locale (LC_ALL, then LC_MESSAGES, then LANG) is a Chinese one, unless --lang overrode it; English
//   until then. Every part that picks a text reads it.
// - The first manager survives scene loads; a later one destroys its own object. After every scene
//   load ChangLanguge re-applies the language to every language component that exists.
// - Main thread only.
#pragma once

#include <optional>
#include <string_view>

#include "engine/Component.h"

namespace velmo {

enum class Language : int { English = 0, Chinese = 1 };
std::string_view LanguageName(Language l);  // "English", "Chinese"

// The locale rule on given values (null or "" counts as unset): the first set of the three decides;
// "zh" and "zh_<anything>" (zh_CN, zh_TW, zh_HK, ...) are Chinese, everything else English.
Language LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);
Language SystemLanguage();  // from the process environment
// The --lang flag: "en" or "zh" (also "English"/"Chinese"); nullopt for anything else.
std::optional<Language> LanguageFromFlag(std::string_view flag);

class LanguageManager : public Behaviour {
  VELMO_CLASS(LanguageManager)
 public:
  static inline Language mLanguage = Language::English;
  static inline bool isLoad = false;

  // --lang: when set, the first manager takes it instead of the system language.
  static inline std::optional<Language> languageOverride;

  // Applies mLanguage to every LanguageImageComponent, then LanguageTextComponent, then
  // LanguageTextMeshComponent that exists (inactive ones and templates included).
  static void ChangLanguge();

  void Awake() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace velmo
