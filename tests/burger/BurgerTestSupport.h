// Shared set-up of the burger tests: a clean runtime, an empty in-memory store, the burger classes
// registered and every class-wide field back to its start-of-program value (the runtime reset's).
#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "burger/BurgerClasses.h"
#include "burger/menus/SoundManager.h"
#include "burger/play/AnimEvents.h"
#include "burger/play/CharacterParser.h"
#include "burger/play/GlobalVariables.h"
#include "burger/play/LevelGenerator.h"
#include "burger/play/LevelsParser.h"
#include "engine/EngineModule.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/SceneQuery.h"
#include "engine/Store.h"
#include "i18n/LanguageManager.h"

namespace velmo::burgertest {

// Every registered class-wide field back to its start value, as the runtime reset does (registered
// first: the start values are the ones registration saw), and English.
inline void ResetBurgerState() {
  RegisterBurgerClasses();
  Registry::Get().ResetClassWide();
  LanguageManager::mLanguage = Language::English;
}

class BurgerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineModule();
    RegisterBurgerClasses();
    Log::SetConsole(false);
    Runtime::Get().Reset();
    Store::Get().DeleteAll();
    ResetBurgerState();
    Log::TakeLines();
  }
  void TearDown() override {
    Runtime::Get().Reset();
    Store::Get().DeleteAll();
    ResetBurgerState();
    Resources::SetRoot("");
  }
  static GameObject* AddRoot(std::unique_ptr<GameObject> go) {
    return SceneManager::Get().persistentScene().AddRoot(std::move(go));
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Runtime::Get().Frame(1.0 / 60);
  }
  static bool Logged(const std::string& part) {
    for (const std::string& l : Log::TakeLines())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

}  // namespace velmo::burgertest
