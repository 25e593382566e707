/*
 * Offers stamina for a rewarded video and wires the panel's two buttons to UIManager and the host.
 * A tap on the free button requests the video; a true answer pays into BrawnManager, hides the
 * panel and raises an alert. On a false answer nothing is paid and the panel stays open, so the
 * player can try again.
 */
#include "hub/panels/BrawnPanel.h"

#include "engine/Describe.h"
#include "engine/ui/Button.h"
#include "host/AdShow.h"
#include "host/ClientIdeSystem.h"
#include "hub/BKMusic.h"
#include "hub/BrawnManager.h"
#include "hub/panels/UIManager.h"

namespace velmo {

void BrawnPanel::Describe(ClassBuilder<BrawnPanel>& c) {
  RegisterBase(c).VELMO_FIELD(noBtn).VELMO_FIELD(freeBtn).VELMO_OP(GetBrawn);
}

void BrawnPanel::Init() {
  Handle<BrawnPanel> self(this);
  if (Button* b = noBtn.get())
    b->AddListener([] {
      UIManager::Instance().HidePanel<BrawnPanel>();
      BKMusic::PlayButtonSound();
    });
  if (Button* b = freeBtn.get())
    b->AddListener([self] {
      if (auto* p = self.get()) p->GetBrawn();
      BKMusic::PlayButtonSound();
    });
}

void BrawnPanel::ShowPanel() {
  PanelFadeIn();
  AdShow::AdCom();
}

void BrawnPanel::HidePanel(std::function<void()> callback) {
  PanelFadeOut();
  hideCellBack = std::move(callback);
  AdShow::AdHome();
}

void BrawnPanel::GetBrawn() {
  // The reward does not need the panel: an answer that comes after it closed still pays.
  ClientIdeSystem::Control("ADShowVideo", std::string("Brawns"), true, BoolCallback([](bool watched) {
                             if (!watched) {
                               AdShow::AdAlert("领取体力失败!", "Failed to collect brawns!");
                               return;
                             }
                             BrawnManager::Instance().AddBrawns(kReward);
                             UIManager::Instance().HidePanel<BrawnPanel>();
                             // The 10 in both texts is typed by hand, so a change of kReward needs
                             // the same change here.
                             AdShow::AdAlert("恭喜成功领取10体力!", "Congratulations on successfully get 10 brawns!");
                           }));
}

}  // namespace velmo
