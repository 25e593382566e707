/*
 * Lists the rating pop-up's operations so the scene can bind them.
 */
#include "burger/menus/Rate.h"

#include "engine/Describe.h"

namespace velmo {

void Rate::Describe(ClassBuilder<Rate>& c) {
  c.VELMO_OP(RateClicked).VELMO_OP(ShowRateMenu).VELMO_OP(HideRateMenu).VELMO_OP(NoThanks);
}

}  // namespace velmo
