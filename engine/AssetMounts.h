// Files held in memory and mounted over the built-in assets folder: the asset bundles a host ships.
// - A file is named by its path under the assets root ("scenes/Winter.scene",
//   "resources/UI/MainPanel.prefab", "resources/Levels/Levels.xml"); a mounted file wins over the
//   folder's, and a later mount over an earlier one.
// - Scenes, templates and data files are read through it (the background scene parse too: reads are
//   safe from any thread; Mount and Clear are main-thread calls).
// - Mounting clears the template cache, so templates are built anew from what wins.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velmo {

class AssetMounts {
 public:
  using Files = std::map<std::string, std::string, std::less<>>;  // path under the root -> bytes
  static void Mount(std::string name, Files files);
  static std::optional<std::string> Read(std::string_view path);
  static bool Has(std::string_view path);
  static size_t Count();  // bundles mounted
  static size_t Bytes();  // bytes held
  static void Clear();    // the runtime's reset
};

}  // namespace velmo
