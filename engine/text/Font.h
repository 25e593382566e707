// The game's one font: a face with Chinese glyphs, found through fontconfig and opened with SDL2_ttf.
// - One face for both languages, so English and Chinese texts look alike. Found by asking fontconfig
//   for ":lang=zh-cn" and then checking the face really has the glyphs (a plain "sans" request may
//   answer a Latin-only face). VELMO_FONT=/path/to/font.ttf overrides the search.
// - Fonts::Get() opens each (pixel size, bold, italic) once and keeps it until Reset. Main thread only.
// - No font is a start-up error: Init says which package to install.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace velmo {

struct FontFile {
  std::string path;
  int index = 0;  // face inside a collection (.ttc)
};

// Asks fontconfig for a face of `lang` that has the glyph `probe` (and Latin letters). On failure the
// error names the package that provides one.
std::optional<FontFile> FindFontFile(const std::string& lang, char32_t probe, std::string& error);

class Fonts {
 public:
  static Fonts& Get();

  // Finds the face and starts SDL2_ttf. False with `error` set (once per process the search runs).
  bool Init(std::string& error);
  bool ready() const { return !file_.path.empty(); }
  const FontFile& file() const { return file_; }

  // The face at `pixelSize` (clamped to 1..512) with the style; null (and one log line) if it cannot be
  // opened or Init was not run.
  TTF_Font* Open(int pixelSize, bool bold, bool italic);
  // Closes every opened size (keeps the chosen face).
  void CloseAll();
  size_t openCount() const { return open_.size(); }  // sizes and styles open now

  static constexpr const char* kPackageHint = "fonts-wqy-microhei (or fonts-noto-cjk)";

 private:
  Fonts() = default;
  FontFile file_;
  bool ttfStarted_ = false;
  bool openFailedLogged_ = false;
  std::map<std::tuple<int, bool, bool>, TTF_Font*> open_;
};

}  // namespace velmo
