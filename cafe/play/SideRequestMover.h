// On every side-request template, so on every drink item and on the pictures in the customers' request
// bubbles (switched off there). A ready drink goes straight to a customer at its first release; a raw
// one goes into the coffee maker, is made ready in processTimer seconds, and the finished drink is then
// picked up again and carried to a customer, thrown away when there is nobody at all, or put back.
// - A drink reaches only a customer that is within reach and not leaving (paid customers leave).
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/world/Renderer.h"

namespace velmo {

class SideRequestMover : public Behaviour {
  VELMO_CLASS(SideRequestMover)
 public:
  int sideReqID = 0;
  bool needsProcess = false;
  bool processFlag = false, isProcessing = false, isProcessed = false, isFinished = false, canGetDragged = false;
  std::vector<Material> beforeAfterMat;  // 0 raw, 1 ready
  Handle<GameObject> processorMachine, target;
  float minDeliveryDistance = 1;
  float myDistance = 0;

  void Awake() override;  // the moment it is created
  void Update() override;

  void followInputPosition();
  void checkCorrectPlacement();
  void checkCorrectPlacementOnProcessor();
  void manageSecondDrag();
  void changeTargetsColor(GameObject* to);
  void setMaterial(int index);  // shows entry `index` of beforeAfterMat
  Task processRawSideReq();
  Task followInputTimeIndependent();

 private:
  void IntoMaker(Vec3 offset);
  void MakerFreed();
};

}  // namespace velmo
