/*
 * Plays a pulse and keeps two counts of it: Pulse raises the run's own counter at once, while
 * Counted raises the stored total when it is called later.
 */
#include "app/demo/DemoPanel.h"

#include "engine/Animator.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "engine/Tween.h"

namespace velmo {

void DemoPanel::Describe(ClassBuilder<DemoPanel>& c) {
  c.VELMO_FIELD(pulseScale)
      .VELMO_FIELD(pulseSeconds)
      .VELMO_FIELD(pulseState)
      .VELMO_MEMBER(pulses)
      .VELMO_OP(Pulse)
      .VELMO_OP(Counted);
}

void DemoPanel::Pulse() {
  ++pulses;
  // A pulse still running snaps to its end (scale back where it began), so quick taps never drift.
  Tweens::Kill(gameObject(), true);
  // Two yoyo loops make one pulse: with the defaults, 0.12 s out to 1.08 and 0.12 s back, 0.24 s
  // in all.
  Tweens::Scale(gameObject(), pulseScale, pulseSeconds).SetLoops(2, LoopType::Yoyo).SetEase(Ease::OutQuad);
  if (auto* animator = go().GetComponent<Animator>()) animator->Play(pulseState);
  else Log::Warn("DemoPanel: no Animator on '" + go().Path() + "'; the pulse is not counted");
}

void DemoPanel::Counted() {
  Store& store = Store::Get();
  const int clicks = store.GetInt(kClicksKey) + 1;
  store.SetInt(kClicksKey, clicks);
  // Saved on every count, so the total does not wait for a later save.
  store.Save();
  Log::Info("demo: " + std::to_string(clicks) + " pulse(s) counted");
}

}  // namespace velmo
