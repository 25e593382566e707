/*
 * Turns a press on the source's collider into a new item. Update acts only while pointer.down is
 * set, casts a ray through the main camera and calls HandOut on a hit. HandOut creates, places and
 * counts the item; moving it is left to DragItem.
 */
#include "app/demo/DragSource.h"

#include "app/demo/DragItem.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/world/Camera.h"
#include "engine/world/Physics.h"

namespace velmo {

void DragSource::Describe(ClassBuilder<DragSource>& c) {
  c.VELMO_FIELD(itemTemplate).VELMO_FIELD(spawnOffset).VELMO_MEMBER(handedOut);
}

void DragSource::Update() {
  const Input::Pointer pointer = Input::pointer();
  if (!pointer.down) return;
  const Camera* cam = Camera::main();
  if (!cam) {
    if (!warnedNoCamera_) Log::Warn("DragSource on '" + go().Path() + "': no main camera; presses are ignored");
    // Never reset, so a source warns once even if a camera appears and goes again.
    warnedNoCamera_ = true;
    return;
  }
  // The nearest collider under the pointer decides, so whatever lies in front of the source takes it.
  RaycastHit hit;
  if (Physics::Raycast(cam->ScreenPointToRay(pointer.position), hit) && hit.gameObject == gameObject()) HandOut();
}

void DragSource::HandOut() {
  if (itemTemplate.empty()) {
    Log::Warn("DragSource on '" + go().Path() + "': no itemTemplate; nothing handed out");
    return;
  }
  GameObject* item = Resources::Instantiate(itemTemplate.path);  // logs when it cannot
  if (!item) return;
  // With the default offset a source at z 0 puts the item at z -1; a held DragItem then moves it
  // to heldZ.
  item->setPosition(go().position() + spawnOffset);
  if (!item->GetComponent<DragItem>())
    Log::Warn("DragSource on '" + go().Path() + "': '" + itemTemplate.path + "' has no DragItem; it will not follow");
  ++handedOut;
}

}  // namespace velmo
