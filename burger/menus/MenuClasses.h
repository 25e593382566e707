// Registration of the burger menu classes (the menu manager, its screens and pop-ups).
#pragma once

namespace velmo {

void RegisterBurgerMenuClasses();

}  // namespace velmo
