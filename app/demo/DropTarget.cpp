/*
 * Switches a target's renderer between its resting colour, read once in Awake, and nearColor.
 */
#include "app/demo/DropTarget.h"

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/world/Renderer.h"

namespace velmo {

void DropTarget::Describe(ClassBuilder<DropTarget>& c) {
  c.VELMO_FIELD(nearColor).VELMO_MEMBER(isNear).VELMO_MEMBER(landed);
}

void DropTarget::Awake() {
  if (const Renderer* r = go().GetComponent<Renderer>()) restColor_ = r->color();
  else Log::Warn("DropTarget: no renderer on '" + go().Path() + "'; it takes items but shows no tint");
}

void DropTarget::SetNear(bool on) {
  // Repeated calls with the same value leave the renderer alone; isNear is kept even when there is
  // no renderer.
  if (on == isNear) return;
  isNear = on;
  if (Renderer* r = go().GetComponent<Renderer>()) r->setColor(on ? nearColor : restColor_);
}

}  // namespace velmo
