// Files for tests: a scratch folder that removes itself, and whole-file reads and writes.
// - A TempDir is made under the system's temporary folder when constructed and removed (with all it
//   holds) when destroyed; tests own one per case or per suite.
// - The helpers never throw: a file that cannot be read reads as "", a failed write returns false.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velmo::test {

class TempDir {
 public:
  // "<tmp>/velmo-<tag>-XXXXXX", unique; a failure to make it fails the running test.
  explicit TempDir(std::string_view tag = "test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& rest) const { return path_ / rest; }
  std::string string() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// The bytes of `file`; "" when it is missing or unreadable.
std::string ReadFile(const std::filesystem::path& file);
// Replaces `file` with `bytes`, making its parent folders first.
bool WriteFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace velmo::test
