/*
 * Registers the engine module, then adds a module named "demo" whose callback describes the four
 * demo behaviours to the registry passed in.
 */
#include "app/demo/DemoModule.h"

#include "app/demo/DemoPanel.h"
#include "app/demo/DragItem.h"
#include "app/demo/DragSource.h"
#include "app/demo/DropTarget.h"
#include "engine/Describe.h"
#include "engine/EngineModule.h"

namespace velmo {

void RegisterDemoModule() {
  RegisterEngineModule();
  Registry::Get().AddModule("demo", [](Registry& r) { r.Describe<DemoPanel, DragSource, DragItem, DropTarget>(); });
}

}  // namespace velmo
