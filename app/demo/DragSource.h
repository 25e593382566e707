// A place the player takes items from (the world demo's, a model for the cafe's sources):
// a press (mouse or first touch) whose camera ray hits this object's collider first makes a copy of
// itemTemplate at the source's position + spawnOffset; the copy's DragItem carries it from there.
// - Needs a collider on its object and a main camera; without a camera it logs once and waits.
// - One pointer holds at most one item: a new press only comes after a release.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Refs.h"

namespace velmo {

class DragSource : public Behaviour {
  VELMO_CLASS(DragSource)
 public:
  TemplateRef itemTemplate;    // what a press hands out; it carries a DragItem
  Vec3 spawnOffset{0, 0, -1};  // from the source's position, in front of it
  int handedOut = 0;           // items made in this run

  void Update() override;

 private:
  void HandOut();
  bool warnedNoCamera_ = false;
};

}  // namespace velmo
