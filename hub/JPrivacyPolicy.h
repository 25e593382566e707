// The consent screen: when its scene starts it leads on to the scene of build index 1 at once if consent
// is stored, and otherwise shows the consent form, so a first run asks before the hub. The host can ask
// it (callSHowPP) to show the form, or to go on ("jump").
// - Consent is the text "Agreed" under "Agree to the privacy policy" (compared exactly). It is saved
//   the moment the player agrees, so a crash on the next screen does not ask again.
// - The runtime lays every canvas out on one reference screen and has no canvas scaler; the match and
//   reference resolution chosen for the screen's shape are kept here for whoever scales the canvas.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "host/HostViews.h"

namespace velmo {

class JPrivacyPolicy : public Behaviour, public PrivacyScreen {
  VELMO_CLASS(JPrivacyPolicy)
 public:
  static constexpr const char* kConsentKey = "Agree to the privacy policy";
  static constexpr const char* kAgreed = "Agreed";

  Handle<GameObject> view;  // the consent form

  float matchWidthOrHeight = 0;  // 1: match height (wide screens), 0: match width
  Vec2 referenceResolution{576, 1024};

  void openGame() override;     // loads the scene of build index 1
  void showPPScene() override;  // stored consent goes on, else shows the form
  void showPP();                // the host's policy page
  void onEnter();               // agree
  void onExit();                // decline: the host quits

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace velmo
