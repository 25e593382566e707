/*
 * Runs a tapping game on a panel that stops game time, and asks for a video once the bar is full.
 * ShowPanel draws a look and sets the time scale to 0; Init draws the number of taps and starts
 * the close-button and drain coroutines. FDBtnClick and Drain then share btnNum, one raising it
 * and the other lowering it. The video request and the hiding happen in the same tap, so the prize
 * is paid from a callback that does not touch the panel.
 */
#include "hub/panels/FDPanel.h"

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
#include "i18n/LanguageManager.h"

namespace velmo {

void FDPanel::Describe(ClassBuilder<FDPanel>& c) {
  RegisterBase(c)
      .VELMO_FIELD(FdTypeObj)
      .VELMO_FIELD(closeBtn)
      .VELMO_FIELD(openBtn)
      .VELMO_FIELD(fdBtnText)
      .VELMO_FIELD(fdContext)
      .VELMO_FIELD(fdSlider)
      .VELMO_FIELD(btnNum)
      .VELMO_FIELD(btnMax)
      .VELMO_FIELD(closeBtnTime)
      .VELMO_FIELD(fdIndex)
      .VELMO_OP(FDBtnClick);
}

namespace {
struct LookTexts {
  const char* contextZh;
  const char* contextEn;
  const char* buttonZh;
};
// Indexed by fdIndex, so the rows must keep the order of FdTypeObj and their count must match the
// range drawn in ShowPanel.
constexpr LookTexts kLooks[4] = {
    {"连续点击助力打开福袋!", "Quick click to help open the lucky bag!", "打开福袋"},
    {"连续点击助力打开礼盒!", "Quickly click to help open the treasure chest!", "打开礼盒"},
    {"连续点击给气球充气领取道具!", "Quickly inflate the balloon to get items!", "充 气"},
    {"连续点击摇一摇抽取神秘道具!", "Quickly click to get items!", "摇一摇"},
};
constexpr const char* kButtonEn = "OPEN";
}  // namespace

void FDPanel::Init() {
  btnMax = Random::Int(3, 7);
  GameObject* close = closeBtn ? closeBtn->gameObject() : nullptr;
  StartCoroutine(PromotionCloseButtonStep(Handle<GameObject>(close), closeBtnTime, fadeTime), "CloseBtn");
  StartCoroutine(Drain(), "Drain");
  if (Button* b = closeBtn.get()) {
    b->AddListener([] {
      UIManager::Instance().HidePanel<FDPanel>();
      BKMusic::PlayButtonSound();
    });
  }
  if (Button* b = openBtn.get()) {
    Handle<FDPanel> me(this);
    b->AddListener([me] {
      if (FDPanel* p = me.get()) p->FDBtnClick();
      BKMusic::PlayButtonSound();
    });
  }
}

void FDPanel::ShowPanel() {
  PanelFadeIn();
  for (auto& look : FdTypeObj)
    if (GameObject* g = look.get()) g->SetActive(false);
  fdIndex = Random::Int(0, 3);
  // A template with too few looks loses only the picture: the texts come from kLooks and are still
  // set.
  if (static_cast<size_t>(fdIndex) < FdTypeObj.size())
    StartCoroutine(PromotionPictureStep(FdTypeObj[static_cast<size_t>(fdIndex)]), "Picture");
  else Log::Warn("FDPanel: no look " + std::to_string(fdIndex) + " in FdTypeObj; the panel shows no picture");
  const LookTexts& t = kLooks[fdIndex];
  const bool zh = LanguageManager::mLanguage == Language::Chinese;
  if (Text* c = fdContext.get()) c->setText(zh ? t.contextZh : t.contextEn);
  if (Text* b = fdBtnText.get()) b->setText(zh ? t.buttonZh : kButtonEn);
  // The pop-in started above keeps running, since its tweens use real time.
  Time::setTimeScale(0);
}

void FDPanel::HidePanel(std::function<void()> callback) {
  BasePanel::HidePanel(std::move(callback));
  if (GameObject* ev = SceneManager::Get().FindWithTag(kEventTag)) Runtime::Destroy(ev);
  // The base fades out in game time, so with the time scale left at 0 the panel would never reach
  // Hidden or run its callback.
  ResumeGameTimeUnlessPromotionShows();
}

void FDPanel::SetSlider(float v) {
  if (Slider* s = fdSlider.get()) s->setValue(v);
}

// Takes a tenth of a tap every 0.1 s of real time. With btnMax 3 and taps 0.2 s apart, btnNum goes
// 1, 0.8, 1.8, 1.6, 2.6, 2.4, 3.4, so the fourth tap fills the bar, not the third.
Task FDPanel::Drain() {
  while (btnNum < static_cast<float>(btnMax)) {
    co_await WaitForSecondsRealtime{0.1};
    btnNum -= 0.1f;
    // Held at 0 so that idle time builds up no debt for the next taps to work off.
    if (btnNum < 0) {
      btnNum = 0;
      SetSlider(0);
    } else {
      SetSlider(btnNum / static_cast<float>(btnMax));
    }
  }
}

void FDPanel::FDBtnClick() {
  // The panel hides at once when the bar is full; taps during its fade-out must not ask again.
  if (state == PanelState::Hiding || state == PanelState::Hidden) return;
  btnNum += 1;
  AdShow::AdvibShort();
  BKMusic::PlaySoundIfAny("Sounds/FDBtn");
  SetSlider(btnNum / static_cast<float>(btnMax));
  if (btnNum < static_cast<float>(btnMax)) return;
  SetSlider(1);
  btnNum = 0;
  Log::Info("请求视频，需要制定类型 JOperate.LBR或JOperate.RP");
  ClientIdeSystem::Control(ClientIde::Video, JOperate::RP, BoolCallback([](bool earned) {
                             if (!earned) return;  // a failed or skipped video pays nothing
                             Log::Info("获得道具");
                             FDPanel::Reward();
                           }));
  // Hides without waiting for the video's answer, so the panel closes even if the video then
  // fails.
  UIManager::Instance().HidePanel<FDPanel>();
}

void FDPanel::Reward() {
  GrantPromotionReward();
  ResumeGameTimeUnlessPromotionShows();
  UIManager::Instance().HidePanel<FDPanel>();
}

}  // namespace velmo
