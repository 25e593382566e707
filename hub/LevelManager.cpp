#include "hub/LevelManager.h"

#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"

namespace velmo {

void LevelManager::Describe(ClassBuilder<LevelManager>& c) {
  c.VELMO_FIELD(Levels)
      .VELMO_FIELD(currentLevel)
      .VELMO_FIELD(level)
      .VELMO_FIELD(levelPPName)
      .VELMO_OP(StartLevel)
      .VELMO_OP(InitLevel);
}

namespace {
// The class-wide instance starts over with the runtime (a new store in tests).
struct LevelReset : System {
  void Reset() override {
    LevelManager& m = LevelManager::Instance();
    m.currentLevel = 1;
    m.level = 1;
    m.levelPPName = "VelmoLevel";
  }
};
}  // namespace

LevelManager& LevelManager::Instance() {
  // Never freed: a component must not outlive the runtime's tables at program exit.
  static LevelManager* instance = [] {
    static LevelReset reset;
    Runtime::Get().AddSystem(&reset);
    return new LevelManager();
  }();
  return *instance;
}

int LevelManager::Level() {
  if (level == 0) level = Store::Get().GetInt(levelPPName);
  return level;
}

void LevelManager::Level(int value) {
  level = value;
  Store::Get().SetInt(levelPPName, level);
  Store::Get().Save();
}

void LevelManager::StartLevel() { SceneManager::Get().LoadScene("GameScene"); }

void LevelManager::InitLevel() {
  if (Levels.empty()) return;
  for (auto& h : Levels)
    if (GameObject* g = h.get()) g->SetActive(false);
  const int n = static_cast<int>(Levels.size());
  int index = 0;
  if (level > n) {
    index = Random::Int(0, n - 1);
  } else {
    index = level - 1;
    if (index < 0) index = 1;
  }
  // A level of 0 or less with a single object would point past the end: show that one object.
  if (index >= n) {
    Log::Warn("LevelManager: level " + std::to_string(level) + " has no object among " + std::to_string(n) +
              "; showing the first");
    index = 0;
  }
  currentLevel = index;
  if (GameObject* g = Levels[static_cast<size_t>(index)].get()) g->SetActive(true);
  else Log::Warn("LevelManager: Levels[" + std::to_string(index) + "] is not set");
}

}  // namespace velmo
