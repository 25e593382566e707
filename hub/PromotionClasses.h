// Registration of the hub's promotion events (their starters, panels and rain).
#pragma once

namespace velmo {

void RegisterPromotionClasses();

}  // namespace velmo
