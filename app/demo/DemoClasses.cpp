#include "app/demo/DemoClasses.h"

#include "app/demo/DemoPanel.h"
#include "app/demo/DragItem.h"
#include "app/demo/DragSource.h"
#include "app/demo/DropTarget.h"
#include "engine/Registry.h"

namespace velmo {

void RegisterDemoClasses() {
  Registry::Get()
      .Add<DemoPanel>()
      .field("pulseScale", &DemoPanel::pulseScale)
      .field("pulseSeconds", &DemoPanel::pulseSeconds)
      .field("pulseState", &DemoPanel::pulseState)
      .member("pulses", &DemoPanel::pulses)
      .op("Pulse", &DemoPanel::Pulse)
      .op("Counted", &DemoPanel::Counted);
  Registry::Get()
      .Add<DragSource>()
      .field("itemTemplate", &DragSource::itemTemplate)
      .field("spawnOffset", &DragSource::spawnOffset)
      .member("handedOut", &DragSource::handedOut);
  Registry::Get()
      .Add<DragItem>()
      .field("heldZ", &DragItem::heldZ)
      .field("nearDistance", &DragItem::nearDistance)
      .field("landOffset", &DragItem::landOffset)
      .member("held", &DragItem::held)
      .member("nearTarget", &DragItem::nearTarget)
      .member("landedOn", &DragItem::landedOn);
  Registry::Get()
      .Add<DropTarget>()
      .field("nearColor", &DropTarget::nearColor)
      .member("isNear", &DropTarget::isNear)
      .member("landed", &DropTarget::landed);
}

}  // namespace velmo
