// Parts of the program built as shared objects of their own (modules) and loaded at first use, so the
// libraries only they need (the video decoder's, the downloader's) are not mapped at start-up.
// - A module is the file "<name>.so" in one folder only, the executable's own (Folder()): never a
//   path from the environment, the working folder or any input.
// - Each module exports one C function, "<name>_table", giving its table of functions. A table
//   starts with the version of the interface the module was built against; another version (a module
//   left over from another build) counts as broken.
// - Loaded once per process, from any thread. A missing or broken module logs one warning, once, and
//   every later Get answers null at once: the caller falls back as it does for a broken input.
#pragma once

#include <filesystem>

namespace velmo {

class Module {
 public:
  // The table of module `name`, loaded on the first call; null when the module is missing or broken.
  // `Api` is the table's type: a struct whose first member is `unsigned version` and that names its
  // interface version as `static constexpr unsigned kVersion`. `without` ends the warning: what the
  // player gets instead ("video ads keep their cover picture").
  template <class Api>
  static const Api* Get(const char* name, const char* without) {
    return static_cast<const Api*>(Table(name, Api::kVersion, without));
  }

  // The folder modules are loaded from: the one the running executable is in (empty if unknown).
  static std::filesystem::path Folder();

  // A program that links a module's code in (a fuzz target) hands its table over instead: the first
  // Get of `name` takes it (its version checked as a loaded one's) without looking for a file. Call
  // before that Get.
  static void Provide(const char* name, const void* table);

 private:
  static const void* Table(const char* name, unsigned version, const char* without);
};

}  // namespace velmo
