// A drink source on the counter: a press on it hands out one side-request item, ready to carry to a
// customer or raw for the coffee maker, then it rests for delayTime seconds of game time.
// - Class-wide canDeliverSideRequest: a drink ready for a customer is being carried; customers with a
//   side request measure their distance to it only while it is set.
// - It hands out nothing while any item is carried and nothing once the level is over.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Refs.h"
#include "engine/world/Renderer.h"

namespace velmo {

class SideRequestsController : public Behaviour {
  VELMO_CLASS(SideRequestsController)
 public:
  static inline bool canDeliverSideRequest = false;

  std::vector<TemplateRef> sideRequestsArray;  // side request number k is entry k - 1
  int sideReqID = 1;
  bool needsProcess = false;             // hands out raw drinks for the coffee maker
  std::vector<Material> beforeAfterMat;  // a raw source shows entry 0
  float delayTime = 1;                   // seconds of game time between two items
  bool canCreate = true;
  AudioClipRef itemPick;
  int handedOut = 0;  // items made in this run

  void Start() override;
  void Update() override;

  Task managePlayerDrag();  // finishes at once
  void createSideRequest();
  void createRawSideRequest();
  Task reactivate();
  void playSfx(const AudioClipRef& clip);

 private:
  GameObject* MakeItem(bool raw);
};

}  // namespace velmo
