#include "host/JADMask.h"

#include "engine/Describe.h"

namespace velmo {

void JADMask::Describe(ClassBuilder<JADMask>& c) { c.VELMO_FIELD(view).VELMO_OP(HideView); }

}  // namespace velmo
