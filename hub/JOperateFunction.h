// The scene's starter of promotion events: the receiver hands it the host's event name and it creates
// that event's template under its own object. The rain template carries the starter of FDYPanel and
// is tagged "FDY", the tap template carries the starter of FDPanel and is tagged "FD".
// - Registers itself with the receiver's list of starters when its object is created and leaves it
//   when destroyed, so a host answer in a scene without one is dropped with a log line.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Refs.h"
#include "host/HostViews.h"

namespace velmo {

class JOperateFunction : public Behaviour, public OperateReceiver {
  VELMO_CLASS(JOperateFunction)
 public:
  TemplateRef LBR;  // the lucky-bag-rain event
  TemplateRef RP;   // the random-props event

  // Host event name: "Lucky bag rain" or "Random props"; anything else starts nothing.
  void AcceptOperate(const std::string& type) override;

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace velmo
