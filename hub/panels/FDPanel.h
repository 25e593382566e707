// The "Random props" promotion panel: one of four looks (lucky bag, gift box, balloon, shake) that the
// player opens by tapping fast; the bar drains by itself, so only more than one tap a second gains.
// A full bar asks the host for the event's video and hides the panel; a watched video pays a prize.
// - Made by UIManager from "UI/FDPanel" for each event and destroyed after hiding, so btnMax is drawn
//   again every time. Stops game time from ShowPanel until it hides; its own steps run in real time.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hub/panels/BasePanel.h"

namespace velmo {

class FDPanel : public BasePanel {
  VELMO_CLASS(FDPanel)
 public:
  static constexpr const char* kEventTag = "FD";  // the event object destroyed when the panel hides

  std::vector<Handle<GameObject>> FdTypeObj;  // lucky bag, gift box, balloon, shake; child 0 pops in
  Handle<Button> closeBtn;
  Handle<Button> openBtn;
  Handle<Text> fdBtnText;   // the tap button's label
  Handle<Text> fdContext;   // the instruction
  Handle<Slider> fdSlider;  // progress 0..1
  float btnNum = 0;         // progress in taps
  int btnMax = 5;           // taps needed; drawn from 3..7 when the panel starts
  int closeBtnTime = 5;     // seconds of real time before the close button shows
  int fdIndex = 0;          // the look shown

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> callback) override;

  void FDBtnClick();     // one tap on the open button
  static void Reward();  // the watched video's prize; needs no panel

 private:
  Task Drain();
  void SetSlider(float v);
};

}  // namespace velmo
