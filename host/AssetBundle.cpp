/*
 * Turns a compressed archive into an in-memory map from path to bytes, taken from a local file or
 * from a web address through a disk cache. LoadBundle finds the bytes, ReadCapped bounds what is
 * read from disk, and ReadBundle decides whether they are acceptable. Only the compressed archive
 * is ever cached, and only after ReadBundle has accepted it. A failure returns no files at all,
 * never a partial set.
 */
#include "host/AssetBundle.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/Paths.h"
#include "engine/Resources.h"
#include "host/HttpGet.h"
#include "host/NetModule.h"

namespace velmo {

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
  // The size and magic tests above need no module, so their refusals do not load it.
  const NetModule* net = NetModuleTable();
  if (!net) {
    why = "bundles cannot be read here (the download and archive module could not be loaded)";
    return std::nullopt;
  }
  std::string err;
  std::unique_ptr<TarReader> tar(net->openTar(data, size, err));
  if (!tar) {
    why = "not a gzip-compressed tar archive: " + err;
    return std::nullopt;
  }
  AssetMounts::Files files;
  // Both totals run over the whole archive, not per entry.
  size_t unpacked = 0, entries = 0;
  TarReader::Entry e;
  for (;;) {
    const TarReader::Next r = tar->NextEntry(e, err);
    if (r == TarReader::Next::End) break;
    if (r == TarReader::Next::Error) {
      why = "damaged archive: " + err;
      return std::nullopt;
    }
    if (!e.gzip) {
      why = "not a gzip-compressed tar archive";
      return std::nullopt;
    }
    // Counted before folders are skipped, so they use up the limit too. With a limit of 20000,
    // entry 20001 is refused.
    if (++entries > limits.maxEntries) {
      why = "more than " + std::to_string(limits.maxEntries) + " entries";
      return std::nullopt;
    }
    // The loop takes repeated prefixes: "././a.txt" becomes "a.txt", and "./" alone becomes empty.
    std::string path = e.path;
    while (path.starts_with("./")) path.erase(0, 2);
    if (e.kind == TarReader::Kind::Link) {
      why = "entry '" + path + "' is a link";
      return std::nullopt;
    }
    // An archive's root folder "./" is empty by now, so the placeholder "x" is tested in its
    // place. A file left with an empty path is still refused below.
    if (!e.hasPath || e.path.starts_with('/') || !Resources::IsSafePath(path.empty() ? std::string("x") : path)) {
      why = "entry '" + e.path + "' has an unsafe path";
      return std::nullopt;
    }
    // Skipped only after the path test, so a folder with a bad path refuses the whole bundle.
    if (e.kind == TarReader::Kind::Folder) continue;
    if (e.kind != TarReader::Kind::File) {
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
      const long long n = tar->Read(buf, sizeof buf, err);
      if (n < 0) {
        why = "damaged archive at '" + path + "': " + err;
        return std::nullopt;
      }
      if (n == 0) break;
      unpacked += static_cast<size_t>(n);
      // Tested before the append, so the bytes kept never exceed the limit.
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
  // The unsigned char keeps bytes above 127 from being sign-extended, and the product wraps at 64
  // bits. Changing either constant renames every entry, so existing cached files would no longer
  // be found.
  for (unsigned char c : address) h = (h ^ c) * 1099511628211ull;
  char name[40];
  // Sixteen zero-padded hex digits and a ten-character suffix make 26 characters, well within the
  // buffer.
  std::snprintf(name, sizeof name, "%016llx-v1.bundle", static_cast<unsigned long long>(h));
  return Paths::CacheDir() / "bundles" / name;
}

namespace {

std::optional<std::string> ReadCapped(const fs::path& file, size_t cap, std::string& why) {
  std::error_code ec;
  // The error_code form reports a missing file instead of throwing, and the size is known before
  // any content is read into memory.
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
    // A separate reason, so that a bad cached copy leaves no error behind when the fresh download
    // succeeds.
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
  // The process id separates processes and the atomic serial separates workers, so parallel
  // downloads of one address never share a part file. It lies beside its target, so the rename
  // stays within one file system.
  const fs::path tmp = cached.string() + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
  bool written = false;
  {
    std::ofstream f(tmp, std::ios::binary);
    f.write(got.body.data(), static_cast<std::streamsize>(got.body.size()));
    // Closing flushes the last buffer, so a full disk may show only here; the state is read
    // afterwards.
    f.close();
    written = !f.fail();
  }
  // A cache that cannot be written only costs a download next time; a short copy is never kept.
  if (written) fs::rename(tmp, cached, ec);
  if (!written || ec) fs::remove(tmp, ec);
  return out;
}

}  // namespace velmo
