// The hub's balances on its main screen: the player's stamina and hub coins as BrawnManager keeps them,
// redrawn in the frame after any change (the stamina offer, a promotion's reward), and the way to the
// stamina offer (the "+" beside the stamina). A behaviour on the main panel's balance bar.
#pragma once

#include <climits>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace velmo {

class Text;

class HubBalances : public Behaviour {
  VELMO_CLASS(HubBalances)
 public:
  Handle<Text> brawnText;  // the stamina
  Handle<Text> coinText;   // the hub coins

  int shownBrawns = INT_MIN;  // what the texts show now
  int shownCoins = INT_MIN;

  void Start() override { Refresh(); }
  void Update() override { Refresh(); }
  void Refresh();         // redraws a balance that changed
  void ShowBrawnPanel();  // the stamina offer, with the button sound
};

}  // namespace velmo
