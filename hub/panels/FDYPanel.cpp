/*
 * Runs the rain game in two steps, an intro form and then the falling buttons, while game time is
 * stopped. Init shows the intro and draws the number of taps; the open button swaps the forms, and
 * from then on tapped rain buttons reach FDBtnClick. The tap that completes the count requests the
 * video, clears the rain and hides the panel. The prize is paid from the host's callback, which
 * needs no panel.
 */
#include "hub/panels/FDYPanel.h"

#include <string>

#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "host/AdShow.h"
#include "host/ClientIde.h"
#include "host/ClientIdeSystem.h"
#include "hub/BKMusic.h"
#include "hub/JOperate.h"
#include "hub/PromotionReward.h"
#include "hub/PromotionSteps.h"
#include "hub/panels/UIManager.h"

namespace velmo {

void FDYPanel::Describe(ClassBuilder<FDYPanel>& c) {
  RegisterBase(c)
      .VELMO_FIELD(rainAnime)
      .VELMO_FIELD(fdItem)
      .VELMO_FIELD(closeBtn)
      .VELMO_FIELD(openBtn)
      .VELMO_FIELD(OpenForm)
      .VELMO_FIELD(FDYForm)
      .VELMO_FIELD(btnNum)
      .VELMO_FIELD(btnMax)
      .VELMO_FIELD(closeBtnTime)
      .VELMO_OP(FDBtnClick);
}

void FDYPanel::Init() {
  btnMax = Random::Int(3, 7);
  GameObject* close = closeBtn ? closeBtn->gameObject() : nullptr;
  StartCoroutine(PromotionCloseButtonStep(Handle<GameObject>(close), closeBtnTime, fadeTime), "CloseBtn");
  if (GameObject* f = OpenForm.get()) f->SetActive(true);
  if (GameObject* f = FDYForm.get()) f->SetActive(false);
  if (Button* b = closeBtn.get()) {
    b->AddListener([] {
      UIManager::Instance().HidePanel<FDYPanel>();
      BKMusic::PlayButtonSound();
    });
  }
  if (Button* b = openBtn.get()) {
    Handle<FDYPanel> me(this);
    b->AddListener([me] {
      if (FDYPanel* p = me.get()) {
        if (GameObject* f = p->OpenForm.get()) f->SetActive(false);
        if (GameObject* f = p->FDYForm.get()) f->SetActive(true);  // the rain starts here, once
      }
      BKMusic::PlayButtonSound();
    });
  }
}

void FDYPanel::ShowPanel() {
  BasePanel::ShowPanel();
  StartCoroutine(PromotionPictureStep(fdItem), "Picture");
  Time::setTimeScale(0);
}

void FDYPanel::HidePanel(std::function<void()> callback) {
  BasePanel::HidePanel(std::move(callback));
  // Removes the event object with this panel's own tag, so an object tagged for another promotion
  // stays.
  if (GameObject* ev = SceneManager::Get().FindWithTag(kEventTag)) Runtime::Destroy(ev);
  // Needed for the hiding to finish: the base's fade and its final callback run in game time,
  // which ShowPanel stopped.
  ResumeGameTimeUnlessPromotionShows();
}

void FDYPanel::FDBtnClick() {
  // Buttons may still fall while the panel fades out; they must not ask for a second video.
  if (state == PanelState::Hiding || state == PanelState::Hidden) return;
  btnNum += 1;
  AdShow::AdvibShort();
  BKMusic::PlaySoundIfAny("Sounds/FDBtn");
  Log::Info("福袋雨:" + std::to_string(btnNum));
  // Nothing drains the count here, so the pace of the taps does not matter. With btnMax 4, taps
  // one to three return at this line and the fourth goes on to the video.
  if (btnNum < btnMax) return;
  btnNum = 0;
  Log::Info("请求视频，需要制定类型 JOperate.LBR或JOperate.RP");
  ClientIdeSystem::Control(ClientIde::Video, JOperate::LBR, BoolCallback([](bool earned) {
                             if (!earned) return;  // a failed or skipped video pays nothing
                             Log::Info("获得道具");
                             GrantPromotionReward();
                             ResumeGameTimeUnlessPromotionShows();
                           }));
  if (RainAnime* r = rainAnime.get()) r->ClearBtn();
  UIManager::Instance().HidePanel<FDYPanel>();
}

}  // namespace velmo
