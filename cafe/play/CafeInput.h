// The cafe's pointer gestures, read once per frame by every draggable thing of the cafe game, and the
// "tap to carry" setting that feeds the same gestures from clicks instead of a held button.
// - Press: the left button went down this frame, or the first touch is in its moved phase. Hold: the
//   button is down. Release: no touch and the button is up. Pick: the first collider under the press.
// - Tap to carry (stored "tapToCarry" = 1, off by default): a click that something takes (Claim) starts
//   a carry that holds until the next click, which is the release; a click that nothing takes is only a
//   press. The mouse position still leads, so the carried thing follows the pointer.
#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Registry.h"
#include "engine/world/Physics.h"
#include "hub/panels/SettingPanel.h"

namespace velmo {

class CafeInput {
 public:
  static constexpr const char* kTapToCarryKey = SettingPanel::kTapToCarryKey;  // set in the hub's settings

  static bool Press();
  static bool Hold();
  static bool Release();
  static Vec2 PressPoint();
  // Casts the ray of the press point from the main camera; false without a camera or a hit.
  static bool Pick(RaycastHit& hit);
  // Moves `go` to the pointer in world units, at z -0.5 (in front of the counter).
  static void Follow(GameObject& go);
  // The press of this frame was taken by something that is now carried (tap to carry keeps it held).
  static void Claim();
  static bool tapToCarry();
  static void setTapToCarry(bool on);  // stored at once
  // Lists the per-frame state with the registry, so a runtime reset (a new run, a test) clears it.
  static void RegisterState(Registry& r);

 private:
  static void Refresh();
  static inline uint64_t frame_ = ~0ull;
  static inline bool press_ = false, hold_ = false, release_ = true;
  static inline bool carrying_ = false;      // tap to carry: a click started a carry
  static inline uint64_t carryStarted_ = 0;  // frame of that click
  static inline uint64_t claimedFrame_ = ~0ull;
};

}  // namespace velmo
