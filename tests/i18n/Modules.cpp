// The modules this binary's tests use, registered before the first test.
#include "tests/support/Modules.h"
#include "i18n/I18nModule.h"

namespace velmo {
namespace {

[[maybe_unused]] const bool registered = test::RegisterBeforeTests({&RegisterI18nModule});

}  // namespace
}  // namespace velmo
