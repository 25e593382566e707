// Shows or hides the hub's ad buttons and the support e-mail text from the channel configuration,
// asked for when its scene starts. Its buttons call the policy page and the more-games page.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace velmo {

class Text;

class AdShowView : public Behaviour {
  VELMO_CLASS(AdShowView)
 public:
  Handle<GameObject> iconCamera;
  Handle<GameObject> policyButton;  // shown when ysclBtn
  Handle<GameObject> moreButton;    // shown when moreGames
  Handle<GameObject> resButton;     // shown when showLogout
  Handle<Text> emailText;           // shown when showMail: "客服邮箱:" / "Email:" + mail

  void Start() override;
  void OnClickPolicyButton();
  void OnClickMoreButton();
  bool WantsUpdate() const override { return false; }
};

}  // namespace velmo
