// The cafe game's menu ("Menu-cafe"): free play, the career map, the shop, the coin packs, coins for a
// video, and the ways out (back to the hub, logout and quit as the host's channel allows them).
// - Its buttons call the tapManager handlers as the scene binds them; exit, privacy, more games, logout
//   and coins are wired when the scene starts.
// - Sets the game-time scale back to 1 when it starts: a level left paused must not freeze the menu.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Refs.h"

namespace velmo {

class Button;
class Text;

class MenuController : public Behaviour {
  VELMO_CLASS(MenuController)
 public:
  static constexpr int kVideoCoins = 200;

  AudioClipRef tapSfx;
  Handle<Text> playerMoney;
  Handle<Button> exitBtn, ysclBtn, mgBtn, logoutBtn, Coins;
  Handle<GameObject> exitPanel, logoutPanel, coinsPanel;

  void Start() override;
  bool WantsUpdate() const override { return false; }

  void PlayerMoney();  // the balance text from the stored "PlayerMoney"
  void tapManager1();  // free play
  void tapManager2();  // career map
  void tapManager3();  // shop
  void tapManager4();  // coin packs
  void yesQuit();
  void yesLogout();
  void No();
  void Video();
  void VideoNo();
  // The quit button: the quit confirmation when the channel shows one, else straight to the host.
  void ShowExitPanel();
  Task ShowMenu();  // 1 s of real time, then the loading screen back to the hub

 private:
  void Logout();
  void playSfx();
};

}  // namespace velmo
