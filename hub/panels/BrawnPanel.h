// The stamina offer: watch a rewarded video for 10 stamina (no cap). Opening it and closing it tell
// the ad facade; the outcome of the video is shown by the host's alert.
#pragma once

#include "engine/Handle.h"
#include "hub/panels/BasePanel.h"

namespace velmo {

class Button;

class BrawnPanel : public BasePanel {
  VELMO_CLASS(BrawnPanel)
 public:
  static constexpr int kReward = 10;

  Handle<Button> noBtn;    // close
  Handle<Button> freeBtn;  // watch a video

  void Init() override;
  void ShowPanel() override;                                // pop-in, then AdCom
  void HidePanel(std::function<void()> callback) override;  // fade-out, then AdHome
  void GetBrawn();
};

}  // namespace velmo
