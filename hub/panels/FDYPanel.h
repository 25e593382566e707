// The "Lucky bag rain" promotion panel: an intro form with an open button, then the rain form where
// buttons fall for 20 s (RainAnime). Enough taps on rain buttons ask the host for the event's video
// and hide the panel; the countdown running out hides it without a request.
// - Made by UIManager from "UI/FDYPanel" for each event and destroyed after hiding, so btnMax is drawn
//   again every time. Stops game time from ShowPanel until it hides; its own steps run in real time.
#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "hub/RainAnime.h"
#include "hub/panels/BasePanel.h"

namespace velmo {

class FDYPanel : public BasePanel {
  VELMO_CLASS(FDYPanel)
 public:
  static constexpr const char* kEventTag = "FDY";  // the event object destroyed when the panel hides

  Handle<RainAnime> rainAnime;
  Handle<GameObject> fdItem;  // the picture that pops in; child 0 is animated
  Handle<Button> closeBtn;
  Handle<Button> openBtn;
  Handle<GameObject> OpenForm;  // the intro with the open button
  Handle<GameObject> FDYForm;   // the rain
  int btnNum = 0;               // rain buttons tapped so far
  int btnMax = 5;               // taps needed; drawn from 3..7 when the panel starts
  int closeBtnTime = 5;         // seconds of real time before the close button shows

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> callback) override;

  void FDBtnClick();  // a tapped rain button
};

}  // namespace velmo
