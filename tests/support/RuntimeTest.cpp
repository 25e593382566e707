/*
 * Resets the shared runtime, steps it and places objects for tests built in code. Every root goes
 * through the unique_ptr form of AddRoot into the persistent scene, which then owns it, and
 * callers get a plain pointer back. AssetsRoot saves the current root before it sets its own.
 */
#include "tests/support/RuntimeTest.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace velmo::test {

void ResetRuntime() {
  Log::SetConsole(false);
  Runtime::Get().Reset();
  // Drained last, so lines logged by the reset itself go too.
  Log::TakeLines();
}

void Frames(int n, double dt) {
  for (int i = 0; i < n; ++i) Runtime::Get().Frame(dt);
}

GameObject* AddRoot(const std::string& name, bool active) {
  auto g = std::make_unique<GameObject>(name);
  // Switched off before it is placed, so joining the scene does not wake it.
  if (!active) g->SetActive(false);
  return AddRoot(std::move(g));
}

GameObject* AddRoot(std::unique_ptr<GameObject> go) {
  return SceneManager::Get().persistentScene().AddRoot(std::move(go));
}

GameObject* AddChild(GameObject* parent, const std::string& name, bool active) {
  auto g = std::make_unique<GameObject>(name);
  if (!active) g->SetActive(false);
  return parent->AddChild(std::move(g));
}

std::vector<std::string> LinesWith(const std::vector<std::string>& lines, std::string_view part) {
  std::vector<std::string> out;
  for (const auto& l : lines)
    if (l.find(part) != std::string::npos) out.push_back(l);
  return out;
}

void RuntimeTest::TearDown() { Runtime::Get().Reset(); }

AssetsRoot::AssetsRoot(const std::string& dir) : previous_(Resources::Root()) { Resources::SetRoot(dir); }

AssetsRoot::~AssetsRoot() { Resources::SetRoot(previous_); }

}  // namespace velmo::test
