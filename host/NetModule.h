// The download and archive module's interface: HTTP gets with libcurl and gzip-compressed tar
// reading with libarchive, which only the module links (host/net/), so their libraries (TLS and the
// rest) are mapped only once a download or a bundle needs them. HttpGet and ReadBundle are the
// game's side of it; nothing else calls it.
// - Every function runs on the calling thread (a worker) and touches nothing of the runtime.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/HttpGet.h"

namespace velmo {

// The entries of one gzip-compressed tar archive in memory, in order, as the archive states them:
// the checks of what a bundle may hold are the caller's.
class TarReader {
 public:
  enum class Next { Entry, End, Error };
  enum class Kind { File, Folder, Link, Other };  // Link: a symbolic or a hard link
  struct Entry {
    bool hasPath = false;  // the header names a path at all
    std::string path;      // as stored
    Kind kind = Kind::Other;
    bool gzip = false;  // the archive really is gzip-compressed (not a plain tar)
  };
  virtual ~TarReader() = default;
  // The next entry's header; Error with `why` (the archive's own words) when it is damaged.
  virtual Next NextEntry(Entry& entry, std::string& why) = 0;
  // Up to `size` bytes of the current entry's data: 0 at its end, below 0 (with `why`) when damaged.
  virtual long long Read(char* buf, size_t size, std::string& why) = 0;
};

// The module's table ("velmo_net_table").
struct NetModule {
  static constexpr unsigned kVersion = 1;
  unsigned version = kVersion;
  // As HttpGet (host/HttpGet.h).
  HttpResult (*get)(const std::string& url, const HttpLimits& limits, const WorkerJob* job) = nullptr;
  // A reader of the gzip-compressed tar at `data` (which outlives it), or null with `why`.
  TarReader* (*openTar)(const uint8_t* data, size_t size, std::string& why) = nullptr;
};

// The game's side: the loaded module's table, or null when it is missing or broken (logged once).
const NetModule* NetModuleTable();

}  // namespace velmo

extern "C" const velmo::NetModule* velmo_net_table();
