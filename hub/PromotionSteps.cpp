/*
 * Holds the timed steps and checks that both promotion panels rely on. The two coroutines animate
 * a close button and a picture in real time, resolving their handles again after each wait. The
 * two checks ask UIManager and the scene whether a promotion exists or shows, and so keep events
 * from overlapping and game time from resuming too early.
 */
#include "hub/PromotionSteps.h"

#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "hub/panels/FDPanel.h"
#include "hub/panels/FDYPanel.h"
#include "hub/panels/UIManager.h"

namespace velmo {

Task PromotionCloseButtonStep(Handle<GameObject> closeBtn, int delaySeconds, float growSeconds) {
  if (GameObject* b = closeBtn.get()) {
    b->SetActive(true);
    // The button is active during the wait but has no size, so it can't be seen until it grows.
    b->setLocalScale({0, 0, 0});
  }
  co_await WaitForSecondsRealtime{static_cast<double>(delaySeconds)};
  if (GameObject* b = closeBtn.get()) Tweens::Scale(b, 1.0f, growSeconds).SetEase(Ease::OutBounce).SetUpdate(true);
}

Task PromotionPictureStep(Handle<GameObject> look) {
  GameObject* l = look.get();
  if (!l) co_return;
  l->SetActive(true);
  GameObject* pic = l->GetChild(0);
  if (!pic) co_return;
  Tweens::Kill(pic);  // a second show restarts the pop-in instead of stacking a second rocking
  pic->setLocalScale({0, 0, 0});
  pic->setLocalEulerAngles({0, 0, 0});
  Handle<GameObject> ph(pic);
  co_await WaitForSecondsRealtime{0.1};
  pic = ph.get();
  if (!pic) co_return;
  // Rocking starts only once the pop-in is complete. SetUpdate(true) keeps both moving while the
  // panel holds game time still.
  Tweens::Scale(pic, 1.0f, 0.3f).SetEase(Ease::InOutBack).SetUpdate(true).OnComplete([ph] {
    if (GameObject* p = ph.get())
      Tweens::Rotate(p, {0, 0, 20}, 0.3f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).SetUpdate(true);
  });
}

bool PromotionUnderWay() {
  UIManager& ui = UIManager::Instance();
  return ui.Live(FDPanel::kClassName) || ui.Live(FDYPanel::kClassName) ||
         SceneManager::Get().FindWithTag(FDPanel::kEventTag) || SceneManager::Get().FindWithTag(FDYPanel::kEventTag);
}

void ResumeGameTimeUnlessPromotionShows() {
  UIManager& ui = UIManager::Instance();
  // One shown panel is enough to leave the time scale as it is.
  for (std::string_view key : {FDPanel::kClassName, FDYPanel::kClassName})
    if (BasePanel* p = ui.Live(key); p && p->state == BasePanel::PanelState::Shown) return;
  Time::setTimeScale(1);
}

}  // namespace velmo
