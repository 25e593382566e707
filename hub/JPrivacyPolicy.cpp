#include "hub/JPrivacyPolicy.h"

#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "host/ClientIdeMessage.h"
#include "host/ClientIdeSystem.h"

namespace velmo {

void JPrivacyPolicy::Describe(ClassBuilder<JPrivacyPolicy>& c) {
  c.VELMO_FIELD(view)
      .VELMO_MEMBER(matchWidthOrHeight)
      .VELMO_MEMBER(referenceResolution)
      .VELMO_OP(openGame)
      .VELMO_OP(showPPScene)
      .VELMO_OP(showPP)
      .VELMO_OP(onEnter)
      .VELMO_OP(onExit);
}

void JPrivacyPolicy::Awake() { HostViews::Privacy().Register(this, this); }
void JPrivacyPolicy::OnDestroy() { HostViews::Privacy().Unregister(this); }

void JPrivacyPolicy::Start() {
  if (GameObject* v = view.get()) v->SetActive(false);
  if (kReferenceWidth > kReferenceHeight) {
    matchWidthOrHeight = 1;
    referenceResolution = {1024, 576};
  } else {
    matchWidthOrHeight = 0;
    referenceResolution = {576, 1024};
  }
  // Going on at once would leave the form to a host message that has to arrive within this very
  // frame; asking here shows it on every first run and still goes straight on once agreed.
  showPPScene();
}

void JPrivacyPolicy::openGame() {
  // The scene list belongs to the app, which sets how build index 1 is opened.
  if (ClientIdeMessage::OpenGame) ClientIdeMessage::OpenGame();
  else Log::Warn("JPrivacyPolicy: no scene list to open the game from");
}

void JPrivacyPolicy::showPPScene() {
  if (Store::Get().GetString(kConsentKey) == kAgreed) {
    openGame();
    return;
  }
  if (GameObject* v = view.get()) v->SetActive(true);
}

void JPrivacyPolicy::showPP() { ClientIdeSystem::Control("YinSiZhengCe", std::string()); }

void JPrivacyPolicy::onEnter() {
  Store::Get().SetString(kConsentKey, kAgreed);
  Store::Get().Save();
  openGame();
}

void JPrivacyPolicy::onExit() { ClientIdeSystem::Control("ADShowQuit", std::string()); }

}  // namespace velmo
