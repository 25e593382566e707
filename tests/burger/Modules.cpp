// The modules this binary's tests use, registered before the first test.
#include "tests/support/Modules.h"
#include "app/Boot.h"

namespace velmo {
namespace {

[[maybe_unused]] const bool registered = test::RegisterBeforeTests({&RegisterAllClasses});

}  // namespace
}  // namespace velmo
