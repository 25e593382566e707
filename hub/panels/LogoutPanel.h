// The logout confirmation: yes logs out through the host, no closes it.
#pragma once

#include "engine/Handle.h"
#include "hub/panels/BasePanel.h"

namespace velmo {

class Button;

class LogoutPanel : public BasePanel {
  VELMO_CLASS(LogoutPanel)
 public:
  Handle<Button> noBtn;
  Handle<Button> yesBtn;

  void Init() override;
  void ShowPanel() override;                                // pop-in, then AdCom
  void HidePanel(std::function<void()> callback) override;  // fade-out, then AdHome
  void LogoutGame();                                        // AdLogout
};

}  // namespace velmo
