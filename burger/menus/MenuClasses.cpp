#include "burger/menus/MenuClasses.h"

#include "engine/Registry.h"

namespace velmo {

void RegisterBurgerMenuClasses() {}

}  // namespace velmo
