// Asset bundles: gzip-compressed tar archives of assets (scenes, templates, pictures, sounds, data
// files), read into memory and mounted over the built-in assets. Nothing is ever written to disk.
// - Refused, with the reason: anything that is not a gzip-compressed tar, an archive over the size
//   cap (compressed or unpacked), entries with an absolute path, a ".." step or a backslash, links,
//   devices and other special files. A refused bundle mounts nothing.
// - ReadBundle is pure (the fuzz target calls it); Load reads a local file or an http(s) address
//   through the download cache.
// - The tar reading is the archive module's (host/NetModule.h), loaded with the first bundle; without
//   the module every bundle is refused, and the module's loader logs why, once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/AssetMounts.h"

namespace velmo {

struct BundleLimits {
  size_t maxArchiveBytes = size_t{96} << 20;    // the compressed file
  size_t maxUnpackedBytes = size_t{256} << 20;  // all entries together
  size_t maxEntries = 20000;
};

// The files of the archive by path ("./" stripped, folders dropped), or nullopt with `why`.
std::optional<AssetMounts::Files> ReadBundle(const uint8_t* data, size_t size, std::string& why,
                                             const BundleLimits& limits = {});

struct BundleLoad {
  std::optional<AssetMounts::Files> files;
  std::string error;
};

class WorkerJob;

// The cache file of an address (version 1 of it), under the user's cache folder.
std::filesystem::path BundleCacheFile(const std::string& address);
// Reads the bundle at `path` (a local file, or an http(s) address through the cache: downloaded once
// and reused; a cached copy the reader refuses is fetched again), on the calling thread (a worker).
BundleLoad LoadBundle(const std::string& path, const BundleLimits& limits, const WorkerJob* job);

}  // namespace velmo
