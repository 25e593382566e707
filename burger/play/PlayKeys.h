// Keyboard play on the burger table: 1-9, 0, Q, W, E, R press ingredient buttons 1-14 and A, S, D, F
// the four side-food buttons, so a desktop player can play without a mouse.
// - A key press is a tap on that button: it clicks only when a tap at the button's centre would reach
//   it (open, interactable, nothing on top), and the button shows its pressed look while the key is
//   held (at least kPressedLookSeconds of real time).
// - Sits on its own object of the play scene; reads the keys every frame. Owns nothing: the buttons
//   are looked up on each press under "IngredientsHolder" and "SideFoodsHolder".
#pragma once
#include <array>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace velmo {

class Button;

class PlayKeys : public Behaviour {
  VELMO_CLASS(PlayKeys)
 public:
  static constexpr double kPressedLookSeconds = 0.1;  // real time, so it also shows at time scale 0

  struct KeyBinding {
    std::string_view key;     // input key name
    std::string_view holder;  // "IngredientsHolder" or "SideFoodsHolder"
    int child = 0;            // button index in the holder (ingredient n = child n - 1)
  };
  // Table order: ingredients 1..14, then side foods 1..4.
  static const std::array<KeyBinding, 18>& Bindings();

  // The tappable button of a table binding; null (with a log line) when the scene has none there.
  static Button* ButtonOf(const KeyBinding& b);
  // A key's tap on `b`: false, and nothing happens, when a tap at its centre would not reach it.
  static bool Press(Button& b);

  void Update() override;
  void OnDisable() override;

 private:
  struct Held {
    Handle<Button> button;
    double releaseAfter = 0;  // Time::unscaledTime() before which the look stays pressed
  };
  std::array<Held, 18> held_{};
  void Release(Held& h);
};

}  // namespace velmo
