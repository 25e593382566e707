/*
 * Keeps the mounted bundles in one process-wide list behind a reader-writer lock. Lookups share
 * the lock, while mounting and clearing take it alone and reset the resource cache once it is
 * released, since a lookup made under it would deadlock.
 */
#include "engine/AssetMounts.h"

#include <mutex>
#include <shared_mutex>
#include <vector>

#include "engine/Resources.h"

namespace velmo {

namespace {

struct Mounted {
  std::string name;
  AssetMounts::Files files;
};

struct State {
  std::shared_mutex mutex;
  std::vector<std::shared_ptr<const Mounted>> mounts;  // oldest first
};

State& S() {
  static auto* s = new State();  // read by background parses that may outlive static destruction
  return *s;
}

}  // namespace

void AssetMounts::Mount(std::string name, Files files) {
  {
    std::unique_lock lock(S().mutex);
    S().mounts.push_back(std::make_shared<const Mounted>(Mounted{std::move(name), std::move(files)}));
  }
  Resources::ClearCache();
}

std::optional<std::string> AssetMounts::Read(std::string_view path) {
  std::shared_lock lock(S().mutex);
  // Walks from the newest bundle back: if two hold the same path, the second one mounted answers.
  // The bytes are returned as a copy, so they outlive a later Clear.
  for (auto it = S().mounts.rbegin(); it != S().mounts.rend(); ++it)
    if (auto f = (*it)->files.find(path); f != (*it)->files.end()) return f->second;
  return std::nullopt;
}

bool AssetMounts::Has(std::string_view path) {
  std::shared_lock lock(S().mutex);
  for (auto& m : S().mounts)
    if (m->files.count(path)) return true;
  return false;
}

size_t AssetMounts::Count() {
  std::shared_lock lock(S().mutex);
  return S().mounts.size();
}

// Hidden files count too: one path held as 10 bytes and again as 20 adds 30.
size_t AssetMounts::Bytes() {
  std::shared_lock lock(S().mutex);
  size_t n = 0;
  for (auto& m : S().mounts)
    for (auto& [p, b] : m->files) n += b.size();
  return n;
}

void AssetMounts::Clear() {
  bool had = false;
  {
    std::unique_lock lock(S().mutex);
    had = !S().mounts.empty();
    S().mounts.clear();
  }
  if (had) Resources::ClearCache();
}

}  // namespace velmo
