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

const PictureInfo& LookupPicture(const std::string& name);
// Forgets every answer (tests that change the assets root or write pictures).
void ForgetPictures();

}  // namespace velmo
