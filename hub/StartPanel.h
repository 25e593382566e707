// The alternative start step (a plain behaviour, not a panel): the loading ad moment, 1.5 s of real
// time, then the scene "Main".
#pragma once

#include "engine/Component.h"

namespace velmo {

class StartPanel : public Behaviour {
  VELMO_CLASS(StartPanel)
 public:
  static constexpr double kWait = 1.5;  // seconds of real time

  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  Task Run();
};

}  // namespace velmo
