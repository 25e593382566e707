#include "engine/Module.h"

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/Log.h"

namespace velmo {

namespace fs = std::filesystem;

namespace {

struct Loaded {
  bool tried = false;
  const void* table = nullptr;
  const void* provided = nullptr;  // linked in (Provide): checked as a loaded one would be
};

struct Modules {
  std::mutex mutex;  // held through a load: a second asker waits for the first one's answer
  std::map<std::string, Loaded, std::less<>> byName;
};

Modules& State() {
  static Modules* s = new Modules;  // never destroyed: a worker may still ask during exit
  return *s;
}

}  // namespace

fs::path Module::Folder() {
  static const fs::path folder = [] {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
  }();
  return folder;
}

void Module::Provide(const char* name, const void* table) {
  Modules& s = State();
  std::lock_guard lock(s.mutex);
  s.byName[name] = Loaded{false, nullptr, table};
}

const void* Module::Table(const char* name, unsigned version, const char* without) {
  Modules& s = State();
  std::lock_guard lock(s.mutex);
  Loaded& m = s.byName[name];
  if (m.tried) return m.table;
  m.tried = true;
  const fs::path folder = Folder();
  const fs::path file = folder / (std::string(name) + ".so");
  const std::string entry = std::string(name) + "_table";
  const std::string where = m.provided ? std::string("linked in") : "from " + file.string();
  std::string why;
  const void* table = m.provided;
  if (!table) {
    // RTLD_NOW: a module missing a library or a symbol fails here, not at its first call. A module
    // once opened stays: the libraries under it may not survive being unloaded.
    void* handle = folder.empty() ? nullptr : dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* err = folder.empty() ? nullptr : dlerror();
      why = err ? err : "the program's own folder is not known";
    } else if (auto make = reinterpret_cast<const void* (*)()>(dlsym(handle, entry.c_str())); !make) {
      why = "it has no " + entry;
    } else if (!(table = make())) {
      why = entry + " gave nothing";
    }
  }
  if (table) {
    if (const unsigned got = *static_cast<const unsigned*>(table); got != version) {
      why = "it was built for interface version " + std::to_string(got) + ", this program needs " +
            std::to_string(version) + " (a module of another build)";
    } else {
      m.table = table;
      Log::Info("module " + std::string(name) + " loaded " + where);
      return table;
    }
  }
  Log::Warn("module " + std::string(name) + " could not be loaded " + where + ": " + why + "; " + without);
  return nullptr;
}

}  // namespace velmo
