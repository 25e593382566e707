/*
 * Imitates ad loads and shows by switching two loaded flags and calling the listener through the
 * engine's scheduler. Initialize has to come first, because Later drops its work without an owner
 * and a listener. A load clears its flag and queues its outcome; a show needs the flag, clears it,
 * reports the opening at once and queues the closing, so every show uses up one load.
 */
#include "host/AdsKit.h"

#include "engine/Log.h"
#include "engine/Task.h"

namespace velmo {

AdsKitConfig& AdsKit::Config() {
  static AdsKitConfig c;
  return c;
}

void AdsKit::Initialize(const std::string& appId, Component* owner, AdsKitListener* listener) {
  owner_ = owner;
  listener_ = listener;
  Log::Info("ads kit (desktop): started for app \"" + appId + "\"");
}

void AdsKit::Later(std::function<void(AdsKitListener&)> fn) {
  Component* owner = owner_.get();
  if (!owner || !listener_) return;
  Handle<Component> h = owner_;
  AdsKitListener* l = listener_;
  // Owner-bound, real time: the call is dropped with its manager and runs while the game is paused.
  Scheduler::Get().Invoke(
      0,
      [h, l, fn] {
        // The owner is looked up again when the call runs, since it can be destroyed in between;
        // the raw listener pointer must not be touched then.
        if (h.get()) fn(*l);
      },
      owner, {}, true);
}

void AdsKit::LoadRewardedVideo(const std::string& unitId) {
  // Copied, so a configuration changed before the queued answer runs does not alter this load.
  const AdsKitConfig c = Config();
  Log::Info("ads kit (desktop): loading rewarded video \"" + unitId + "\"");
  rewardedLoaded_ = false;
  Later([this, c](AdsKitListener& l) {
    rewardedLoaded_ = c.videoLoads;
    if (c.videoLoads) l.HandleRewardBasedVideoLoaded();
    else l.HandleRewardBasedVideoFailedToLoad(c.failMessage);
  });
}

void AdsKit::LoadInterstitial(const std::string& unitId) {
  const AdsKitConfig c = Config();
  Log::Info("ads kit (desktop): loading interstitial \"" + unitId + "\"");
  interstitialLoaded_ = false;
  Later([this, c](AdsKitListener& l) {
    interstitialLoaded_ = c.interstitialLoads;
    if (c.interstitialLoads) l.HandleAdLoaded();
    else l.HandleFailedToReceiveAd(c.failMessage);
  });
}

bool AdsKit::ShowRewardedVideo() {
  if (!rewardedLoaded_ || !listener_ || !owner_.get()) return false;
  // Cleared before the events go out: a second show from inside a handler returns false.
  rewardedLoaded_ = false;
  const AdsKitConfig c = Config();
  AdsKitListener& l = *listener_;
  l.HandleRewardBasedVideoOpened();
  l.HandleRewardBasedVideoStarted();
  Later([c](AdsKitListener& k) {
    // The reward goes first because a listener may start the next load on closing.
    k.HandleRewardBasedVideoRewarded(c.rewardAmount, c.rewardType);
    k.HandleRewardBasedVideoClosed();
  });
  return true;
}

bool AdsKit::ShowInterstitial() {
  if (!interstitialLoaded_ || !listener_ || !owner_.get()) return false;
  interstitialLoaded_ = false;
  listener_->HandleAdOpened();
  Later([](AdsKitListener& k) { k.HandleAdClosed(); });
  return true;
}

}  // namespace velmo
