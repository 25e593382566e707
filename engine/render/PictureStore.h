// Pictures held in memory by name, for pictures that are not files of the assets: those the host app
// sends, those downloaded for ads. The painter looks here before the art folder.
// - A name with a ':' in it ("host:CustomizeImg/2#3") belongs to the store; no art file name has one.
//   Such a name the store does not hold draws nothing and logs nothing: its owner let the picture go
//   (an evicted one), and an image that still names it keeps the name.
// - The owner decides what is kept (budgets, eviction) and says so with Put and Remove. Every Put gets a
//   new generation, so a painter drops the texture of a replaced or removed picture and makes it anew.
// - Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmo {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes (R, G, B, A), rows from the top
  float pivotX = 0.5f;        // the pivot the image was made with, as a fraction of the size
  float pivotY = 0.5f;
};

struct StoredPicture {
  std::shared_ptr<const Picture> picture;  // never null
  uint64_t generation = 0;                 // differs after every Put, across all names
};

class PictureStore {
 public:
  // Whether `name` is one the store answers for (it holds a ':'), held now or not.
  static bool Owns(std::string_view name) { return name.find(':') != std::string_view::npos; }
  // Keeps `picture` under `name`, replacing what was there. A name the store does not own, or a
  // picture whose pixels do not match its size, is refused with a log line (false).
  static bool Put(const std::string& name, std::shared_ptr<const Picture> picture);
  static void Remove(std::string_view name);
  static const StoredPicture* Find(std::string_view name);  // null when not held
  static size_t Count();
  // Goes up with every Put and Remove: a frame whose draw list is unchanged still needs painting when
  // this moved, since a name may now show other pixels or none.
  static uint64_t Version();
  static void Clear();  // tests
};

}  // namespace velmo
