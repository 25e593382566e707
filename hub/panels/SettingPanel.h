// The hub's settings panel: the support e-mail line and the exit and logout buttons, each shown as the
// host's channel configuration says. Exiting shows the exit confirmation only when the channel allows
// it (exitbool); until the channel answer arrives, exit goes straight to the host.
// - The tap-to-carry switch (stored "tapToCarry", 1 on, off by default) lets a player who cannot hold a
//   button carry the cafe's items by clicking once to pick up and once to put down.
#pragma once

#include "engine/Handle.h"
#include "hub/panels/BasePanel.h"

namespace velmo {

class Button;
class Text;

class SettingPanel : public BasePanel {
  VELMO_CLASS(SettingPanel)
 public:
  static constexpr int kEmailMinFontSize = 20;  // reference pixels: a long address shrinks no further

  Handle<Button> closeBtn;
  Handle<Button> exitBtn;
  Handle<Button> logoutBtn;
  bool exitbool = false;      // the channel's showExit: exit through the confirmation
  Handle<Text> email;         // the support e-mail line
  Handle<Button> assistsBtn;  // opens the assist options (AssistPanel)
  Handle<Button> tapToCarryBtn;
  Handle<Text> tapToCarryLabel;

  static constexpr const char* kTapToCarryKey = "tapToCarry";

  void Init() override;
  void ShowPanel() override;                                // pop-in, then a native ad
  void HidePanel(std::function<void()> callback) override;  // fade-out, then AdHome

  void OnExit();        // the exit button
  void OnLogout();      // the logout button
  void OnClose();       // the close button
  void OnTapToCarry();  // the tap-to-carry switch: flips the stored setting
  void OnAssists();     // the assists button
  void ShowTapToCarry();
};

}  // namespace velmo
