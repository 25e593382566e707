#include "host/AdsManager.h"

#include <charconv>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "host/AdHooks.h"

namespace velmo {

AdsManager* AdsManager::Instance() {
  if (!instance) instance = SceneManager::Get().FindObjectOfType<AdsManager>();
  return instance;
}

void AdsManager::Awake() {
  if (!instance) instance = this;
  go().name = "AdsManager";
  SceneManager::Get().DontDestroyOnLoad(gameObject());
  kit.Initialize(appId, this, this);
  RequestRewardBasedVideo();
  RequestInterstitial();
}

void AdsManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AdsManager::RequestRewardBasedVideo() {
  ++rewardedVideoRequests;
  kit.LoadRewardedVideo(rewardedVideoUnitId);
}

void AdsManager::RequestInterstitial() {
  ++interstitialRequests;
  kit.LoadInterstitial(interstitialUnitId);
}

void AdsManager::IsVideoRewardAvailable() { SetVideoOffer(false); }

void AdsManager::ShowInterstitial() {
  if (!kit.ShowInterstitial()) RequestInterstitial();
}

void AdsManager::ShowRewardBasedVideo() {
  if (!kit.ShowRewardedVideo()) Log::Warn("AdsManager: no rewarded video is loaded");
}

void AdsManager::SetVideoOffer(bool on) {
  Scene* scene = SceneManager::Get().activeScene();
  const std::string name = scene ? scene->name() : "";
  if (name == "MainScene") {
    GameObject* canvas = SceneManager::Get().Find("Canvas");
    GameObject* button = canvas ? canvas->Find(kSpeedUpPath) : nullptr;
    if (button) button->SetActive(on);
    else Log::Warn(std::string("AdsManager: no Canvas/") + kSpeedUpPath + " in MainScene");
  } else if (name == "GamePlay") {
    if (AdHooks::gameplayMode && AdHooks::gameplayMode() == 0) {
      if (AdHooks::setVideoChampAvailable) AdHooks::setVideoChampAvailable(on);
      else Log::Warn("AdsManager: no level generator to offer the video to");
    }
  }
}

void AdsManager::HandleRewardBasedVideoLoaded() {
  Log::Info("HandleRewardBasedVideoLoaded event received");
  SetVideoOffer(true);
}

void AdsManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: " + Log::Cut(message));
  SetVideoOffer(false);
}

void AdsManager::HandleRewardBasedVideoOpened() { Log::Info("HandleRewardBasedVideoOpened event received"); }
void AdsManager::HandleRewardBasedVideoStarted() { Log::Info("HandleRewardBasedVideoStarted event received"); }

void AdsManager::HandleRewardBasedVideoClosed() {
  Log::Info("HandleRewardBasedVideoClosed event received");
  RequestRewardBasedVideo();
}

void AdsManager::HandleRewardBasedVideoRewarded(double amount, const std::string& type) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, amount);
  Log::Info("HandleRewardBasedVideoRewarded event received for " + std::string(buf, r.ptr) + " " + Log::Cut(type));
  Scene* scene = SceneManager::Get().activeScene();
  const std::string name = scene ? scene->name() : "";
  if (name == "MainScene") {
    if (AdHooks::rewardInMainScene) AdHooks::rewardInMainScene();
    else Log::Warn("AdsManager: no burger menu to reward in MainScene");
  } else if (name == "GamePlay") {
    if (AdHooks::rewardInGamePlay) AdHooks::rewardInGamePlay();
    else Log::Warn("AdsManager: no burger level to reward in GamePlay");
  }
}

void AdsManager::HandleRewardBasedVideoLeftApplication() {
  Log::Info("HandleRewardBasedVideoLeftApplication event received");
}

void AdsManager::HandleAdLoaded() { Log::Info("HandleAdLoaded event received"); }

void AdsManager::HandleFailedToReceiveAd(const std::string& message) {
  Log::Info("HandleFailedToReceiveAd event received with message: " + Log::Cut(message));
}

void AdsManager::HandleAdOpened() { Log::Info("HandleAdOpened event received"); }

void AdsManager::HandleAdClosed() {
  Log::Info("HandleAdClosed event received");
  RequestInterstitial();
}

void AdsManager::HandleAdLeftApplication() { Log::Info("HandleAdLeftApplication event received"); }

}  // namespace velmo
