// The one serving plate: dragged (with at least one item on it) onto a customer it delivers its pile;
// released near the trash bin it is emptied for the trash penalty; then it springs back to its place
// and rests 0.25 s of game time.
// - A release serves at most one customer, once, however many drag steps a moving touch started.
// - The penalty is for what the bin takes: a plate that a customer has just emptied costs nothing.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Refs.h"

namespace velmo {

class PlateController : public Behaviour {
  VELMO_CLASS(PlateController)
 public:
  static inline bool canDeliverOrder = false;

  Vec3 initialPosition{};
  Handle<GameObject> trashbin;
  AudioClipRef trashSfx;
  TemplateRef money3dText;
  int deliveries = 0;  // plates handed to a customer in this run

  void Start() override;
  void Update() override;

  void manageDeliveryDrag();
  Task createDeliveryPackage();
  void resetPosition();
  Task reactivate();
  void playSfx(const AudioClipRef& clip);

  // Empties the plate: count 0, not full, content cleared, every item on it destroyed.
  static void EmptyPlate();

 private:
  void SetAlpha(float a);
  uint64_t releasedFrame_ = ~0ull;  // the frame whose release was handled
};

}  // namespace velmo
