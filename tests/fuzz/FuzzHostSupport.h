// A runtime for the host fuzz targets: host classes registered, logs kept off the console, the
// desktop host installed and one receiver with default pictures, made once per process.
#pragma once

#include <memory>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "host/ClientIdeMessage.h"
#include "host/DesktopHost.h"
#include "host/HostModule.h"
#include "i18n/I18nModule.h"

namespace velmo::fuzz {

// Takes the game's commands and answers none: the fuzz input is the only host message.
struct SilentHost : HostActivity {
  bool Call(const std::string&, const std::string&) override { return true; }
};

inline ClientIdeMessage* Receiver() {
  static ClientIdeMessage* r = [] {
    Log::SetConsole(false);
    RegisterI18nModule();
    RegisterHostModule();
    DesktopHostConfig c;
    c.video = VideoPolicy::Manual;
    DesktopHost::Get().SetConfig(c);
    DesktopHost::Get().Install();  // its queue delivers the fuzz input between frames
    static SilentHost silent;
    HostActivity::SetCurrent(&silent);
    auto g = std::make_unique<GameObject>(ClientIdeMessage::kObjectName);
    auto* m = g->AddComponent<ClientIdeMessage>();
    m->customizeImgArr = {{"d1"}, {"d2"}, {"d3"}, {"d4"}};
    SceneManager::Get().persistentScene().AddRoot(std::move(g));
    return m;
  }();
  return r;
}

}  // namespace velmo::fuzz
