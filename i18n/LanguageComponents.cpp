/*
 * Puts the Chinese or English variant on a text, text mesh or image. The two text kinds apply
 * LanguageManager::mLanguage when enabled, and LanguageManager::ChangLanguge calls ChangLanguage
 * on every listed instance of all three kinds. Texts pass through LanguageLineBreaks on the way;
 * the stored strings keep their markers.
 */
#include "i18n/LanguageComponents.h"

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/TextMesh.h"

namespace velmo {

void LanguageTextComponent::Describe(ClassBuilder<LanguageTextComponent>& c) {
  c.VELMO_FIELD(mText).VELMO_FIELD(ChineseText).VELMO_FIELD(EnglishText).VELMO_MEMBER(TextArr).VELMO_MEMBER(TextArr2);
}

void LanguageTextMeshComponent::Describe(ClassBuilder<LanguageTextMeshComponent>& c) {
  c.VELMO_FIELD(ChineseText).VELMO_FIELD(EnglishText).VELMO_FIELD(mText);
}

void LanguageImageComponent::Describe(ClassBuilder<LanguageImageComponent>& c) {
  c.VELMO_FIELD(mImage).VELMO_FIELD(ChineseSprite).VELMO_FIELD(EnglishSprite);
}

std::string LanguageLineBreaks(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Takes a backslash and the n after it as one break and skips both; a lone backslash at the
    // end of the text is copied as it is.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  // Runs over the finished text, so no star can ever be displayed: "a*b" becomes two lines.
  for (char& c : out)
    if (c == '*') c = '\n';
  return out;
}

namespace {
// Returns a reference to one of its arguments, so both strings must outlive its use. Any language
// but Chinese gets the English text.
const std::string& Pick(Language l, const std::string& zh, const std::string& en) {
  return l == Language::Chinese ? zh : en;
}
}  // namespace

// With the built-in words, "加载" turns into "加载中", which matches no entry, so enabling again
// changes nothing more.
void LanguageTextComponent::OnEnable() {
  // The scan goes on with the replaced value, and the replacement stays for later enables.
  for (size_t i = 0; i < TextArr.size(); ++i)
    if (ChineseText == TextArr[i]) ChineseText = TextArr2[i];
  ChangLanguage(LanguageManager::mLanguage);
}

void LanguageTextComponent::ChangLanguage(Language language) {
  // A handle already set is kept; an empty one is filled once. gameObject() is tested first
  // because an instance is listed from its construction on, when it may have no object yet.
  if (!mText && gameObject()) mText = go().GetComponent<Text>();
  Text* t = mText.get();
  if (!t) {
    Log::Warn("LanguageTextComponent on '" + (gameObject() ? go().Path() : std::string("?")) + "': no Text");
    return;
  }
  t->setText(LanguageLineBreaks(Pick(language, ChineseText, EnglishText)));
}

void LanguageTextMeshComponent::OnEnable() { ChangLanguage(LanguageManager::mLanguage); }

void LanguageTextMeshComponent::ChangLanguage(Language language) {
  if (!mText && gameObject()) mText = go().GetComponent<TextMesh>();
  TextMesh* mesh = mText.get();
  if (!mesh) {
    Log::Warn("LanguageTextMeshComponent on '" + (gameObject() ? go().Path() : std::string("?")) + "': no TextMesh");
    return;
  }
  mesh->setText(LanguageLineBreaks(Pick(language, ChineseText, EnglishText)));
}

// With no OnEnable here, an image created after a scene load keeps the sprite it came with until
// ChangLanguge next runs.
void LanguageImageComponent::ChangLanguage(Language language) {
  if (!mImage && gameObject()) mImage = go().GetComponent<Image>();
  Image* img = mImage.get();
  if (!img) {
    Log::Warn("LanguageImageComponent on '" + (gameObject() ? go().Path() : std::string("?")) + "': no Image");
    return;
  }
  img->setSprite(language == Language::Chinese ? ChineseSprite : EnglishSprite);
}

}  // namespace velmo
