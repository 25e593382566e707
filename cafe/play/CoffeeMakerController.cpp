/*
 * Shows the machine's state without deciding it: every frame Update turns isOn into the light's
 * material and the pouring picture, so whoever changes the flag need not touch the visuals.
 * isEmpty is only listed for the engine here.
 */
#include "cafe/play/CoffeeMakerController.h"

#include "cafe/play/CafeCommon.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"

namespace velmo {

void CoffeeMakerController::Describe(ClassBuilder<CoffeeMakerController>& c) {
  c.VELMO_STATIC(processTimer)
      .VELMO_MEMBER(isOn)
      .VELMO_MEMBER(isEmpty)
      .VELMO_FIELD(processSfx)
      .VELMO_FIELD(lightGO)
      .VELMO_FIELD(pourGO)
      .VELMO_FIELD(statusMat)
      .VELMO_OP(playSfx);
}

void CoffeeMakerController::Start() { Show(false); }

void CoffeeMakerController::Update() { Show(isOn); }

void CoffeeMakerController::Show(bool working) {
  const size_t i = working ? 1 : 0;
  // A list too short for the state leaves the light as it was; the pouring picture still switches.
  if (GameObject* light = lightGO.get(); light && i < statusMat.size())
    if (Renderer* r = light->GetComponent<Renderer>()) r->setMaterial(statusMat[i]);
  if (GameObject* pour = pourGO.get()) pour->SetActive(working);
}

void CoffeeMakerController::playSfx() { PlayOnOwnSource(go(), processSfx); }

}  // namespace velmo
