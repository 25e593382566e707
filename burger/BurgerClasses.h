// The burger game's module: every burger class, each described in its own .cpp.
// - RegisterBurgerClasses() registers them the first time any entry point (start-up, the harness,
//   a test) asks; later calls do nothing.
#pragma once

namespace velmo {

void RegisterBurgerClasses();

}  // namespace velmo
