// Shared set-up of the host tests: a clean runtime, the host classes registered, a scripted host
// activity that records every command, and the receiver object the host addresses.
#pragma once

#include <gtest/gtest.h>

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
#include "host/AdHooks.h"
#include "host/ClientIdeMessage.h"
#include "host/ClientIdeSystem.h"
#include "host/DesktopHost.h"
#include "host/HostActivity.h"
#include "host/HostPicture.h"
#include "host/HostViews.h"
#include "i18n/LanguageManager.h"
#include "tests/support/RuntimeTest.h"

namespace velmo::test {

struct ScriptedHost : HostActivity {
  std::vector<SentCommand> sent;
  bool Call(const std::string& method, const std::string& arg) override {
    sent.push_back({method, arg});
    return true;
  }
  std::vector<SentCommand> Take() { return std::exchange(sent, {}); }
};

class HostTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    HostActivity::SetCurrent(&host);
    receiver = MakeReceiver();
    host.Take();
    Log::TakeLines();
  }
  void TearDown() override {
    RuntimeTest::TearDown();
    HostActivity::SetCurrent(nullptr);
    HostViews::Clear();
    HostPictures::Clear();
  }

  // The receiver on its own object, as the app's first scene carries it.
  static ClientIdeMessage* MakeReceiver(const char* name = ClientIdeMessage::kObjectName) {
    auto g = std::make_unique<GameObject>(name);
    auto* m = g->AddComponent<ClientIdeMessage>();
    Root(std::move(g));
    return m;
  }
  // A plain object at the root of the persistent scene (tests have no scene file).
  static GameObject* MakeObject(const std::string& name, GameObject* parent = nullptr) {
    return parent ? Child(parent, name) : Root(name);
  }
  static void Frames(int n = 1) { RuntimeTest::Frames(n); }
  static std::vector<std::string> Lines() { return Log::TakeLines(); }
  static int Count(const std::vector<std::string>& lines, const std::string& part) {
    return static_cast<int>(LinesWith(lines, part).size());
  }

  ScriptedHost host;
  ClientIdeMessage* receiver = nullptr;
};

}  // namespace velmo::test
