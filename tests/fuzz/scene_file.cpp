// Fuzzes the scene loader with arbitrary bytes, read the way the game reads its files: once as a
// scene ("scenes/FuzzInput.scene": parse, then build) and once as a template
// ("resources/FuzzInput.prefab"), with every class of the game registered. The assets root is a
// scratch folder holding the loader fixtures' templates and the game's own resources, pictures and
// sounds, so inputs can instance real templates and name real assets.
// A refusal must name at least one problem, and a build that succeeds must have none.
// Seeds: tests/fixtures/scenes, tests/fixtures/resources/Loader, tests/fuzz/seeds/scene_file (the game's
// own scenes, 100 KB and more, make every input that big and the run ten times slower; see README.md).
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/Boot.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneLoader.h"

namespace {

namespace fs = std::filesystem;

fs::path& Root() {
  static fs::path root;
  return root;
}

void RemoveRoot() {
  std::error_code ec;
  if (!Root().empty()) fs::remove_all(Root(), ec);
}

// Links every entry of `from` into `to` (made first); entries already there are kept.
void LinkEntries(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::create_directories(to, ec);
  for (const auto& e : fs::directory_iterator(from, ec)) {
    const fs::path dest = to / e.path().filename();
    if (!fs::exists(dest, ec)) fs::create_symlink(e.path(), dest, ec);
  }
}

bool Setup() {
  using namespace velmo;
  Log::SetConsole(false);
  RegisterAllClasses();
  const fs::path assets = VELMO_SOURCE_ASSETS;
  const fs::path fixtures = assets.parent_path() / "tests" / "fixtures";
  std::error_code ec;
  const fs::path shm = "/dev/shm";
  std::string tmpl = ((fs::is_directory(shm, ec) ? shm : fs::temp_directory_path(ec)) / "velmo-fuzz-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) {
    std::perror("mkdtemp");
    std::abort();
  }
  Root() = tmpl;
  std::atexit(RemoveRoot);
  LinkEntries(fixtures / "resources", Root() / "resources");
  LinkEntries(assets / "resources", Root() / "resources");
  for (const char* dir : {"art", "sounds"})
    if (fs::is_directory(assets / dir, ec)) fs::create_symlink(assets / dir, Root() / dir, ec);
  Resources::SetRoot(Root().string());
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmo;
  static const bool ready = Setup();
  (void)ready;

  // Straight from memory and parsed once for both reads: a file written and removed per input, and a
  // second parse of the same text, cost more than most builds. "FuzzInput" is never a file, so a
  // scene naming it gets "no such template file", whatever ran before.
  auto parsed = SceneLoader::ParseText("FuzzInput", std::string(reinterpret_cast<const char*>(data), size));
  if (parsed->parsed) {
    std::vector<LoadError> errors;
    std::unique_ptr<GameObject> root = SceneLoader::BuildTemplateDoc("FuzzInput", parsed->doc.root(), errors);
    if ((root != nullptr) == !errors.empty()) __builtin_trap();
  }
  {
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<LoadError> errors;
    const bool ok = SceneLoader::Build(*parsed, roots, errors);
    if (ok == !errors.empty()) __builtin_trap();
    if (!ok && !roots.empty()) __builtin_trap();  // nothing is half-built
  }
  Log::TakeLines();
  return 0;
}
