/*
 * Turns the grill's state flags into a light material, refreshed every frame, so whoever changes a
 * flag need not touch the light.
 */
#include "cafe/play/GrillController.h"

#include "cafe/play/CafeCommon.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"

namespace velmo {

void GrillController::Describe(ClassBuilder<GrillController>& c) {
  c.VELMO_STATIC(grillTimer)
      .VELMO_STATIC(grillKeepWarmTimer)
      .VELMO_MEMBER(isOn)
      .VELMO_MEMBER(isEmpty)
      .VELMO_MEMBER(isWarm)
      .VELMO_MEMBER(isOverburned)
      .VELMO_FIELD(frySfx)
      .VELMO_FIELD(readySfx)
      .VELMO_FIELD(overburnSfx)
      .VELMO_FIELD(lightGO)
      .VELMO_FIELD(statusMat);
}

void GrillController::Start() { ShowLight(0); }

// Warm is tested before burned, so it wins if both flags are up; isOn and isEmpty do not affect
// the light.
void GrillController::Update() { ShowLight(isWarm ? 1 : isOverburned ? 2 : 0); }

void GrillController::ShowLight(int index) {
  GameObject* light = lightGO.get();
  // With fewer materials than states, the light keeps its last one.
  if (!light || index >= static_cast<int>(statusMat.size())) return;
  if (Renderer* r = light->GetComponent<Renderer>()) r->setMaterial(statusMat[index]);
}

void GrillController::playSfx(const AudioClipRef& clip) { PlayOnOwnSource(go(), clip); }

}  // namespace velmo
