// Pictures the host sends as file bytes (PNG or JPEG), decoded into pixels and kept in the picture
// store (engine/render/PictureStore.h) under a name that a SpriteRef can carry to an image.
// - DecodePicture checks the header first: only PNG and JPEG, at most 4096 x 4096, so a hostile
//   header never makes us allocate a huge buffer. A picture larger than kHostPictureKeptSide on a side
//   is scaled down to fit (aspect kept): no screen shows it larger than the 1920-wide canvas.
// - HostPictures keeps the newest few pictures within a byte budget that fits a phone; the same file
//   sent again (every visit of a screen asks anew) shares the kept pixels instead of decoding again.
//   An image that still shows an evicted one keeps its name and draws nothing.
// - Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Refs.h"
#include "engine/render/PictureStore.h"

namespace velmo {

inline constexpr int kHostPictureKeptSide = 1920;  // pixels: the reference canvas's long side

// nullopt with `why` when the bytes are not a PNG or JPEG, too large, or cannot be decoded.
std::optional<Picture> DecodePicture(const uint8_t* data, size_t size, std::string& why);
// Whether this build decodes pictures (SDL2_image linked); without it every picture answers "no image".
bool PictureDecoderBuiltIn();
// `p` scaled down by area averaging (alpha-weighted) to fit within maxSide x maxSide; as is when it fits.
Picture FitPicture(Picture p, int maxSide);

class HostPictures {
 public:
  static constexpr size_t kKept = 8;                 // names kept at most
  static constexpr size_t kBudgetBytes = 48u << 20;  // pixels kept at most (the newest is always kept)
  // Keeps `p` and returns a reference naming it ("host:<label>#<n>").
  static SpriteRef Add(Picture p, std::string_view label);
  // Decodes the file bytes and keeps the picture as Add does; bytes equal to those of a kept picture
  // share its pixels without decoding. Empty, with `why`, when they cannot be decoded.
  static SpriteRef AddFile(const uint8_t* data, size_t size, std::string_view label, std::string& why);
  static const Picture* Find(std::string_view name);
  static size_t Count();
  static size_t Bytes();  // pixel bytes kept, shared pixels counted once
  static void Clear();
};

}  // namespace velmo
