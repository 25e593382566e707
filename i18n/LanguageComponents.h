// The components that put the current language's variant of a text or picture on screen.
// - Every live instance (active or not, in a scene or a template) is listed, so ChangLanguge can
//   reach them all; a copy joins the list, a destroyed one leaves it.
// - LanguageTextComponent first replaces six built-in Chinese words (whole-text match, for good) each
//   time it is enabled, then applies the language; the text mesh one only applies it; the image one
//   changes only when a scene has loaded.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Refs.h"
#include "i18n/LanguageManager.h"

namespace velmo {

class Text;
class Image;
class TextMesh;

// Keeps the list of live instances of T (a CRTP base: construction, copy and destruction).
// The list holds the base pointers: T is not built yet while this constructor runs, so the cast to T
// waits until someone asks.
template <class T>
class LiveList {
 public:
  static std::vector<T*> All() {
    std::vector<T*> out;
    out.reserve(list().size());
    for (LiveList* p : list()) out.push_back(static_cast<T*>(p));
    return out;
  }

 protected:
  LiveList() { list().push_back(this); }
  LiveList(const LiveList&) { list().push_back(this); }
  LiveList& operator=(const LiveList&) { return *this; }
  ~LiveList() { std::erase(list(), this); }

 private:
  static std::vector<LiveList*>& list() {
    static std::vector<LiveList*> l;
    return l;
  }
};

// Text of a scene text: a backslash-n pair, then every "*", becomes a line break.
std::string LanguageLineBreaks(std::string text);

class LanguageTextComponent : public Behaviour, public LiveList<LanguageTextComponent> {
  VELMO_CLASS(LanguageTextComponent)
 public:
  Handle<Text> mText;  // found on the same object when first needed
  std::string ChineseText;
  std::string EnglishText;
  std::array<std::string, 6> TextArr = {"对", "不", "加载", "戏", "附件", "范围"};
  std::array<std::string, 6> TextArr2 = {"确定", "取消", "加载中", "开始", "配件", "开始射击"};

  void OnEnable() override;
  void ChangLanguage(Language language);
  bool WantsUpdate() const override { return false; }
};

class LanguageTextMeshComponent : public Behaviour, public LiveList<LanguageTextMeshComponent> {
  VELMO_CLASS(LanguageTextMeshComponent)
 public:
  Handle<TextMesh> mText;  // found on the same object when first needed
  std::string ChineseText;
  std::string EnglishText;

  void OnEnable() override;
  void ChangLanguage(Language language);
  bool WantsUpdate() const override { return false; }
};

class LanguageImageComponent : public Behaviour, public LiveList<LanguageImageComponent> {
  VELMO_CLASS(LanguageImageComponent)
 public:
  Handle<Image> mImage;  // found on the same object when first needed
  SpriteRef ChineseSprite;
  SpriteRef EnglishSprite;

  void ChangLanguage(Language language);
  bool WantsUpdate() const override { return false; }
};

}  // namespace velmo
