/*
 * Describes the demo behaviours to the class registry: DemoPanel's members and operations are
 * spelled out here under string names, while the three drag classes go through the Describe
 * template in one call.
 */
#include "app/demo/DemoClasses.h"

#include "app/demo/DemoPanel.h"
#include "app/demo/DragItem.h"
#include "app/demo/DragSource.h"
#include "app/demo/DropTarget.h"
#include "engine/Describe.h"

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
  Registry::Get().Describe<DragSource, DragItem, DropTarget>();
}

}  // namespace velmo
