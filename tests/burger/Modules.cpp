// The modules this binary's tests use, registered before the first test.
#include "app/Boot.h"
#include "tests/support/Modules.h"

namespace velmo {
namespace {

[[maybe_unused]] const bool registered = test::RegisterBeforeTests({&RegisterAllClasses});

}  // namespace
}  // namespace velmo
