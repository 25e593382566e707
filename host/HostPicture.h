// Pictures the host sends as file bytes (PNG or JPEG), decoded into pixels and kept under a name that
// a SpriteRef can carry to an image.
// - DecodePicture checks the header first: only PNG and JPEG, at most 4096 x 4096, so a hostile
//   header never makes us allocate a huge buffer.
// - HostPictures keeps the newest few decoded pictures (a bounded set: each may be 64 MiB); an image
//   that still shows an evicted one keeps its name and draws nothing.
// - Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Refs.h"

namespace velmo {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows from the top
  float pivotX = 0.5f;        // the pivot the image was made with, as a fraction of the size
  float pivotY = 0.5f;
};

// nullopt with `why` when the bytes are not a PNG or JPEG, too large, or cannot be decoded.
std::optional<Picture> DecodePicture(const uint8_t* data, size_t size, std::string& why);
// Whether this build decodes pictures (SDL2_image linked); without it every picture answers "no image".
bool PictureDecoderBuiltIn();

class HostPictures {
 public:
  static constexpr size_t kKept = 8;
  // Keeps `p` and returns a reference naming it ("host:<label>#<n>").
  static SpriteRef Add(Picture p, std::string_view label);
  static const Picture* Find(std::string_view name);
  static size_t Count();
  static void Clear();
};

}  // namespace velmo
