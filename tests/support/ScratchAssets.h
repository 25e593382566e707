// A throw-away assets root for tests that write their own scenes, templates, pictures and sounds as
// text: a temporary folder laid out like assets/ (scenes/, resources/, art/, sounds/) that Resources
// reads from for the object's lifetime. The previous root comes back and the folder goes when it dies.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "tests/support/Files.h"
#include "tests/support/RuntimeTest.h"

namespace velmo::test {

class ScratchAssets {
 public:
  explicit ScratchAssets(std::string_view tag = "assets");

  const std::filesystem::path& path() const { return dir_.path(); }
  std::string string() const { return dir_.string(); }

  // scenes/<name>.scene
  void WriteScene(const std::string& name, std::string_view text) const;
  // resources/<resourcePath>.prefab ("UI/Button")
  void WriteTemplate(const std::string& resourcePath, std::string_view text) const;
  // Any file below the root ("art/logo.svg", "resources/Levels/Levels.xml").
  void Write(const std::filesystem::path& relative, std::string_view bytes) const;

 private:
  TempDir dir_;  // declared first: made before the root points at it, removed after it is put back
  AssetsRoot root_;
};

}  // namespace velmo::test
