// The modules this binary's tests use, registered before the first test.
#include "engine/EngineModule.h"
#include "tests/support/Modules.h"

namespace velmo {
namespace {

[[maybe_unused]] const bool registered = test::RegisterBeforeTests({&RegisterEngineModule});

}  // namespace
}  // namespace velmo
