/*
 * Turns an asset name into a path by probing the disk on every call; nothing is cached here.
 */
#include "engine/render/BakedAssets.h"

#include <cstdlib>
#include <filesystem>

#include "engine/Resources.h"

namespace velmo {

namespace fs = std::filesystem;

std::string BakedAssetsDir() {
  // Applies whatever the assets root is; a set but empty variable counts as unset.
  if (const char* env = std::getenv("VELMO_BAKED_ASSETS"); env && *env) return env;
#ifdef VELMO_BAKED_ASSETS
  std::error_code ec;
  // Compares the folders themselves, not their spelling; with `ec`, a missing one gives false
  // instead of throwing.
  if (fs::equivalent(fs::path(Resources::Root()), fs::path(VELMO_SOURCE_ASSETS), ec)) return VELMO_BAKED_ASSETS;
#endif
  return {};
}

std::string FindAssetFile(const std::string& dir, const std::string& name, std::initializer_list<const char*> exts) {
  if (!Resources::IsSafePath(name)) return {};
  const std::string baked = BakedAssetsDir();
  std::error_code ec;
  // Extension order outranks folder order: for {".png", ".jpg"}, a baked .png beats the root's own
  // .jpg.
  for (const char* ext : exts) {
    const fs::path own = fs::path(Resources::Root()) / dir / (name + ext);
    if (fs::is_regular_file(own, ec)) return own.string();
    if (!baked.empty()) {
      const fs::path b = fs::path(baked) / dir / (name + ext);
      if (fs::is_regular_file(b, ec)) return b.string();
    }
  }
  return {};
}

}  // namespace velmo
