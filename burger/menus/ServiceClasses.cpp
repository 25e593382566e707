#include "burger/menus/ServiceClasses.h"

#include "engine/Registry.h"

namespace velmo {

void RegisterBurgerServiceClasses() {}

}  // namespace velmo
