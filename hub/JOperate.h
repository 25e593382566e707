// The names of the promotion events the host can start; the host sends them in callAcceptOperate and
// receives them back as the video tag of each event. Plain constants, no state.
#pragma once

namespace velmo {

struct JOperate {
  static constexpr const char* LBR = "Lucky bag rain";
  static constexpr const char* RP = "Random props";
};

}  // namespace velmo
