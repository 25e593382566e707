/*
 * Writes test assets into a temporary folder; the scene and template writers only build the
 * relative path and extension, then share Write.
 */
#include "tests/support/ScratchAssets.h"

#include <gtest/gtest.h>

namespace velmo::test {

ScratchAssets::ScratchAssets(std::string_view tag) : dir_(tag), root_(dir_.string()) {}

void ScratchAssets::WriteScene(const std::string& name, std::string_view text) const {
  Write(std::filesystem::path("scenes") / (name + ".scene"), text);
}

void ScratchAssets::WriteTemplate(const std::string& resourcePath, std::string_view text) const {
  Write(std::filesystem::path("resources") / (resourcePath + ".prefab"), text);
}

void ScratchAssets::Write(const std::filesystem::path& relative, std::string_view bytes) const {
  // EXPECT_TRUE marks the test as failed but lets it carry on.
  EXPECT_TRUE(WriteFile(path() / relative, bytes)) << "cannot write " << (path() / relative);
}

}  // namespace velmo::test
