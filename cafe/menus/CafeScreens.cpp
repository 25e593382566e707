/*
 * Helpers the cafe's menu screens call for taps, pulses, scene changes and the balance text. They
 * keep no state of their own: a screen polls ReleasedTapHit from its tap step, then starts
 * PulseScale as a coroutine and passes its scene change to ThroughLoadingScreen.
 */
#include "cafe/menus/CafeScreens.h"

#include "cafe/play/CafeCommon.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Camera.h"
#include "host/AdShow.h"
#include "hub/panels/LoadPanel.h"
#include "hub/panels/UIManager.h"

namespace velmo {

bool ReleasedTapHit(RaycastHit& hit) {
  Vec2 at;
  if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Ended) at = Input::GetTouch(0).position;
  else if (Input::GetMouseButtonUp(0)) at = Input::mousePosition();
  else return false;
  // A hub panel over the screen (the coin offer, the loading screen) takes the tap: the cards behind
  // it are not bought or left through it.
  if (EventSystem::RaycastUi(at).target) return false;
  // Without a main camera there is no ray to cast, so the tap counts as a miss. A true result
  // guarantees a non-null hit.gameObject, which callers dereference unchecked.
  const Camera* cam = Camera::main();
  return cam && Physics::Raycast(cam->ScreenPointToRay(at), hit) && hit.gameObject;
}

void ThroughLoadingScreen(std::function<void()> action) {
  UIManager& ui = UIManager::Instance();
  ui.ShowPanel<LoadPanel>();
  if (LoadPanel* p = ui.GetPanel<LoadPanel>()) {
    // The move is followed by a return, so the fallback below still owns an intact action.
    p->GoMain(std::move(action));
    return;
  }
  Log::Warn("no loading screen (UI/LoadPanel); going on without it");
  if (action) action();
}

Task PulseScale(Handle<GameObject> btn, float speed) {
  if (!btn) co_return;
  const Vec3 s0 = btn->localScale();
  const Vec3 s1{s0.x * 1.1f, s0.y * 1.1f, s0.z};
  for (float t = 0; t <= 1;) {
    t += Time::deltaTime() * speed;
    if (!btn) co_return;
    btn->setLocalScale({CafeSmoothstep(s0.x, s1.x, t), CafeSmoothstep(s0.y, s1.y, t), btn->localScale().z});
    co_await NextFrame{};
  }
  // Shrinking starts from s1, so an object left below full size is not made to jump up first.
  if (!btn || btn->localScale().x < s1.x) co_return;
  for (float r = 0; r <= 1;) {
    r += Time::deltaTime() * speed;
    if (!btn) co_return;
    btn->setLocalScale({CafeSmoothstep(s1.x, s0.x, r), CafeSmoothstep(s1.y, s0.y, r), btn->localScale().z});
    co_await NextFrame{};
  }
}

std::string LocalBalanceText(int coins) { return AdShow::AdFanYi("积分: ", "Coins: ") + std::to_string(coins); }

}  // namespace velmo
