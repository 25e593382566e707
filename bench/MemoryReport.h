// Where a process's resident memory is, for the window benchmark's breakdown of its peak
// (VELMO_BENCH_MEMORY=1): resident memory by kind of mapping (from /proc/self/smaps), the C heap's
// own view (mallinfo2, arenas from malloc_info) and what the game holds (textures, fonts).
// - PeakWatch::Frame is cheap (one read of /proc/self/statm); only when the resident size has grown
//   past the last snapshot does it read smaps, so the kept snapshot is the one nearest the peak.
#pragma once

#include <malloc.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

namespace velmo::bench {

// Resident kB now.
inline long ResidentKb() {
  std::ifstream f("/proc/self/statm");
  long pages = 0, resident = 0;
  f >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Resident kB by kind of mapping: "heap" (brk), "anonymous maps" (malloc's large blocks and thread
// arenas, the rasteriser's compiled code, stacks), "Mesa and LLVM", "X shared memory", "program",
// "other libraries", "other files".
inline std::map<std::string, long> ResidentByKind() {
  std::map<std::string, long> kb;
  std::ifstream f("/proc/self/smaps");
  std::string line, kind;
  const auto classify = [](const std::string& path) -> std::string {
    if (path.empty()) return "anonymous maps";
    if (path == "[heap]") return "heap";
    if (path[0] == '[') return "anonymous maps";  // [stack], [vvar], [vdso]
    if (path.rfind("/SYSV", 0) == 0) return "X shared memory";
    static const char* mesa[] = {"libLLVM", "/dri/", "libgallium", "libglapi", "libGL", "libEGL", "libz3",
                                 "libdrm", "libxcb-glx", "libxcb-dri", "libxshmfence", "mesa_shader_cache"};
    for (const char* m : mesa)
      if (path.find(m) != std::string::npos) return "Mesa and LLVM";
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) > 0 && path == self) return "program";
    if (path.find(".so") != std::string::npos) return "other libraries";
    return "other files";
  };
  while (std::getline(f, line)) {
    // A mapping line: "start-end perms offset dev inode [path]"; field lines start with a capital.
    if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 17 &&
        line.find(':') > line.find(' ')) {
      std::istringstream in(line);
      std::string range, perms, offset, dev, inode, path;
      in >> range >> perms >> offset >> dev >> inode;
      std::getline(in >> std::ws, path);
      kind = classify(path);
    } else if (line.rfind("Rss:", 0) == 0) {
      kb[kind] += std::stol(line.substr(4));
    }
  }
  return kb;
}

inline int MallocArenas() {
  char* buf = nullptr;
  size_t len = 0;
  FILE* f = open_memstream(&buf, &len);
  if (!f) return 0;
  malloc_info(0, f);
  std::fclose(f);
  int n = 0;
  for (const char* p = buf; (p = std::strstr(p, "<heap nr=")); ++p) ++n;
  std::free(buf);
  return n;
}

// Text lines of the breakdown; `game` adds the game's own lines.
inline std::string MemoryBreakdown(const std::function<void(std::ostringstream&)>& game) {
  std::ostringstream o;
  long total = 0;
  const auto kinds = ResidentByKind();
  for (auto& [k, v] : kinds) total += v;
  o << "  resident " << total / 1024.0 << " MB:";
  for (auto& [k, v] : kinds) o << " " << k << " " << v / 1024.0 << ";";
  const struct mallinfo2 mi = mallinfo2();
  o << "\n  malloc: " << MallocArenas() << " arenas, " << (mi.arena + mi.hblkhd) / 1048576.0 << " MB from the system ("
    << mi.hblkhd / 1048576.0 << " MB in " << mi.hblks << " mapped blocks), " << mi.uordblks / 1048576.0
    << " MB in use in the arenas, " << mi.fordblks / 1048576.0 << " MB free in them (" << mi.keepcost / 1048576.0
    << " MB trimmable at the top)\n";
  if (game) game(o);
  return o.str();
}

class PeakWatch {
 public:
  explicit PeakWatch(std::function<void(std::ostringstream&)> game) : game_(std::move(game)) {}
  void Frame(const char* phase) {
    const long now = ResidentKb();
    if (now <= best_ + 256) return;
    best_ = now;
    report_ = std::string("peak so far at ") + phase + " (" + std::to_string(now / 1024) + " MB resident)\n" +
              MemoryBreakdown(game_);
  }
  void Print(const char* phase) const {
    std::fprintf(stderr, "memory at %s:\n%s", phase, MemoryBreakdown(game_).c_str());
  }
  const std::string& peak() const { return report_; }

 private:
  std::function<void(std::ostringstream&)> game_;
  long best_ = 0;
  std::string report_;
};

}  // namespace velmo::bench
