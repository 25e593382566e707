// The start screen: a background the host may replace (custom image 2) and a loading bar; when the
// bar is full the consent screen ("PrivacyPolicy") loads under it and the panel fades out. The consent
// screen goes straight on to the hub's main screen once the player has agreed, so a later start meets
// the hub as before.
// Shown by StartScene when the app's first scene starts; Init runs on its first active frame.
#pragma once

#include <cstdint>

#include "engine/Handle.h"
#include "hub/panels/BasePanel.h"

namespace velmo {

class Image;
class Slider;
class Text;

class StartPanel_New : public BasePanel {
  VELMO_CLASS(StartPanel_New)
 public:
  static constexpr const char* kNextScene = "PrivacyPolicy";
  static constexpr int kImageIndex = 2;

  Handle<Slider> slider;  // the loading bar, value 0..1
  Handle<Image> bgImg;    // full-screen background
  Handle<Image> fillImg;  // the bar's fill
  Handle<Text> loadText;  // the bar's caption
  float loadSpeed = 1;    // seconds of game time, each of the bar's two steps

  bool barStarted = false;  // the picture arrived and the bar run began
  uint64_t loadTicket = 0;  // its load of the main screen dates from Init: a load asked for since wins

  void Init() override;
  void ShowPanel() override;  // activates, bar to 0; no pop-in
  void GoMain();              // the bar is full
};

}  // namespace velmo
