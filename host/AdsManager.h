// The wrapper of the mobile ads kit, kept for one purpose: marking whether the burger game's
// championship speed-up video is on offer. Created with its scene, it survives scene loads; the
// class-wide instance is searched in the loaded scenes on first use.
// - Kit events log their line; a loaded video sets the offer on, a failed load sets it off, a closed
//   ad requests the next one. The offer is the speed-up button in "MainScene" or the level
//   generator's videoChampAvailable in a championship "GamePlay" (through AdHooks).
#pragma once

#include <string>

#include "engine/Component.h"
#include "host/AdsKit.h"

namespace velmo {

class AdsManager : public Behaviour, public AdsKitListener {
  VELMO_CLASS(AdsManager)
 public:
  static constexpr const char* kSpeedUpPath =
      "Menus/WorldChooserMenu/WorldChooseHolder/AnimationHolder/ModeHolder/DeselectedHolder/ChefDeselected/"
      "ChefBlue/Available/ButtonSpeedUp";

  std::string appId;                // the kit's app identifier
  std::string interstitialUnitId;   // ad-unit identifier of the interstitial
  std::string rewardedVideoUnitId;  // ad-unit identifier of the rewarded video
  AdsKit kit;                       // the kit's interstitial and rewarded-video handles and requests
  int interstitialRequests = 0;     // requests made so far (inspection)
  int rewardedVideoRequests = 0;

  static inline AdsManager* instance = nullptr;
  static AdsManager* Instance();  // searched in the loaded scenes when not yet known

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void RequestRewardBasedVideo();
  void RequestInterstitial();
  void IsVideoRewardAvailable();  // the burger game calls it on every championship submission
  bool isVideoAvaiable() { return false; }
  void ShowVideoReward(int /*ID*/) {}
  void ShowInterstitial();
  void ShowRewardBasedVideo();  // bindable: shows the kit's loaded rewarded video
  void SetVideoOffer(bool on);

  // AdsKitListener
  void HandleRewardBasedVideoLoaded() override;
  void HandleRewardBasedVideoFailedToLoad(const std::string& message) override;
  void HandleRewardBasedVideoOpened() override;
  void HandleRewardBasedVideoStarted() override;
  void HandleRewardBasedVideoClosed() override;
  void HandleRewardBasedVideoRewarded(double amount, const std::string& type) override;
  void HandleRewardBasedVideoLeftApplication() override;
  void HandleAdLoaded() override;
  void HandleFailedToReceiveAd(const std::string& message) override;
  void HandleAdOpened() override;
  void HandleAdClosed() override;
  void HandleAdLeftApplication() override;

 private:
  int sceneLoadedToken_ = 0;  // its scene-loaded listener, removed when it goes
};

}  // namespace velmo
