// The assist options, a group of their own opened from the settings panel: "more patience", "more
// time" and "no wrong taps", each a switch that flips its stored setting (hub/Assists.h) and shows
// whether it is on, in the run's language. Closing it goes back to the settings panel.
#pragma once

#include "engine/Handle.h"
#include "hub/panels/BasePanel.h"

namespace velmo {

class Button;
class Text;

class AssistPanel : public BasePanel {
  VELMO_CLASS(AssistPanel)
 public:
  Handle<Button> closeBtn;
  Handle<Button> patienceBtn;
  Handle<Button> timeBtn;
  Handle<Button> wrongTapsBtn;
  Handle<Text> patienceLabel;
  Handle<Text> timeLabel;
  Handle<Text> wrongTapsLabel;

  void Init() override;

  void OnMorePatience();  // the switches: each flips its stored setting
  void OnMoreTime();
  void OnNoWrongTaps();
  void OnClose();
  void ShowSwitches();  // the labels as the stored settings are
};

}  // namespace velmo
