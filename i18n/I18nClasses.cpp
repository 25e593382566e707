/*
 * Registers the language manager and its three components field by field under fixed names. The
 * component fields are also listed in the Describe functions of LanguageComponents.cpp, so a field
 * that is added, renamed or removed has to be changed in both places.
 */
#include "i18n/I18nClasses.h"

#include "engine/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/TextMesh.h"
#include "i18n/LanguageComponents.h"
#include "i18n/LanguageManager.h"

namespace velmo {

void RegisterI18nClasses() {
  // Lasts as long as the process and is set before the first Add, so any later call returns
  // without registering a class twice.
  static bool done = false;
  if (done) return;
  done = true;
  auto& r = Registry::Get();
  // Both are static, so they are registered on the class and need no instance.
  r.Add<LanguageManager>()
      .staticField("mLanguage", &LanguageManager::mLanguage)
      .staticField("isLoad", &LanguageManager::isLoad);
  r.Add<LanguageTextComponent>()
      .field("mText", &LanguageTextComponent::mText)
      .field("ChineseText", &LanguageTextComponent::ChineseText)
      .field("EnglishText", &LanguageTextComponent::EnglishText)
      .member("TextArr", &LanguageTextComponent::TextArr)
      .member("TextArr2", &LanguageTextComponent::TextArr2);
  r.Add<LanguageTextMeshComponent>()
      .field("ChineseText", &LanguageTextMeshComponent::ChineseText)
      .field("EnglishText", &LanguageTextMeshComponent::EnglishText)
      .field("mText", &LanguageTextMeshComponent::mText);
  r.Add<LanguageImageComponent>()
      .field("mImage", &LanguageImageComponent::mImage)
      .field("ChineseSprite", &LanguageImageComponent::ChineseSprite)
      .field("EnglishSprite", &LanguageImageComponent::EnglishSprite);
}

}  // namespace velmo
