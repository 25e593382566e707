/*
 * Runs one pulse at a time as a coroutine. Update starts a beat when animationFlag is up and
 * lowers it; the coroutine raises it again once the object is back at its starting size, which
 * lets Update start the next.
 */
#include "cafe/play/HeartBeatAnimationEffect.h"

#include "cafe/play/CafeCommon.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace velmo {

void HeartBeatAnimationEffect::Describe(ClassBuilder<HeartBeatAnimationEffect>& c) {
  c.VELMO_FIELD(intensity)
      .VELMO_FIELD(animSpeed)
      .VELMO_MEMBER(animationFlag)
      .VELMO_MEMBER(startScaleX)
      .VELMO_MEMBER(startScaleY)
      .VELMO_MEMBER(endScaleX)
      .VELMO_MEMBER(endScaleY);
}

void HeartBeatAnimationEffect::Start() {
  animationFlag = true;
  // The resting size is read once, here; a scale of 1 with intensity 1.1 pulses between 1 and 1.1.
  const Vec3 s = go().localScale();
  startScaleX = s.x, startScaleY = s.y;
  endScaleX = s.x * intensity, endScaleY = s.y * intensity;
}

void HeartBeatAnimationEffect::Update() {
  if (!animationFlag) return;
  // Lowered before the coroutine starts, or the next frame would start a second pulse on the same
  // object.
  animationFlag = false;
  StartCoroutine(animatePulse(gameObject()));
}

Task HeartBeatAnimationEffect::animatePulse(GameObject* btn) {
  co_await WaitForSeconds{0.1};
  const float z = btn->localScale().z;
  for (float t = 0; t <= 1;) {
    t += animSpeed * Time::deltaTime() * 5.5f;
    btn->setLocalScale({CafeSmoothstep(startScaleX, endScaleX, t), CafeSmoothstep(startScaleY, endScaleY, t), z});
    co_await NextFrame{};
  }
  if (btn->localScale().x >= endScaleX) {
    for (float r = 0; r <= 1;) {
      r += animSpeed * Time::deltaTime() * 2;
      btn->setLocalScale({CafeSmoothstep(endScaleX, startScaleX, r), CafeSmoothstep(endScaleY, startScaleY, r), z});
      co_await NextFrame{};
    }
  }
  if (btn->localScale().x <= startScaleX) {
    co_await WaitForSeconds{0.1};
    animationFlag = true;
  }
}

}  // namespace velmo
