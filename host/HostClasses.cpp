/*
 * Fills the runtime registry with the host classes, tying name strings to C++ members and methods.
 * RegisterHostClasses runs one chain per class: field and staticField for scene and class-wide
 * data, member for run-time state, getter for values worked out when read, and op for methods that
 * can be called by name. The strings are the registered names, so their spelling, odd or not, has
 * to stay matched with the scenes and bindings that use them, even if a C++ member is renamed.
 */
#include "host/HostClasses.h"

#include "engine/Describe.h"
#include "engine/ui/Text.h"
#include "host/AdBtnAnime.h"
#include "host/AdShowIcon.h"
#include "host/AdShowNotBtnView.h"
#include "host/AdShowView.h"
#include "host/AdaptScreen.h"
#include "host/AdsManager.h"
#include "host/ClientIdeMessage.h"
#include "host/HostPolicyPage.h"
#include "host/HostToast.h"
#include "host/HostVideoOverlay.h"
#include "host/JADMask.h"
#include "host/VideoScripts.h"

namespace velmo {

void RegisterHostClasses() {
  // The flag belongs to the process, not to the registry, and is set before the work starts, so a
  // nested call returns at once as well.
  static bool done = false;
  if (done) return;
  done = true;
  auto& r = Registry::Get();

  using M = ClientIdeMessage;
  // Inspection gets summaries in place of live objects: entranceArr is copied into a vector for
  // Json, and the callback holders turn into flags or counts. The operation callAbPath is bound to
  // callAbPathText, so here the name and the method differ.
  r.Add<M>()
      .staticField("Instance", &M::Instance)
      .field("customizeImgArr", &M::customizeImgArr)
      .member("initChannel", &M::initChannel)
      .member("mail", &M::mail)
      .member("showMail", &M::showMail)
      .member("moreGames", &M::moreGames)
      .member("ysclBtn", &M::ysclBtn)
      .member("showAdIcon", &M::showAdIcon)
      .member("showLogout", &M::showLogout)
      .member("showExit", &M::showExit)
      .member("showSideCard", &M::showSideCard)
      .getter("entranceArr", [](const M& m) { return Json(std::vector<bool>(m.entranceArr)); })
      .member("platform", &M::platform)
      .member("safeSize", &M::safeSize)
      // The holders as inspection sees them: whether a callback waits, and how many are queued.
      .getter("Action", [](const M& m) { return static_cast<bool>(m.Action); })
      .getter("ActionIMG", [](const M& m) { return m.ActionIMG.size(); })
      .getter("ActionCh", [](const M& m) { return m.ActionCh.size(); })
      .getter("ActionString", [](const M& m) { return static_cast<bool>(m.ActionString); })
      .getter("ActionAb", [](const M& m) { return static_cast<bool>(m.ActionAb); })
      .op("callMsg", &M::callMsg)
      .op("callFail", &M::callFail)
      .op("callChannel", &M::callChannel)
      .op("callImgArr", &M::callImgArr)
      .op("callYSVal", &M::callYSVal)
      .op("callAbPath", &M::callAbPathText)
      .op("abMask", &M::abMask)
      .op("callAcceptOperate", &M::callAcceptOperate)
      .op("callNaviteData", &M::callNaviteData)
      .op("callIconNaviteData", &M::callIconNaviteData)
      .op("hideNavite", &M::hideNavite)
      .op("hideIconNavite", &M::hideIconNavite)
      .op("IconSetActive", &M::IconSetActive)
      .op("callSHowPP", &M::callSHowPP);

  r.Add<JADMask>().field("view", &JADMask::view).op("HideView", &JADMask::HideView);

  r.Add<AdShowView>()
      .field("iconCamera", &AdShowView::iconCamera)
      .field("policyButton", &AdShowView::policyButton)
      .field("moreButton", &AdShowView::moreButton)
      .field("resButton", &AdShowView::resButton)
      .field("emailText", &AdShowView::emailText)
      .op("OnClickPolicyButton", &AdShowView::OnClickPolicyButton)
      .op("OnClickMoreButton", &AdShowView::OnClickMoreButton);
  // This class and the next share the operation name ChengeShow; each entry points at its own
  // class's method, so rebinding one leaves the other alone.
  r.Add<AdShowIcon>().op("ChengeShow", &AdShowIcon::ChengeShow);
  r.Add<AdIconScripts>().op("ChengeShow", &AdIconScripts::ChengeShow);
  r.Add<AdShowNotBtnView>().field("iconCamera", &AdShowNotBtnView::iconCamera);
  r.Add<AdaptScreen>()
      .field("formTransForm", &AdaptScreen::formTransForm)
      .field("IsPortrait", &AdaptScreen::IsPortrait)
      .field("hight", &AdaptScreen::hight)
      .field("width", &AdaptScreen::width);
  r.Add<AdBtnAnime>().field("fadeTime", &AdBtnAnime::fadeTime);
  r.Add<VideoScripts>().op("VideoSkip", &VideoScripts::VideoSkip);

  // The two loaded getters ask kit on each read, so they follow its state without a copy in
  // AdsManager. The request counts are registered as run-time members, unlike the unit ids, which
  // are scene fields.
  r.Add<AdsManager>()
      .staticField("instance", &AdsManager::instance)
      .field("appId", &AdsManager::appId)
      .field("interstitialUnitId", &AdsManager::interstitialUnitId)
      .field("rewardedVideoUnitId", &AdsManager::rewardedVideoUnitId)
      .member("interstitialRequests", &AdsManager::interstitialRequests)
      .member("rewardedVideoRequests", &AdsManager::rewardedVideoRequests)
      .getter("rewardedVideoLoaded", [](const AdsManager& a) { return a.kit.rewardedLoaded(); })
      .getter("interstitialLoaded", [](const AdsManager& a) { return a.kit.interstitialLoaded(); })
      .op("IsVideoRewardAvailable", &AdsManager::IsVideoRewardAvailable)
      .op("ShowInterstitial", &AdsManager::ShowInterstitial)
      .op("ShowRewardBasedVideo", &AdsManager::ShowRewardBasedVideo)
      .op("ShowVideoReward", &AdsManager::ShowVideoReward)
      .op("RequestRewardBasedVideo", &AdsManager::RequestRewardBasedVideo)
      .op("RequestInterstitial", &AdsManager::RequestInterstitial);

  r.Add<HostVideoOverlay>()
      .member("remaining", &HostVideoOverlay::remaining)
      .getter("state", [](const HostVideoOverlay& o) {
        // A state other than Counting or Earned reads as Skipped, so a value added to State needs
        // a branch of its own here to be told apart.
        return o.state == HostVideoOverlay::State::Counting ? "Counting"
               : o.state == HostVideoOverlay::State::Earned ? "Earned"
                                                            : "Skipped";
      })
      .op("Skip", &HostVideoOverlay::Skip);
  // These two are added by type alone, with no fields or operations listed here.
  r.Describe<HostToast, HostPolicyPage>();
}

}  // namespace velmo
