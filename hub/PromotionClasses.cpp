/*
 * Enters the promotion classes in the engine's registry, with the fields and operations each
 * exposes by name. One function does it all, building each class's entry in turn, and the two
 * panels also get the entries of their BasePanel.
 */
#include "hub/PromotionClasses.h"

#include "engine/Describe.h"
#include "hub/panels/FDPanel.h"
#include "hub/FDScene.h"
#include "hub/panels/FDYPanel.h"
#include "hub/FDYScene.h"
#include "hub/JOperateFunction.h"
#include "hub/RainAnime.h"

namespace velmo {

void RegisterPromotionClasses() {
  auto& reg = Registry::Get();
  // AcceptOperate is cast to the signature that takes one string, which settles which function is
  // registered even where the name is overloaded.
  reg.Add<JOperateFunction>()
      .field("LBR", &JOperateFunction::LBR)
      .field("RP", &JOperateFunction::RP)
      .op("AcceptOperate", static_cast<void (JOperateFunction::*)(const std::string&)>(&JOperateFunction::AcceptOperate));

  // The two event starters expose no fields or operations, so adding the type is enough.
  reg.Add<FDScene>();
  reg.Add<FDYScene>();

  {
    // The builder is kept in a variable so that RegisterBase can add the shared panel entries to
    // it and pass it on for the panel's own.
    auto b = reg.Add<FDPanel>();
    BasePanel::RegisterBase(b)
        .field("FdTypeObj", &FDPanel::FdTypeObj)
        .field("closeBtn", &FDPanel::closeBtn)
        .field("openBtn", &FDPanel::openBtn)
        .field("fdBtnText", &FDPanel::fdBtnText)
        .field("fdContext", &FDPanel::fdContext)
        .field("fdSlider", &FDPanel::fdSlider)
        .field("btnNum", &FDPanel::btnNum)
        .field("btnMax", &FDPanel::btnMax)
        .field("closeBtnTime", &FDPanel::closeBtnTime)
        .field("fdIndex", &FDPanel::fdIndex)
        .op("FDBtnClick", &FDPanel::FDBtnClick);
  }
  {
    auto b = reg.Add<FDYPanel>();
    BasePanel::RegisterBase(b)
        .field("rainAnime", &FDYPanel::rainAnime)
        .field("fdItem", &FDYPanel::fdItem)
        .field("closeBtn", &FDYPanel::closeBtn)
        .field("openBtn", &FDYPanel::openBtn)
        .field("OpenForm", &FDYPanel::OpenForm)
        .field("FDYForm", &FDYPanel::FDYForm)
        .field("btnNum", &FDYPanel::btnNum)
        .field("btnMax", &FDYPanel::btnMax)
        .field("closeBtnTime", &FDYPanel::closeBtnTime)
        .op("FDBtnClick", &FDYPanel::FDBtnClick);
  }

  // These entries match RainAnime::Describe name for name, so a change to one list belongs in the
  // other too. The names are plain strings here: renaming a C++ member does not rename its entry.
  reg.Add<RainAnime>()
      .field("downPostions", &RainAnime::downPostions)
      .field("italicPostions", &RainAnime::italicPostions)
      .field("timeText", &RainAnime::timeText)
      .field("minDownSpeed", &RainAnime::minDownSpeed)
      .field("maxDownSpeed", &RainAnime::maxDownSpeed)
      .field("createSpeed", &RainAnime::createSpeed)
      .field("time", &RainAnime::time)
      .field("index", &RainAnime::index)
      .field("DownLine", &RainAnime::DownLine)
      .field("DidLine", &RainAnime::DidLine)
      .field("DownType", &RainAnime::DownType)
      .member("buttons", &RainAnime::buttons)
      .op("ClearBtn", &RainAnime::ClearBtn);
}

}  // namespace velmo
