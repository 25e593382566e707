// The modules this binary's tests use, registered before the first test.
#include "i18n/I18nModule.h"
#include "tests/support/Modules.h"

namespace velmo {
namespace {

[[maybe_unused]] const bool registered = test::RegisterBeforeTests({&RegisterI18nModule});

}  // namespace
}  // namespace velmo
