// On every ingredient item: follows the pointer while it is carried, decides where a released item
// lands (a ready item on the plate, a raw one on the grill), cooks a raw item (3 s) and burns it if
// nobody takes it (5 s later, the clock standing while any item is carried), and carries a cooked
// item to the plate or a burned one to the trash bin.
// - Items handed out land or vanish at their first release; cooked and burned ones go back onto the
//   grill when dropped away from their target.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Refs.h"
#include "engine/world/Renderer.h"

namespace velmo {

class ProductMover : public Behaviour {
  VELMO_CLASS(ProductMover)
 public:
  int factoryID = 0;
  bool needsProcess = false;
  bool processFlag = false, isProcessing = false, isProcessed = false, isOverburned = false, isFinished = false,
       canGetDragged = false;
  std::vector<Material> beforeAfterMat;  // 0 raw, 1 cooked, 2 burned
  Handle<GameObject> target, serverPlate, grill, trashBin;
  float minDeliveryDistance = 1;
  TemplateRef money3dText;
  float myDistance = 0;

  void Start() override;
  void Update() override;

  void followInputPosition();
  void checkCorrectPlacement();
  void checkCorrectPlacementOnProcessor();
  void manageSecondDrag();
  void manageDiscard();
  void changeTargetsColor(GameObject* to);
  Task processRawIngredient();
  Task followInputTimeIndependent();
  Task discardIngredient();

 private:
  void ShowMaterial(int index);
  void PutOnPlate();
  void BackOnGrill();
};

}  // namespace velmo
