/*
 * Asks the host before it shows the exit confirmation; the yes button then hands the quit to the
 * host. The pop-in waits inside the host's callback, so the state does not become Shown before
 * that runs.
 */
#include "hub/panels/ExitPanel.h"

#include "engine/Describe.h"
#include "engine/ui/Button.h"
#include "host/AdShow.h"
#include "hub/panels/UIManager.h"

namespace velmo {

void ExitPanel::Describe(ClassBuilder<ExitPanel>& c) {
  RegisterBase(c).VELMO_FIELD(noBtn).VELMO_FIELD(yesBtn).VELMO_OP(ExitGame);
}

void ExitPanel::Init() {
  Handle<ExitPanel> self(this);
  if (Button* b = noBtn.get()) b->AddListener([] { UIManager::Instance().HidePanel<ExitPanel>(); });
  if (Button* b = yesBtn.get())
    b->AddListener([self] {
      if (auto* p = self.get()) p->ExitGame();
    });
}

void ExitPanel::ShowPanel() {
  Handle<ExitPanel> self(this);
  AdShow::AdQuitFrom([self] {
    ExitPanel* p = self.get();
    if (!p) return;  // hidden and destroyed before the host answered
    AdShow::AdCom();
    p->PanelFadeIn();
  });
}

void ExitPanel::HidePanel(std::function<void()> callback) {
  PanelFadeOut();
  // Can be stored after the fade has started, because PanelFadeOut reads it only when its fade
  // sequence completes.
  hideCellBack = std::move(callback);
}

void ExitPanel::ExitGame() { AdShow::AdQuit(); }

}  // namespace velmo
