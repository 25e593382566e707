/*
 * Runs the three hub registration groups in a fixed order: flow, services, then promotions.
 */
#include "hub/HubClasses.h"

#include "hub/HubFlowClasses.h"
#include "hub/HubServiceClasses.h"
#include "hub/PromotionClasses.h"

namespace velmo {

void RegisterHubClasses() {
  RegisterHubFlowClasses();
  RegisterHubServiceClasses();
  RegisterPromotionClasses();
}

}  // namespace velmo
