// Registers a test binary's modules before its first test runs. Registration takes each class-wide
// field's value as the start value the runtime reset restores, so no test may have changed one yet;
// the fixtures then only reset the runtime. One line in one .cpp of each binary:
//   [[maybe_unused]] const bool registered = velmo::test::RegisterBeforeTests({&RegisterHostModule});
#pragma once

#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

namespace velmo::test {

class ModulesEnvironment : public ::testing::Environment {
 public:
  explicit ModulesEnvironment(std::initializer_list<void (*)()> modules) : modules_(modules) {}
  void SetUp() override {
    for (auto* registerModule : modules_) registerModule();
  }

 private:
  std::vector<void (*)()> modules_;
};

// gtest owns the environment and runs it before the first test (also under --gtest_filter).
inline bool RegisterBeforeTests(std::initializer_list<void (*)()> modules) {
  ::testing::AddGlobalTestEnvironment(new ModulesEnvironment(modules));
  return true;
}

}  // namespace velmo::test
