// Button handlers a game's own screens use to reach the hub and the host: back to the hub behind the
// loading screen, the game's exit and logout confirmations, privacy, more games, logout and quit.
// Bound to buttons in the games' scenes; holds no state beyond the two confirmation objects.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace velmo {

class InFoScript : public Behaviour {
  VELMO_CLASS(InFoScript)
 public:
  static constexpr const char* kHubScene = "All_MainScene";

  Handle<GameObject> exitScreen;    // the game's own exit confirmation
  Handle<GameObject> logoutScreen;  // the game's own logout confirmation
  // Set in the scenes, not read.
  Handle<GameObject> SHOWEX;
  Handle<GameObject> SHOWLOG;
  Handle<GameObject> YINSIcl;
  Handle<GameObject> MOREGAME;
  Handle<GameObject> email;
  std::string EMAil;

  void ExitBack();  // back to the hub behind the loading screen; the burger menu music stops
  void ShowLogOut();
  void YSCL();
  void MoreGs();
  void BtnLogout();
  void YesButtonClicked();
  void ExitAndLogOff();
  void ShowMail(bool showmail);  // does nothing

  bool WantsUpdate() const override { return false; }

  // ExitBack's completion step: the hub's scene, and the burger game's menu music off.
  static void BackToHub();
};

}  // namespace velmo
