// The loading screen between the hub and a game: shown (ShowPanel), then started with GoMain(action);
// it asks for its background (custom image 3), fills its bar, runs `action` and fades out.
// Used by LoadScene, InFoScript.ExitBack and the cafe game's screens, always as ShowPanel, GetPanel, GoMain.
#pragma once

#include <functional>

#include "engine/Handle.h"
#include "hub/panels/BasePanel.h"

namespace velmo {

class Image;
class Slider;
class Text;

class LoadPanel : public BasePanel {
  VELMO_CLASS(LoadPanel)
 public:
  static constexpr int kImageIndex = 3;

  Handle<Slider> slider;
  Handle<Image> bgImg;
  Handle<Image> fillImg;
  Handle<Text> loadText;
  float loadSpeed = 1;  // seconds of game time, each of the bar's two steps

  bool barStarted = false;

  void Init() override {}
  void ShowPanel() override;  // activates, resets the bar and colours; no pop-in
  // Starts the loading screen on the shown panel; `action` (may be empty) runs when the bar is full.
  void GoMain(std::function<void()> action);
};

}  // namespace velmo
