// The trash bin: its lid opens while the plate (or a burned item) is near; the plate emptied into it
// and every burned item cost the trash penalty (the plate and the items charge it).
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Refs.h"

namespace velmo {

class TrashBinController : public Behaviour {
  VELMO_CLASS(TrashBinController)
 public:
  AudioClipRef deleteSfx;
  Handle<GameObject> deliveryPlate;
  std::vector<SpriteRef> state;  // 0 lid closed, 1 lid open
  bool isCloseEnoughToTrashbin = false;
  float myDistance = 0;

  void Start() override;
  void Update() override;
  void checkDistanceToDelivery();
  void updateDoorState(bool open);
  void playSfx(const AudioClipRef& clip);
};

}  // namespace velmo
