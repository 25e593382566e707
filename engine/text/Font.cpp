#include "engine/text/Font.h"

#include <cstdlib>
#include <filesystem>

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "engine/Log.h"

namespace velmo {

namespace {

bool HasGlyphs(FcPattern* font, char32_t probe) {
  FcCharSet* cs = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &cs) != FcResultMatch || !cs) return false;
  return FcCharSetHasChar(cs, probe) && FcCharSetHasChar(cs, 'A') && FcCharSetHasChar(cs, 'z');
}

std::optional<FontFile> FileOf(FcPattern* font) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
  FcBool scalable = FcTrue;
  FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);  // bitmap faces cannot be scaled to every size
  if (!scalable) return std::nullopt;
  int index = 0;
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  return FontFile{reinterpret_cast<const char*>(file), index};
}

}  // namespace

std::optional<FontFile> FindFontFile(const std::string& lang, char32_t probe, std::string& error) {
  const std::string request = ":lang=" + lang;
  auto fail = [&] {
    error = "no font with the glyphs of " + lang + " was found through fontconfig (asked for \"" + request +
            "\"): install the Debian package " + Fonts::kPackageHint;
    return std::nullopt;
  };
  if (!FcInit()) return fail();

  std::optional<FontFile> found;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(request.c_str()));
  if (!pattern) return fail();
  FcPattern* wanted = FcPatternDuplicate(pattern);

  // The best match first; fontconfig answers something even when nothing covers the language, so its
  // character set is checked rather than trusted.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    if (HasGlyphs(match, probe)) found = FileOf(match);
    FcPatternDestroy(match);
  }
  // Otherwise any installed face that claims the language and really has the glyphs.
  if (!found) {
    FcObjectSet* os = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_CHARSET, FC_SCALABLE, nullptr);
    if (FcFontSet* set = FcFontList(nullptr, wanted, os)) {
      for (int i = 0; i < set->nfont && !found; ++i)
        if (HasGlyphs(set->fonts[i], probe)) found = FileOf(set->fonts[i]);
      FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(os);
  }
  FcPatternDestroy(wanted);
  FcPatternDestroy(pattern);
  if (!found) return fail();
  return found;
}

Fonts& Fonts::Get() {
  // Never freed: the open faces live for the process (textures drawn at exit may still use them), and
  // a destroyed map would drop the pointers without closing them.
  static auto* fonts = new Fonts();
  return *fonts;
}

bool Fonts::Init(std::string& error) {
  if (!ttfStarted_) {
    if (TTF_Init() != 0) {
      error = std::string("SDL2_ttf could not start: ") + TTF_GetError();
      return false;
    }
    ttfStarted_ = true;
  }
  if (ready()) return true;
  if (const char* env = std::getenv("VELMO_FONT"); env && *env) {
    if (!std::filesystem::exists(env)) {
      error = std::string("VELMO_FONT names a file that does not exist: ") + env;
      return false;
    }
    file_ = FontFile{env, 0};
  } else {
    auto f = FindFontFile("zh-cn", U'\u4E2D', error);
    if (!f) return false;
    file_ = *f;
  }
  Log::Info("font: " + file_.path + (file_.index ? " (face " + std::to_string(file_.index) + ")" : ""));
  return true;
}

TTF_Font* Fonts::Open(int pixelSize, bool bold, bool italic) {
  if (!ready()) return nullptr;
  pixelSize = pixelSize < 1 ? 1 : pixelSize > 512 ? 512 : pixelSize;
  const auto key = std::make_tuple(pixelSize, bold, italic);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  TTF_Font* f = TTF_OpenFontIndex(file_.path.c_str(), pixelSize, file_.index);
  if (!f) {
    if (!openFailedLogged_) Log::Error("font " + file_.path + " cannot be opened: " + TTF_GetError());
    openFailedLogged_ = true;
    return nullptr;
  }
  // Bold and italic are synthesised from the one face, so both languages get them alike.
  TTF_SetFontStyle(f, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
  open_[key] = f;
  return f;
}

void Fonts::CloseAll() {
  for (auto& [k, f] : open_) TTF_CloseFont(f);
  open_.clear();
}

}  // namespace velmo
