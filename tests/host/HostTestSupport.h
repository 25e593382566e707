// Shared set-up of the host tests: a clean runtime, the host classes registered, a scripted host
// activity that records every command, and the receiver object the host addresses.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiClasses.h"
#include "host/AdHooks.h"
#include "host/ClientIdeMessage.h"
#include "host/ClientIdeSystem.h"
#include "host/DesktopHost.h"
#include "host/HostActivity.h"
#include "host/HostClasses.h"
#include "host/HostPicture.h"
#include "host/HostViews.h"
#include "i18n/I18nClasses.h"
#include "i18n/LanguageManager.h"

namespace velmo::test {

struct ScriptedHost : HostActivity {
  std::vector<SentCommand> sent;
  bool Call(const std::string& method, const std::string& arg) override {
    sent.push_back({method, arg});
    return true;
  }
  std::vector<SentCommand> Take() { return std::exchange(sent, {}); }
};

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Get().Reset();
    RegisterUiClasses();
    RegisterHostClasses();
    RegisterI18nClasses();
    Log::SetConsole(false);
    HostActivity::SetCurrent(&host);
    receiver = MakeReceiver();
    host.Take();
    Log::TakeLines();
  }
  void TearDown() override {
    Runtime::Get().Reset();
    HostActivity::SetCurrent(nullptr);
    HostViews::Clear();
    HostPictures::Clear();
    AdHooks::Clear();
    LanguageManager::ResetRun();
    LanguageManager::languageOverride.reset();
  }

  // The receiver on its own object, as the app's first scene carries it.
  static ClientIdeMessage* MakeReceiver(const char* name = ClientIdeMessage::kObjectName) {
    auto g = std::make_unique<GameObject>(name);
    auto* m = g->AddComponent<ClientIdeMessage>();
    SceneManager::Get().persistentScene().AddRoot(std::move(g));
    return m;
  }
  // A plain object at the root of the persistent scene (tests have no scene file).
  static GameObject* MakeObject(const std::string& name, GameObject* parent = nullptr) {
    auto g = std::make_unique<GameObject>(name);
    if (parent) return parent->AddChild(std::move(g));
    return SceneManager::Get().persistentScene().AddRoot(std::move(g));
  }
  static void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) Runtime::Get().Frame(1.0 / 60);
  }
  static std::vector<std::string> Lines() { return Log::TakeLines(); }
  static int Count(const std::vector<std::string>& lines, const std::string& part) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }

  ScriptedHost host;
  ClientIdeMessage* receiver = nullptr;
};

}  // namespace velmo::test
