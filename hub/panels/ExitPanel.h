// The exit confirmation. Opening it asks the channel first: a channel without the game's own exit
// screen quits through the host and the panel never pops in; otherwise it pops in over the settings.
// Closing it tells the ad facade nothing (unlike the other pop-ups).
#pragma once

#include "engine/Handle.h"
#include "hub/panels/BasePanel.h"

namespace velmo {

class Button;

class ExitPanel : public BasePanel {
  VELMO_CLASS(ExitPanel)
 public:
  Handle<Button> noBtn;
  Handle<Button> yesBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> callback) override;
  void ExitGame();  // AdQuit
};

}  // namespace velmo
