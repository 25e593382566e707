/*
 * Carries a held item with the pointer and settles it on release. While held, each Update moves
 * the item first, then either refreshes the tint or calls Drop. Both paths ask NearestTarget, so
 * tint and landing follow the same rule, measured from the position just set.
 */
#include "app/demo/DragItem.h"

#include <cmath>

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/world/Camera.h"

namespace velmo {

void DragItem::Describe(ClassBuilder<DragItem>& c) {
  c.VELMO_FIELD(heldZ)
      .VELMO_FIELD(nearDistance)
      .VELMO_FIELD(landOffset)
      .VELMO_MEMBER(held)
      .VELMO_MEMBER(nearTarget)
      .VELMO_MEMBER(landedOn);
}

void DragItem::Update() {
  if (!held) return;
  const Input::Pointer pointer = Input::pointer();
  // Follow first, also in the frame of the release: the pointer may have moved since the last frame.
  if (const Camera* cam = Camera::main()) {
    const Vec3 at = cam->ScreenToWorldPoint({pointer.position.x, pointer.position.y, 0});
    // Only x and y come from the pointer; z is replaced by heldZ.
    go().setPosition({at.x, at.y, heldZ});
  }
  if (pointer.held) ShowNear(NearestTarget());
  else Drop();
}

// A tint must not outlive the item that caused it (a scene load, a Destroy from elsewhere).
void DragItem::OnDisable() { ShowNear(nullptr); }

DropTarget* DragItem::NearestTarget() const {
  const Vec3 me = go().position();
  DropTarget* best = nullptr;
  float bestDistance = nearDistance;
  for (DropTarget* t : SceneManager::Get().FindObjectsOfType<DropTarget>()) {
    if (!t->isActiveAndEnabled()) continue;
    const Vec3 p = t->go().position();
    const float d = std::hypot(p.x - me.x, p.y - me.y);
    // The limit shrinks with each closer target: from 1, targets at 0.8 and 0.6 leave the second
    // chosen. The comparison is strict, so one at exactly nearDistance is not near and a tie keeps
    // the earlier one.
    if (d < bestDistance) best = t, bestDistance = d;
  }
  return best;
}

void DragItem::ShowNear(DropTarget* target) {
  if (nearTarget.get() == target) return;
  if (DropTarget* old = nearTarget.get()) old->SetNear(false);
  nearTarget = target;
  if (target) target->SetNear(true);
}

void DragItem::Drop() {
  held = false;
  DropTarget* target = NearestTarget();
  ShowNear(nullptr);
  if (!target) {
    Log::Info("DragItem: '" + go().name + "' dropped near no target; destroyed");
    Runtime::Destroy(gameObject());
    return;
  }
  // Parented first, because landOffset is a local position on the target.
  go().SetParent(target->gameObject());
  go().setLocalPosition(landOffset);
  landedOn = target;
  ++target->landed;
  Log::Info("DragItem: '" + go().name + "' landed on '" + target->go().Path() + "'");
  setEnabled(false);
}

}  // namespace velmo
