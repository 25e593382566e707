// The engine's module: the UI, world, audio and animation classes scene files name, and the input,
// pointer routing and audio clock systems.
// - Every entry point (start-up, the harness, a test binary) asks for it before anything runs: a
//   class-wide field's start value is taken when its class registers. Asking again does nothing.
#pragma once

namespace velmo {

void RegisterEngineModule();

}  // namespace velmo
