/*
 * Reduces mouse and touch to press, hold and release flags that stay the same for a whole frame.
 * The first query of a frame runs Refresh, which computes the flags from the button or, in
 * tap-to-carry mode, from a carry that clicks switch on and off; later queries reuse them.
 */
#include "cafe/play/CafeInput.h"

#include "engine/Describe.h"
#include "engine/Input.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "engine/world/Camera.h"

namespace velmo {

void CafeInput::RegisterState(Registry& r) {
  r.AddPlain<CafeInput>("CafeInput")
      .state(&frame_)
      .state(&press_)
      .state(&hold_)
      .state(&release_)
      .state(&carrying_)
      .state(&carryStarted_)
      .state(&claimedFrame_);
}

bool CafeInput::tapToCarry() { return Store::Get().GetInt(kTapToCarryKey) == 1; }
void CafeInput::setTapToCarry(bool on) { Store::Get().SetInt(kTapToCarryKey, on ? 1 : 0); }

void CafeInput::Refresh() {
  const uint64_t now = Time::frameCount();
  // Without this, a second query in the click's frame would see the carry just started and end it
  // again.
  if (frame_ == now) return;
  frame_ = now;
  const bool touchMoved = Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Moved;
  const bool down = Input::GetMouseButtonDown(0);
  if (!tapToCarry()) {
    carrying_ = false;
    press_ = down || touchMoved;
    hold_ = Input::GetMouseButton(0);
    // Release is a state, not an edge: it stays true in every idle frame, so users must cope with
    // seeing it repeatedly.
    release_ = Input::touchCount() == 0 && !Input::GetMouseButton(0);
    return;
  }
  // A carry that nothing took in the frame of its click was only a tap.
  if (carrying_ && claimedFrame_ != carryStarted_ && now > carryStarted_) carrying_ = false;
  press_ = false;
  if (down) {
    if (carrying_) {
      // press_ stays false here, so the click that puts something down cannot also pick something
      // up.
      carrying_ = false;  // the click that puts the carried thing down
    } else {
      carrying_ = true;
      carryStarted_ = now;
      press_ = true;
    }
  }
  hold_ = carrying_;
  release_ = !carrying_;
}

bool CafeInput::Press() { return Refresh(), press_; }
bool CafeInput::Hold() { return Refresh(), hold_; }
bool CafeInput::Release() { return Refresh(), release_; }

void CafeInput::Claim() {
  Refresh();
  // Must happen in the click's own frame: a click in frame 10 claimed in frame 10 is still held in
  // frame 11, an unclaimed one is not.
  claimedFrame_ = frame_;
}

Vec2 CafeInput::PressPoint() {
  if (Input::touchCount() > 0) return Input::GetTouch(0).position;
  return Input::mousePosition();
}

bool CafeInput::Pick(RaycastHit& hit) {
  const Camera* cam = Camera::main();
  return cam && Physics::Raycast(cam->ScreenPointToRay(PressPoint()), hit);
}

void CafeInput::Follow(GameObject& go) {
  const Camera* cam = Camera::main();
  if (!cam) return;
  const Vec2 m = Input::mousePosition();
  const Vec3 w = cam->ScreenToWorldPoint({m.x, m.y, 0});
  go.setPosition({w.x, w.y, -0.5f});
}

}  // namespace velmo
