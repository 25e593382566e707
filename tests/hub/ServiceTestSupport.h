// Shared set-up of the hub service tests: the game booted by the harness on the demo scene, with the
// receiver of host answers the hub relies on, a channel configuration of the test's choosing and the
// hub's sound player from its template.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "host/ClientIdeMessage.h"
#include "host/DesktopHost.h"
#include "hub/panels/UIManager.h"
#include "i18n/LanguageManager.h"
#include "tests/support/Harness.h"

namespace velmo::test {

struct ChannelFlags {
  bool showExit = true;
  bool showMail = false;
  bool showLogout = false;
  std::string mail = "help@velmo.test";
};

inline std::string ChannelText(const ChannelFlags& f) {
  nlohmann::json j = {{"channelName", "test"},  {"platform", "Pc"},       {"mail", f.mail},
                      {"showExit", f.showExit}, {"showMail", f.showMail}, {"showLogout", f.showLogout},
                      {"safeSize", 0}};
  return j.dump();
}

class HubServiceTest : public ::testing::Test {
 protected:
  // Boots on the demo scene; `flags` become the desktop host's channel answer.
  void Boot(const ChannelFlags& flags = {}, const std::string& lang = "en") {
    HarnessOptions o;
    o.lang = lang;
    h_.emplace(o);
    DesktopHostConfig cfg;
    cfg.channel = ChannelText(flags);
    cfg.video = VideoPolicy::Manual;
    DesktopHost::Get().SetConfig(cfg);
    ASSERT_TRUE(h_->Load("Demo"));
    if (!ClientIdeMessage::Instance) {
      GameObject* r = SceneManager::Get().persistentScene().AddRoot(std::make_unique<GameObject>("ClientIdeMessage"));
      r->AddComponent<ClientIdeMessage>();
    }
    // The language is decided by the first language manager, which the game's first scene carries.
    SceneManager::Get()
        .persistentScene()
        .AddRoot(std::make_unique<GameObject>("Language"))
        ->AddComponent<LanguageManager>();
    h_->Frames(2);
    h_->TakeSent();
    h_->TakeLog();
  }
  void TearDown() override { h_.reset(); }

  Harness& h() { return *h_; }

  template <class T>
  T* Panel() {
    return dynamic_cast<T*>(UIManager::Instance().Live(T::kClassName));
  }
  static int Count(const std::vector<SentCommand>& sent, const std::string& name, const std::string& param) {
    return static_cast<int>(std::count(sent.begin(), sent.end(), SentCommand{name, param}));
  }
  static int CountName(const std::vector<SentCommand>& sent, const std::string& name) {
    return static_cast<int>(
        std::count_if(sent.begin(), sent.end(), [&](const SentCommand& c) { return c.name == name; }));
  }
  // The alert texts sent since the last TakeSent.
  static std::vector<std::string> Alerts(const std::vector<SentCommand>& sent) {
    std::vector<std::string> out;
    for (auto& c : sent)
      if (c.name == "ADShowAlert") out.push_back(c.param);
    return out;
  }

  std::optional<Harness> h_;
};

}  // namespace velmo::test
