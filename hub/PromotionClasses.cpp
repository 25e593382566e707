#include "hub/PromotionClasses.h"

#include "engine/Registry.h"

namespace velmo {

void RegisterPromotionClasses() {}

}  // namespace velmo
