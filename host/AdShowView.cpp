/*
 * Fits the hub's buttons and support text to the channel configuration. Start sends the request
 * and the view is updated later, in the callback; until then the objects keep the state the scene
 * gave them. The click operations only pass on to AdShow.
 */
#include "host/AdShowView.h"

#include "engine/Describe.h"
#include "engine/ui/Text.h"
#include "host/AdShow.h"
#include "host/ClientIde.h"
#include "host/ClientIdeSystem.h"

namespace velmo {

void AdShowView::Describe(ClassBuilder<AdShowView>& c) {
  c.VELMO_FIELD(iconCamera)
      .VELMO_FIELD(policyButton)
      .VELMO_FIELD(moreButton)
      .VELMO_FIELD(resButton)
      .VELMO_FIELD(emailText)
      .VELMO_OP(OnClickPolicyButton)
      .VELMO_OP(OnClickMoreButton);
}

void AdShowView::Start() {
  // The callback holds a handle rather than this, because the answer can come after the view is
  // destroyed.
  Handle<AdShowView> self(this);
  ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([self](const ChannelObj& c) {
                             AdShowView* v = self.get();
                             if (!v) return;  // its scene is gone
                             if (GameObject* g = v->policyButton.get()) g->SetActive(c.ysclBtn);
                             if (GameObject* g = v->moreButton.get()) g->SetActive(c.moreGames);
                             if (GameObject* g = v->resButton.get()) g->SetActive(c.showLogout);
                             // The label's language is chosen when the answer arrives. The text is
                             // written even when showMail has just hidden its object.
                             if (Text* t = v->emailText.get()) {
                               t->go().SetActive(c.showMail);
                               t->setText(AdShow::AdFanYi("客服邮箱:", "Email:") + c.mail);
                             }
                           }));
}

void AdShowView::OnClickPolicyButton() { AdShow::AdYscl(); }
void AdShowView::OnClickMoreButton() { AdShow::AdMore(); }

}  // namespace velmo
