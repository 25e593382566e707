/*
 * Turns a tap on a world object into a scene load. Update starts one tapManager per frame, which
 * ends at its first check unless a press began in that frame; a press whose ray hits an object
 * named "BackButton" plays the click, grows that object and calls Load 0.15 s later. Escape calls
 * Load directly, without that wait.
 */
#include "cafe/play/BackButton.h"

#include "cafe/play/CafeCommon.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/world/Camera.h"
#include "engine/world/Physics.h"

namespace velmo {

void BackButton::Describe(ClassBuilder<BackButton>& c) { c.VELMO_FIELD(backTo).VELMO_FIELD(menuClickSfx); }

void BackButton::Update() {
  StartCoroutine(tapManager());
  if (Input::GetKeyDown("Escape")) Load();
}

void BackButton::Load() {
  if (backTo.empty()) {
    Log::Warn("BackButton on '" + go().Path() + "': backTo is not set; staying here");
    return;
  }
  SceneManager::Get().LoadScene(backTo);
}

Task BackButton::tapManager() {
  const bool touchBegan = Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began;
  if (!touchBegan && !Input::GetMouseButtonDown(0)) co_return;
  const Vec2 at = Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition();
  const Camera* cam = Camera::main();
  RaycastHit hit;
  if (!cam || !Physics::Raycast(cam->ScreenPointToRay(at), hit) || hit.gameObject->name != "BackButton") co_return;
  // Stops a second tap during the wait from growing the button again and loading twice.
  if (leaving_) co_return;
  leaving_ = true;
  playSFX(menuClickSfx);
  makeButtonBigger(hit.gameObject);
  co_await WaitForSeconds{0.15};
  Load();
}

void BackButton::playSFX(const AudioClipRef& clip) { PlayOnOwnSource(go(), clip); }

void BackButton::makeButtonBigger(GameObject* btn) {
  if (!btn) return;
  const Vec3 s = btn->localScale();
  // z grows away from zero, so a mirrored button keeps its facing: -1 becomes -1.25, 1 becomes
  // 1.25.
  const float sign = s.z >= 0 ? 1.0f : -1.0f;
  btn->setLocalScale({s.x + 0.25f, s.y, s.z + 0.25f * sign});
}

}  // namespace velmo
