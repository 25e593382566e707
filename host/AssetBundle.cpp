#include "host/AssetBundle.h"

#include <archive.h>
#include <archive_entry.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/Paths.h"
#include "engine/Resources.h"
#include "host/HttpGet.h"

namespace velmo {

namespace {
// libarchive may have no message for a failure.
std::string ErrorOf(archive* a, const char* fallback) {
  const char* m = archive_error_string(a);
  return m ? m : fallback;
}
}  // namespace

std::optional<AssetMounts::Files> ReadBundle(const uint8_t* data, size_t size, std::string& why,
                                             const BundleLimits& limits) {
  if (size > limits.maxArchiveBytes) {
    why = "the bundle is larger than " + std::to_string(limits.maxArchiveBytes) + " bytes";
    return std::nullopt;
  }
  // gzip magic first: libarchive would also take a plain tar, which is not a bundle.
  if (size < 2 || data[0] != 0x1f || data[1] != 0x8b) {
    why = "not a gzip-compressed tar archive";
    return std::nullopt;
  }
  std::unique_ptr<archive, int (*)(archive*)> a(archive_read_new(), archive_read_free);
  archive_read_support_filter_gzip(a.get());
  archive_read_support_format_tar(a.get());
  if (archive_read_open_memory(a.get(), data, size) != ARCHIVE_OK) {
    why = "not a gzip-compressed tar archive: " + ErrorOf(a.get(), "unreadable");
    return std::nullopt;
  }
  AssetMounts::Files files;
  size_t unpacked = 0, entries = 0;
  archive_entry* e = nullptr;
  for (;;) {
    const int r = archive_read_next_header(a.get(), &e);
    if (r == ARCHIVE_EOF) break;
    if (r != ARCHIVE_OK && r != ARCHIVE_WARN) {
      why = "damaged archive: " + ErrorOf(a.get(), "unreadable entry");
      return std::nullopt;
    }
    if (archive_filter_code(a.get(), 0) != ARCHIVE_FILTER_GZIP) {
      why = "not a gzip-compressed tar archive";
      return std::nullopt;
    }
    if (++entries > limits.maxEntries) {
      why = "more than " + std::to_string(limits.maxEntries) + " entries";
      return std::nullopt;
    }
    const char* raw = archive_entry_pathname(e);
    std::string path = raw ? raw : "";
    while (path.starts_with("./")) path.erase(0, 2);
    const auto type = archive_entry_filetype(e);
    if (archive_entry_hardlink(e) || type == AE_IFLNK) {
      why = "entry '" + path + "' is a link";
      return std::nullopt;
    }
    if (!raw || (raw[0] == '/') || !Resources::IsSafePath(path.empty() ? std::string("x") : path)) {
      why = "entry '" + std::string(raw ? raw : "") + "' has an unsafe path";
      return std::nullopt;
    }
    if (type == AE_IFDIR) continue;
    if (type != AE_IFREG) {
      why = "entry '" + path + "' is not a plain file";
      return std::nullopt;
    }
    if (path.empty() || path.ends_with("/")) {
      why = "entry '" + path + "' has no file name";
      return std::nullopt;
    }
    // The header's size may lie: count what is read.
    std::string bytes;
    char buf[16384];
    for (;;) {
      const la_ssize_t n = archive_read_data(a.get(), buf, sizeof buf);
      if (n < 0) {
        why = "damaged archive at '" + path + "': " + ErrorOf(a.get(), "unreadable data");
        return std::nullopt;
      }
      if (n == 0) break;
      unpacked += static_cast<size_t>(n);
      if (unpacked > limits.maxUnpackedBytes) {
        why = "the bundle unpacks to more than " + std::to_string(limits.maxUnpackedBytes) + " bytes";
        return std::nullopt;
      }
      bytes.append(buf, static_cast<size_t>(n));
    }
    files[path] = std::move(bytes);  // a later entry of the same path wins, as tar extracts it
  }
  return files;
}

namespace fs = std::filesystem;

fs::path BundleCacheFile(const std::string& address) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a: a stable name per address, not a secret
  for (unsigned char c : address) h = (h ^ c) * 1099511628211ull;
  char name[40];
  std::snprintf(name, sizeof name, "%016llx-v1.bundle", static_cast<unsigned long long>(h));
  return Paths::CacheDir() / "bundles" / name;
}

namespace {

std::optional<std::string> ReadCapped(const fs::path& file, size_t cap, std::string& why) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec) return why = "cannot read '" + file.string() + "': " + ec.message(), std::nullopt;
  if (size > cap) return why = "the bundle is larger than " + std::to_string(cap) + " bytes", std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return why = "cannot read '" + file.string() + "'", std::nullopt;
  return bytes;
}

}  // namespace

BundleLoad LoadBundle(const std::string& path, const BundleLimits& limits, const WorkerJob* job) {
  BundleLoad out;
  if (!path.starts_with("http://") && !path.starts_with("https://")) {
    std::optional<std::string> bytes = ReadCapped(path, limits.maxArchiveBytes, out.error);
    if (bytes)
      out.files = ReadBundle(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), out.error, limits);
    return out;
  }
  const fs::path cached = BundleCacheFile(path);
  std::error_code ec;
  if (fs::is_regular_file(cached, ec)) {
    std::string why;
    if (std::optional<std::string> bytes = ReadCapped(cached, limits.maxArchiveBytes, why)) {
      out.files = ReadBundle(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), why, limits);
      if (out.files) return out;
    }
    // Kept, it would refuse this address on every later run: drop it and fetch the bundle anew.
    fs::remove(cached, ec);
  }
  HttpResult got = HttpGet(path, {10000, 300000, limits.maxArchiveBytes}, job);
  if (!got.ok) return out.error = "cannot download '" + path + "': " + got.error, out;
  // Checked before it is kept: a refused archive is not cached.
  if (!(out.files = ReadBundle(reinterpret_cast<const uint8_t*>(got.body.data()), got.body.size(), out.error, limits)))
    return out;
  static std::atomic<unsigned> serial{0};
  fs::create_directories(cached.parent_path(), ec);
  const fs::path tmp = cached.string() + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
  bool written = false;
  {
    std::ofstream f(tmp, std::ios::binary);
    f.write(got.body.data(), static_cast<std::streamsize>(got.body.size()));
    f.close();
    written = !f.fail();
  }
  // A cache that cannot be written only costs a download next time; a short copy is never kept.
  if (written) fs::rename(tmp, cached, ec);
  if (!written || ec) fs::remove(tmp, ec);
  return out;
}

}  // namespace velmo
