// The loading screen between the hub and a game: shown (ShowPanel), then started with GoMain(action);
// it asks for its background (custom image 3), fills its bar, runs `action` and fades out.
// Used by LoadScene, InFoScript.ExitBack and the cafe game's screens, always as ShowPanel, GetPanel, GoMain.
#pragma once

#include <cstdint>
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
  int runs = 0;             // GoMain calls so far: only the newest run acts when its bar is full
  uint64_t loadTicket = 0;  // the newest run's loads date from its GoMain: a load asked for since wins

  void Init() override {}
  void ShowPanel() override;  // activates, resets the bar and colours; no pop-in
  // Starts the loading screen on the shown panel; `action` (may be empty) runs when the bar is full.
  // A second GoMain before that replaces the first run: its bar stops and its action never runs.
  void GoMain(std::function<void()> action);
};

}  // namespace velmo
