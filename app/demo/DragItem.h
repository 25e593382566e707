// An item in the player's hand (the world demo's, a model for the cafe's items): it
// follows the pointer (mouse or first touch) while the button is held, tints the nearest DropTarget
// it is near, and on release lands on that target (a child of it, snapped to landOffset) or, near
// none, is destroyed.
// - Made by a DragSource in the frame of the press; its first Update is the next frame.
// - Distances are world units in the camera's x-y plane: the item is held in front of the targets,
//   so depth does not count.
// - After landing the behaviour switches itself off; the item stays where it landed.
#pragma once

#include "app/demo/DropTarget.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace velmo {

class DragItem : public Behaviour {
  VELMO_CLASS(DragItem)
 public:
  float heldZ = -0.5f;            // world z while in hand, in front of the targets at z 0
  float nearDistance = 1;         // a target closer than this (world units) is near
  Vec3 landOffset{0, 0, -0.1f};   // local position on the target it landed on
  bool held = true;               // in the player's hand
  Handle<DropTarget> nearTarget;  // the target tinted now; none when no target is near
  Handle<DropTarget> landedOn;    // where it landed; none while held

  void Update() override;
  void OnDisable() override;

 private:
  DropTarget* NearestTarget() const;
  void ShowNear(DropTarget* target);
  void Drop();
};

}  // namespace velmo
