#include "engine/render/Pictures.h"

#include <fstream>
#include <unordered_map>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Resources.h"
#include "engine/render/BakedAssets.h"

namespace velmo {

namespace {

struct Index {
  std::string root;  // the assets root these answers belong to
  std::unordered_map<std::string, PictureInfo> byName;
};

Index& TheIndex() {
  static Index index;
  return index;
}

// A baked PNG wins over the SVG source it was made from; the SVG is read only when nothing was baked.
std::string FindFile(const std::string& name) { return FindAssetFile("art", name, {".png", ".svg"}); }

// Width and height from a PNG's IHDR chunk: bytes 16..23, big-endian.
bool PngSize(const std::string& file, int& w, int& h) {
  std::ifstream f(file, std::ios::binary);
  unsigned char b[24] = {};
  if (!f.read(reinterpret_cast<char*>(b), sizeof b)) return false;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (int i = 0; i < 8; ++i)
    if (b[i] != sig[i]) return false;
  w = static_cast<int>((b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19]);
  h = static_cast<int>((b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23]);
  return w > 0 && h > 0;
}

}  // namespace

const PictureInfo& LookupPicture(const std::string& name) {
  Index& idx = TheIndex();
  if (idx.root != Resources::Root()) {
    idx.byName.clear();
    idx.root = Resources::Root();
  }
  if (auto it = idx.byName.find(name); it != idx.byName.end()) return it->second;
  PictureInfo info;
  info.file = FindFile(name);
  if (info.exists() && !PngSize(info.file, info.width, info.height)) {
    if (SDL_Surface* s = IMG_Load(info.file.c_str())) {
      info.width = s->w;
      info.height = s->h;
      SDL_FreeSurface(s);
    }
  }
  return idx.byName.emplace(name, std::move(info)).first->second;
}

void ForgetPictures() { TheIndex().byName.clear(); }

}  // namespace velmo
