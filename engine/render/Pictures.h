// Where each picture's file is and how big it is, looked up once per name and assets root.
// - A picture `name` is art/<name>.png under the assets root, else the build's baked PNG (for the
//   source assets folder), else art/<name>.svg (read by SDL2_image when nothing was baked).
// - Sizes come from the PNG header (no decoding); an SVG is decoded once to learn its size.
// - Main thread only. The answers are cached: a file added while the game runs is not seen.
#pragma once

#include <string>

namespace velmo {

struct PictureInfo {
  std::string file;  // empty: no such picture (or an unsafe name)
  int width = 0;     // pixels; 0 when unknown
  int height = 0;
  bool exists() const { return !file.empty(); }
};

// Pictures that live in memory (the host's decoded pictures): RGBA rows from the top, valid for the
// call that asked. A layer above the engine that keeps such pictures installs the source; names it
// does not know answer an empty MemoryPixels.
struct MemoryPixels {
  int width = 0;
  int height = 0;
  const unsigned char* rgba = nullptr;
  bool exists() const { return rgba && width > 0 && height > 0; }
};
using MemoryPictureSource = MemoryPixels (*)(const std::string& name);
void SetMemoryPictureSource(MemoryPictureSource source);
MemoryPixels FindMemoryPicture(const std::string& name);
// The file key LookupPicture gives a memory picture: this prefix and its name.
inline constexpr const char* kMemoryPictureKey = "memory:";

// A memory picture's answer is not cached: it may be dropped while the game runs.
const PictureInfo& LookupPicture(const std::string& name);
// Forgets every answer (tests that change the assets root or write pictures).
void ForgetPictures();

}  // namespace velmo
