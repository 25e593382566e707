#include "i18n/LanguageManager.h"

#include <cstdlib>

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "i18n/LanguageComponents.h"

namespace velmo {

// The --lang override is state of the run too: a reset runtime starts from the system language.
void LanguageManager::Describe(ClassBuilder<LanguageManager>& c) {
  c.VELMO_STATIC(mLanguage).VELMO_STATIC(isLoad).VELMO_STATE(languageOverride);
}

namespace {

bool IsChineseLocale(std::string_view v) {
  if (v.size() < 2 || v.substr(0, 2) != "zh") return false;
  if (v.size() == 2) return true;
  const char c = v[2];
  return c == '_' || c == '-' || c == '.' || c == '@';
}

}  // namespace

std::string_view LanguageName(Language l) { return l == Language::Chinese ? "Chinese" : "English"; }

Language LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* v : {lcAll, lcMessages, lang})
    if (v && *v) return IsChineseLocale(v) ? Language::Chinese : Language::English;
  return Language::English;
}

Language SystemLanguage() {
  return LanguageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::optional<Language> LanguageFromFlag(std::string_view flag) {
  if (flag == "en" || flag == "English") return Language::English;
  if (flag == "zh" || flag == "Chinese") return Language::Chinese;
  return std::nullopt;
}

void LanguageManager::Awake() {
  if (isLoad) {
    Runtime::Destroy(gameObject());
    return;
  }
  isLoad = true;
  SceneManager::Get().DontDestroyOnLoad(gameObject());
  mLanguage = languageOverride ? *languageOverride : SystemLanguage();
  // A runtime reset drops the listener with the rest, and isLoad with it.
  SceneManager::Get().AddSceneLoaded([](Scene&) { ChangLanguge(); });
}

void LanguageManager::ChangLanguge() {
  // Copies of the lists: applying a language may create or destroy components.
  const Language l = mLanguage;
  for (auto* c : LanguageImageComponent::All()) c->ChangLanguage(l);
  for (auto* c : LanguageTextComponent::All()) c->ChangLanguage(l);
  for (auto* c : LanguageTextMeshComponent::All()) c->ChangLanguage(l);
  Log::Info(std::string(LanguageName(l)) + "=======================");
}

}  // namespace velmo
