/*
 * Scratch folders and whole-file reads and writes for tests, which report trouble through a test
 * failure or the returned value.
 */
#include "tests/support/Files.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <system_error>

#include <gtest/gtest.h>

namespace velmo::test {

namespace fs = std::filesystem;

TempDir::TempDir(std::string_view tag) {
  std::error_code ec;
  std::string tmpl = (fs::temp_directory_path(ec) / ("velmo-" + std::string(tag) + "-XXXXXX")).string();
  // mkdtemp fills in the X's in place, so tmpl holds the real name afterwards. On failure path_
  // stays empty, and the destructor then removes nothing.
  if (mkdtemp(tmpl.data()) == nullptr) {
    ADD_FAILURE() << "cannot make a temporary folder from " << tmpl;
    return;
  }
  path_ = tmpl;
}

TempDir::~TempDir() {
  if (path_.empty()) return;
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool WriteFile(const fs::path& file, std::string_view bytes) {
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing first brings out errors of buffered writes; a failed open shows here too.
  return static_cast<bool>(out.flush());
}

}  // namespace velmo::test
