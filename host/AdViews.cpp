// AdShowNotBtnView, AdaptScreen, AdBtnAnime and VideoScripts: small view behaviours of the ad side.
#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "host/AdBtnAnime.h"
#include "host/AdHooks.h"
#include "host/AdShow.h"
#include "host/AdShowNotBtnView.h"
#include "host/AdaptScreen.h"
#include "host/ClientIde.h"
#include "host/ClientIdeSystem.h"
#include "host/SafeArea.h"
#include "host/VideoScripts.h"

namespace velmo {

void AdShowNotBtnView::Describe(ClassBuilder<AdShowNotBtnView>& c) { c.VELMO_FIELD(iconCamera); }

void AdaptScreen::Describe(ClassBuilder<AdaptScreen>& c) {
  c.VELMO_FIELD(formTransForm).VELMO_FIELD(IsPortrait).VELMO_FIELD(hight).VELMO_FIELD(width);
}

void AdBtnAnime::Describe(ClassBuilder<AdBtnAnime>& c) { c.VELMO_FIELD(fadeTime); }

// The level hooks belong to the game that sets them: a reset runtime forgets them with the game.
void VideoScripts::Describe(ClassBuilder<VideoScripts>& c) {
  c.VELMO_OP(VideoSkip).state(&AdHooks::currentLevel).state(&AdHooks::setWinGame);
}

// No callback is passed, so this behaviour does not learn whether an ad was shown.
void AdShowNotBtnView::Start() { ClientIdeSystem::Control(ClientIde::iconNative, std::string("0_100")); }

void AdaptScreen::Start() {
  // The answer may come after this object is gone; the handle then yields null and the inset is
  // skipped.
  Handle<AdaptScreen> self(this);
  ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([self](const ChannelObj& c) {
                             if (AdaptScreen* a = self.get()) a->Apply(c.safeSize);
                           }));
}

void AdaptScreen::Apply(int safeSize) {
  const int s = ClampSafeSize(safeSize, "AdaptScreen on '" + go().Path() + "'");
  GameObject* form = formTransForm.get();
  (IsPortrait ? hight : width) = s;
  // The form is passed on even when it is null, and the warning follows only afterwards, so
  // ApplySafeAreaInset has to accept null.
  ApplySafeAreaInset(form, IsPortrait, s);
  if (!form) Log::Warn("AdaptScreen on '" + go().Path() + "': formTransForm is not set");
}

void AdBtnAnime::Start() {
  // Yoyo plays every second loop backwards, so the button swings back instead of jumping; a full
  // cycle takes 2 x fadeTime, 2 seconds by default. The tween does the moving, which is why
  // WantsUpdate is false. fadeTime is handed over once, here.
  Tweens::Rotate(gameObject(), {0, 0, 20}, fadeTime)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Yoyo)
      .SetUpdate(true);  // real time
}

void VideoScripts::VideoSkip() {
  Handle<VideoScripts> self(this);
  // The outcome arrives in the callback. Without a reward only the alert is sent: the level stays
  // as it was and the object stays active.
  ClientIdeSystem::Control(ClientIde::Video, "buy", true, BoolCallback([self](bool earned) {
                             if (!earned) {
                               AdShow::AdAlert("奖励获取失败", "Watch videos to earn rewards");
                               return;
                             }
                             AdShow::AdAlert("解锁成功", " Unlocked for successfully");
                             // An unset hook counts as level 0, since calling an empty
                             // std::function would throw.
                             const int level = AdHooks::currentLevel ? AdHooks::currentLevel() : 0;
                             Log::Info("///////////////// " + std::to_string(level));
                             if (AdHooks::setWinGame) AdHooks::setWinGame();
                             else Log::Warn("VideoScripts: no burger game to mark the level won");
                             // The view is looked up only here because the steps above do not need
                             // it: the level is marked won even if this object was destroyed while
                             // the video ran.
                             if (VideoScripts* v = self.get()) v->go().SetActive(false);
                           }));
}

}  // namespace velmo
