/*
 * Maps the host's event name to a template and creates it under this object. An unknown name, a
 * promotion already under way or an empty template ends the request, tested in that order.
 */
#include "hub/JOperateFunction.h"

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "hub/JOperate.h"
#include "hub/PromotionSteps.h"

namespace velmo {

void JOperateFunction::Describe(ClassBuilder<JOperateFunction>& c) {
  c.VELMO_FIELD(LBR).VELMO_FIELD(RP).op("AcceptOperate",
                                        static_cast<void (Self::*)(const std::string&)>(&Self::AcceptOperate));
}

void JOperateFunction::Awake() { HostViews::Operate().Register(this, this); }

// Undoes the registration made in Awake, so later host answers are not sent to a destroyed object.
void JOperateFunction::OnDestroy() { HostViews::Operate().Unregister(this); }

void JOperateFunction::AcceptOperate(const std::string& type) {
  Log::Info("接收到类型" + Log::Cut(type) + ",请求显示");
  const TemplateRef* chosen = nullptr;
  if (type == JOperate::LBR) {
    Log::Info("福袋雨事件处理");
    chosen = &LBR;
  } else if (type == JOperate::RP) {
    Log::Info("随机道具事件处理");
    chosen = &RP;
  }
  // An unknown name stops here, with only the first log line written.
  if (!chosen) return;
  // One promotion at a time: a second one would stack its panel and leave its event object behind.
  if (PromotionUnderWay()) {
    Log::Info("JOperateFunction: a promotion is already under way; \"" + Log::Cut(type) + "\" is dropped");
    return;
  }
  if (chosen->empty()) {
    Log::Warn("JOperateFunction: no template set for \"" + Log::Cut(type) + "\"; the event does not start");
    return;
  }
  GameObject* made = Runtime::Instantiate(*chosen->proto, gameObject());
  // Activated explicitly, so the event starts even if its template is stored inactive.
  if (made) made->SetActive(true);
}

}  // namespace velmo
