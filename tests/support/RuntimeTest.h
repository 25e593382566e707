// A clean runtime for tests that build their objects in code: the set-up every engine-level suite
// shares (log off the console, the runtime reset, the log drained), objects placed in the persistent
// scene, frames on the 60 fps step, and a guard that points the assets root elsewhere for a while.
// - RuntimeTest resets in SetUp and TearDown; a fixture that overrides them calls the base first.
// - Roots go to the persistent scene, which every global look-up and the quit step see.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"

namespace velmo::test {

// Log off the console, Runtime::Get().Reset(), and the log lines left by earlier tests dropped.
void ResetRuntime();
// `n` frames of `dt` seconds of real time each.
void Frames(int n, double dt = 1.0 / 60);
// A new root object of the persistent scene (placed, so it wakes now when active).
GameObject* AddRoot(const std::string& name, bool active = true);
GameObject* AddRoot(std::unique_ptr<GameObject> go);
GameObject* AddChild(GameObject* parent, const std::string& name, bool active = true);
// The lines that contain `part`, in order.
std::vector<std::string> LinesWith(const std::vector<std::string>& lines, std::string_view part);

class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetRuntime(); }
  void TearDown() override;

  static GameObject* Root(const std::string& name, bool active = true) { return AddRoot(name, active); }
  static GameObject* Root(std::unique_ptr<GameObject> go) { return AddRoot(std::move(go)); }
  static GameObject* Child(GameObject* parent, const std::string& name, bool active = true) {
    return AddChild(parent, name, active);
  }
  static void Frame() { Frames(1); }
  static void Frames(int n, double dt = 1.0 / 60) { test::Frames(n, dt); }
};

// Points Resources at `dir` for its lifetime and puts the previous root back after (template and clip
// caches follow the root).
class AssetsRoot {
 public:
  explicit AssetsRoot(const std::string& dir);
  ~AssetsRoot();
  AssetsRoot(const AssetsRoot&) = delete;
  AssetsRoot& operator=(const AssetsRoot&) = delete;

 private:
  std::string previous_;
};

}  // namespace velmo::test
