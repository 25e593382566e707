/*
 * Keeps one ad manager alive across scenes and turns the kit's events into a video offer or a
 * reward for the active scene. Awake settles which instance stays, starts the kit and requests
 * both ads; after that each closed ad requests its successor. Load results and scene loads meet in
 * SetVideoOffer, which picks its target by scene name, as the reward handler does. The game itself
 * is reached through AdHooks callbacks, which may be unset.
 */
#include "host/AdsManager.h"

#include <charconv>

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "host/AdHooks.h"

namespace velmo {

// The game's hooks are class-wide state of the ad side: a reset runtime forgets them with the game.
void AdsManager::Describe(ClassBuilder<AdsManager>& c) {
  c.VELMO_STATIC(instance)
      .VELMO_FIELD(appId)
      .VELMO_FIELD(interstitialUnitId)
      .VELMO_FIELD(rewardedVideoUnitId)
      .VELMO_MEMBER(interstitialRequests)
      .VELMO_MEMBER(rewardedVideoRequests)
      .getter("rewardedVideoLoaded", [](const Self& a) { return a.kit.rewardedLoaded(); })
      .getter("interstitialLoaded", [](const Self& a) { return a.kit.interstitialLoaded(); })
      .VELMO_OP(IsVideoRewardAvailable)
      .VELMO_OP(ShowInterstitial)
      .VELMO_OP(ShowRewardBasedVideo)
      .VELMO_OP(ShowVideoReward)
      .VELMO_OP(RequestRewardBasedVideo)
      .VELMO_OP(RequestInterstitial)
      .state(&AdHooks::gameplayMode)
      .state(&AdHooks::setVideoChampAvailable)
      .state(&AdHooks::rewardInMainScene)
      .state(&AdHooks::rewardInGamePlay);
}

AdsManager* AdsManager::Instance() {
  // A search that finds nothing leaves the pointer null, so the next call searches again.
  if (!instance) instance = SceneManager::Get().FindObjectOfType<AdsManager>();
  return instance;
}

void AdsManager::Awake() {
  // The search can return this very component, which is then the first one and carries on.
  if (AdsManager* first = Instance(); first && first != this) {
    // The scene that made the first one is visited again: one kit, one offer.
    Log::Info("AdsManager: one survives from an earlier scene; \"" + go().name + "\" of this scene is dropped");
    // The duplicate leaves before its kit starts or a listener is added, so its token stays 0 and
    // OnDestroy has nothing to remove.
    go().SetActive(false);
    Runtime::Destroy(gameObject());
    return;
  }
  instance = this;
  go().name = "AdsManager";
  SceneManager::Get().DontDestroyOnLoad(gameObject());
  // Passed twice: as the owner whose life bounds the queued events, and as the listener that
  // receives them. This must precede the two requests below, whose answers would otherwise be
  // dropped.
  kit.Initialize(appId, this, this);
  // The kit reports a load once; each scene that shows the offer is told again when it loads.
  Handle<AdsManager> self = this;
  // The handle yields null once the manager is gone. The kit's flag is true only between a
  // finished load and the next show or request, so a new scene never offers a video already used.
  sceneLoadedToken_ = SceneManager::Get().AddSceneLoaded([self](Scene&) {
    if (AdsManager* a = self.get()) a->SetVideoOffer(a->kit.rewardedLoaded());
  });
  RequestRewardBasedVideo();
  RequestInterstitial();
}

void AdsManager::OnDestroy() {
  if (sceneLoadedToken_) SceneManager::Get().RemoveSceneLoaded(sceneLoadedToken_);
  // A dropped duplicate must not clear the survivor's pointer.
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

// Withdraws the offer and answers nothing. The kit keeps its loaded video, so the next scene load
// can switch the offer on again.
void AdsManager::IsVideoRewardAvailable() { SetVideoOffer(false); }

void AdsManager::ShowInterstitial() {
  // With nothing loaded this call shows no ad and only requests one for a later call. That also
  // revives the cycle after a failed load, which makes no request of its own.
  if (!kit.ShowInterstitial()) RequestInterstitial();
}

void AdsManager::ShowRewardBasedVideo() {
  if (!kit.ShowRewardedVideo()) Log::Warn("AdsManager: no rewarded video is loaded");
}

void AdsManager::SetVideoOffer(bool on) {
  Scene* scene = SceneManager::Get().activeScene();
  // Without an active scene the name is empty and neither branch runs.
  const std::string name = scene ? scene->name() : "";
  if (name == "MainScene") {
    GameObject* canvas = SceneManager::Get().Find("Canvas");
    GameObject* button = canvas ? canvas->Find(kSpeedUpPath) : nullptr;
    if (button) button->SetActive(on);
    else Log::Warn(std::string("AdsManager: no Canvas/") + kSpeedUpPath + " in MainScene");
  } else if (name == "GamePlay") {
    // Only mode 0 takes the offer; in another mode, or with no mode hook, nothing changes and
    // nothing is logged.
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
  // Gives the shortest text that reads back as the same double, so 1.0 becomes "1". No terminator
  // is written, hence the end pointer; 32 bytes hold the longest such form.
  auto r = std::to_chars(buf, buf + sizeof buf, amount);
  Log::Info("HandleRewardBasedVideoRewarded event received for " + std::string(buf, r.ptr) + " " + Log::Cut(type));
  // The reward goes to the scene active now, which may differ from the one that opened the video,
  // as the kit reports it later.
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

// No offer to update here: ShowInterstitial asks the kit's own flag.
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
