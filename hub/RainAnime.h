// The lucky-bag rain of the rain form (FDYPanel's FDYForm): buttons from "UI/Btn/FDBtn" fall across
// the screen for `time` seconds while a countdown runs; a tapped button counts for FDYPanel.
// - Both steps start the first time the form is active and run in real time: the panel stops game
//   time while it shows.
// - The buttons live under the hub canvas, not under the form, so they are held by handles in
//   `buttons` and removed with the rain (ClearBtn, or the form going away with its panel).
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Text.h"

namespace velmo {

class RainAnime : public Behaviour {
  VELMO_CLASS(RainAnime)
 public:
  static constexpr const char* kButtonTemplate = "UI/Btn/FDBtn";

  std::vector<Handle<GameObject>> downPostions;    // start points of the vertical rain
  std::vector<Handle<GameObject>> italicPostions;  // start points of the diagonal rain
  Handle<Text> timeText;                           // the countdown
  float minDownSpeed = 1;                          // seconds, shortest fall
  float maxDownSpeed = 4;                          // seconds, longest fall
  float createSpeed = 0.4f;                        // seconds of real time between two buttons
  int time = 20;                                   // seconds left
  int index = 0;                                   // next start point
  Vec3 DownLine{};                                 // end point of the newest button (world units)
  float DidLine = 1400;                            // fall distance along each axis, world units
  bool DownType = true;                            // true: diagonal rain; false: vertical
  std::vector<Handle<GameObject>> buttons;         // live rain buttons (dead handles are skipped)

  // Destroys every live rain button and empties `buttons`.
  void ClearBtn();

  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  GameObject* NewBtn();  // one button at the next start point; null when none can be made
  Task Rain();
  Task CountDown();
};

}  // namespace velmo
