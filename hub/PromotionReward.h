// The prize at the end of a promotion event's video: one of six outcomes, equally likely, paid into
// the hub's balances (BrawnManager stores and saves before returning). Needs no panel: the video's
// answer may come after the panel is gone.
#pragma once

namespace velmo {

struct PromotionOutcome {
  const char* log;  // the line written when it is granted
  int coins;        // hub coins added
  int brawns;       // stamina added
};

inline constexpr PromotionOutcome kPromotionOutcomes[6] = {
    {"奖励100金币", 100, 0}, {"奖励1体力", 0, 1},     {"奖励200金币", 200, 0},
    {"奖励2体力", 0, 2},     {"奖励300金币", 300, 0}, {"奖励3体力", 0, 3},
};

// Draws an outcome, logs its line and pays it; returns its index (0..5).
int GrantPromotionReward();

}  // namespace velmo
