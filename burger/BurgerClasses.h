// Registration of the burger game's classes.
// - RegisterBurgerClasses() adds every burger behaviour to the registry (fields the scenes set,
//   run-time members for the driver, class-wide fields, bindable operations). Called once at boot.
#pragma once

namespace velmo {

void RegisterBurgerClasses();

}  // namespace velmo
