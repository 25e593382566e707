/*
 * Keeps one process-wide map from name to shared picture, with two counters beside it. Put checks
 * the name and the pixels before it touches the map, so a refused call leaves the old picture and
 * both counters as they were. Find hands out a pointer into the map, good until that name is
 * removed or the map is cleared.
 */
#include "engine/render/PictureStore.h"

#include <functional>
#include <unordered_map>
#include <utility>

#include "engine/Log.h"

namespace velmo {

namespace {

// With std::equal_to<> this lets find take a string_view without building a std::string.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Store {
  std::unordered_map<std::string, StoredPicture, NameHash, std::equal_to<>> byName;
  uint64_t generation = 0;  // the last Put's
  uint64_t version = 0;     // Puts and Removes
};

Store& TheStore() {
  static Store s;
  return s;
}

}  // namespace

bool PictureStore::Put(const std::string& name, std::shared_ptr<const Picture> picture) {
  if (!Owns(name)) {
    Log::Warn("picture store: '" + name + "' has no ':' and would be taken for an art file; not kept");
    return false;
  }
  if (!picture || picture->width <= 0 || picture->height <= 0 ||
      picture->rgba.size() != static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height) * 4) {
    Log::Warn("picture store: '" + name + "' has no pixels or pixels of another size; not kept");
    return false;
  }
  Store& s = TheStore();
  StoredPicture& slot = s.byName[name];
  slot.picture = std::move(picture);
  // Counted across names and not reset by Clear, so a name removed and put again cannot repeat the
  // generation of its old texture.
  slot.generation = ++s.generation;
  ++s.version;
  return true;
}

void PictureStore::Remove(std::string_view name) {
  Store& s = TheStore();
  if (auto it = s.byName.find(name); it != s.byName.end()) {
    s.byName.erase(it);
    ++s.version;
  }
}

const StoredPicture* PictureStore::Find(std::string_view name) {
  auto& m = TheStore().byName;
  auto it = m.find(name);
  return it == m.end() ? nullptr : &it->second;
}

size_t PictureStore::Count() { return TheStore().byName.size(); }

uint64_t PictureStore::Version() { return TheStore().version; }

void PictureStore::Clear() {
  Store& s = TheStore();
  if (!s.byName.empty()) ++s.version;
  s.byName.clear();
}

}  // namespace velmo
