/*
 * Grows an object from a share of its size to full size whenever it is shown. OnEnable sets the
 * starting scale, Update advances t_ from 0 to 1, and OnDisable cleans up a pop that was cut
 * short.
 */
#include "cafe/play/PopIn.h"

#include "cafe/play/CafeCommon.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace velmo {

void PopIn::Describe(ClassBuilder<PopIn>& c) {
  c.VELMO_FIELD(from).VELMO_FIELD(seconds).VELMO_FIELD(realTime).getter("running",
                                                                        [](const PopIn& p) { return p.running(); });
}

void PopIn::OnEnable() {
  // Measured only once, as a later showing could find the object at some other scale.
  if (!haveFull_) {
    full_ = go().localScale();
    haveFull_ = true;
  }
  t_ = 0;
  // A length of zero or less skips the pop and shows full size at once, which also keeps Update
  // from dividing by zero.
  running_ = seconds > 0;
  const float s = running_ ? from : 1;
  go().setLocalScale({full_.x * s, full_.y * s, go().localScale().z});
}

void PopIn::OnDisable() {
  // Hidden halfway: it comes back at full size if it is not shown again through OnEnable.
  if (running_) go().setLocalScale({full_.x, full_.y, go().localScale().z});
  running_ = false;
}

void PopIn::Update() {
  if (!running_) return;
  // At 0.18 s and 60 fps each frame adds about 0.093, so the pop ends on the 11th update.
  t_ += (realTime ? Time::unscaledDeltaTime() : Time::deltaTime()) / seconds;
  const float s = CafeSmoothstep(from, 1, t_);
  go().setLocalScale({full_.x * s, full_.y * s, go().localScale().z});
  if (t_ >= 1) running_ = false;
}

}  // namespace velmo
