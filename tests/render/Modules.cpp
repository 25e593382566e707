// The modules this binary's tests use, registered before the first test.
#include "tests/support/Modules.h"
#include "engine/EngineModule.h"

namespace velmo {
namespace {

[[maybe_unused]] const bool registered = test::RegisterBeforeTests({&RegisterEngineModule});

}  // namespace
}  // namespace velmo
