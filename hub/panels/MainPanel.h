// The hub's main screen: one entrance per game, privacy, more games and settings, over a background
// the host may replace (custom image 1). Its Init stamps the first run (full stamina, once), shows the
// buttons and entrances the channel allows, and wires the buttons.
// Shown by MenuScene when "All_MainScene" starts; hidden by LoadScene when a game is entered.
#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "hub/panels/BasePanel.h"

namespace velmo {

class Button;
class Image;

class MainPanel : public BasePanel {
  VELMO_CLASS(MainPanel)
 public:
  static constexpr int kImageIndex = 1;

  Handle<Button> playOneBtn;  // the burger game
  Handle<Button> playTwoBtn;  // the cafe game
  Handle<Button> privacyBtn;
  Handle<Button> moveBtn;  // more games
  Handle<Button> settingBtn;
  Handle<Image> bg;
  std::vector<Handle<GameObject>> sceneEntrance;  // in the order of the host's entrance flags
  std::string firstValueName = "FirstTestValue";  // stored-key name of the first-run marker

  void Init() override;
  void ShowPanel() override;                                // activates, asks for its background; no pop-in
  void HidePanel(std::function<void()> callback) override;  // gone at once, then the base fade-out

  void PlayOne();  // the burger entrance
  void PlayTwo();  // the cafe entrance
};

}  // namespace velmo
