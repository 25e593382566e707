/*
 * Asks the player to confirm a logout: yes passes the request to the host with AdLogout, no has
 * UIManager fade the panel out and destroy it.
 */
#include "hub/panels/LogoutPanel.h"

#include "engine/Describe.h"
#include "engine/ui/Button.h"
#include "host/AdShow.h"
#include "hub/panels/UIManager.h"

namespace velmo {

void LogoutPanel::Describe(ClassBuilder<LogoutPanel>& c) {
  RegisterBase(c).VELMO_FIELD(noBtn).VELMO_FIELD(yesBtn).VELMO_OP(LogoutGame);
}

void LogoutPanel::Init() {
  // The yes listener holds a handle, so a click after the panel is destroyed finds null and does
  // nothing.
  Handle<LogoutPanel> self(this);
  if (Button* b = noBtn.get()) b->AddListener([] { UIManager::Instance().HidePanel<LogoutPanel>(); });
  if (Button* b = yesBtn.get())
    b->AddListener([self] {
      if (auto* p = self.get()) p->LogoutGame();
    });
}

void LogoutPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void LogoutPanel::HidePanel(std::function<void()> callback) {
  BasePanel::HidePanel(std::move(callback));
  AdShow::AdHome();
}

void LogoutPanel::LogoutGame() { AdShow::AdLogout(); }

}  // namespace velmo
