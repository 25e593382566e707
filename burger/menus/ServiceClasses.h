// Registration of the burger services: championship cooldown, daily rewards, splash, loading, rating, fitters.
#pragma once

namespace velmo {

void RegisterBurgerServiceClasses();

}  // namespace velmo
