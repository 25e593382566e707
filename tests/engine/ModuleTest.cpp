// Modules as the code that needs one sees them: a module that is not beside the program, or whose
// table is of another interface version, answers null and says so in one warning, once, naming the
// file and what the player gets instead.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Module.h"
#include "tests/support/RuntimeTest.h"

namespace velmo {
namespace {

struct SampleApi {
  static constexpr unsigned kVersion = 3;
  unsigned version = kVersion;
  int answer = 42;
};

class ModuleTest : public test::RuntimeTest {};

TEST_F(ModuleTest, AModuleNotBesideTheProgramAnswersNullAndSaysSoOnce) {
  EXPECT_EQ(Module::Get<SampleApi>("velmo_absent", "nothing is drawn"), nullptr);
  const std::string file = (Module::Folder() / "velmo_absent.so").string();
  const std::vector<std::string> lines = test::LinesWith(Log::TakeLines(), "module velmo_absent");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("could not be loaded from " + file + ": "), std::string::npos) << lines[0];
  EXPECT_TRUE(lines[0].ends_with("; nothing is drawn")) << lines[0];
  EXPECT_EQ(Module::Get<SampleApi>("velmo_absent", "nothing is drawn"), nullptr);
  EXPECT_TRUE(test::LinesWith(Log::TakeLines(), "velmo_absent").empty());
}

TEST_F(ModuleTest, ATableIsTakenOnlyAtTheInterfaceVersionTheProgramNeeds) {
  static const SampleApi current;
  static const SampleApi older{2, 7};
  Module::Provide("velmo_sample_current", &current);
  Module::Provide("velmo_sample_older", &older);
  const SampleApi* got = Module::Get<SampleApi>("velmo_sample_current", "-");
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->answer, 42);
  EXPECT_EQ(Module::Get<SampleApi>("velmo_sample_older", "samples stay silent"), nullptr);
  const std::vector<std::string> lines = test::LinesWith(Log::TakeLines(), "could not be loaded");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("velmo_sample_older could not be loaded linked in: it was built for interface version 2, "
                          "this program needs 3"),
            std::string::npos)
      << lines[0];
}

TEST_F(ModuleTest, ModulesAreLookedForInTheProgramsOwnFolder) {
  // The test program sits in the build folder, beside the modules the build copies there.
  EXPECT_TRUE(std::filesystem::exists(Module::Folder() / "velmo_video.so")) << Module::Folder();
  EXPECT_TRUE(std::filesystem::equivalent(Module::Folder(), std::filesystem::path(VELMO_HELPERS_DIR).parent_path().parent_path()));
}

}  // namespace
}  // namespace velmo
