// The desktop stand-in for the mobile ads kit that AdsManager wraps: an interstitial and a rewarded
// video that "load" as the host configuration says (loaded, or failed with a message) and report
// their events one frame later, as a real kit reports them asynchronously.
// - Events reach a listener; AdsManager is the only one. The kit holds it by handle, so events for
//   a destroyed manager are dropped.
// - Main thread only.
#pragma once

#include <string>

#include "engine/Component.h"

namespace velmo {

struct AdsKitListener {
  virtual ~AdsKitListener() = default;
  virtual void HandleRewardBasedVideoLoaded() = 0;
  virtual void HandleRewardBasedVideoFailedToLoad(const std::string& message) = 0;
  virtual void HandleRewardBasedVideoOpened() = 0;
  virtual void HandleRewardBasedVideoStarted() = 0;
  virtual void HandleRewardBasedVideoClosed() = 0;
  virtual void HandleRewardBasedVideoRewarded(double amount, const std::string& type) = 0;
  virtual void HandleRewardBasedVideoLeftApplication() = 0;
  virtual void HandleAdLoaded() = 0;
  virtual void HandleFailedToReceiveAd(const std::string& message) = 0;
  virtual void HandleAdOpened() = 0;
  virtual void HandleAdClosed() = 0;
  virtual void HandleAdLeftApplication() = 0;
};

// How the stand-in answers loads (from the desktop host's configuration key "adsKit").
struct AdsKitConfig {
  bool videoLoads = true;
  bool interstitialLoads = true;
  std::string failMessage = "No fill";
  double rewardAmount = 1;
  std::string rewardType = "reward";
};

class AdsKit {
 public:
  static AdsKitConfig& Config();  // set from the host configuration; read at each load

  // The listener is the component that owns this kit (its events end with it).
  void Initialize(const std::string& appId, Component* owner, AdsKitListener* listener);
  void LoadRewardedVideo(const std::string& unitId);
  void LoadInterstitial(const std::string& unitId);
  bool rewardedLoaded() const { return rewardedLoaded_; }
  bool interstitialLoaded() const { return interstitialLoaded_; }
  // Shows the loaded ad: opened, (video: started, rewarded), closed. False when none is loaded.
  bool ShowRewardedVideo();
  bool ShowInterstitial();

 private:
  void Later(std::function<void(AdsKitListener&)> fn);
  Handle<Component> owner_;
  AdsKitListener* listener_ = nullptr;
  bool rewardedLoaded_ = false;
  bool interstitialLoaded_ = false;
};

}  // namespace velmo
