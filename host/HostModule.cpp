/*
 * Adds a module named "host" to the registry, after asking for the engine's, with a function that
 * describes the host's classes by type.
 */
#include "host/HostModule.h"

#include "engine/Describe.h"
#include "engine/EngineModule.h"
#include "host/ADCanvasIconInfo.h"
#include "host/ADCanvasInfo.h"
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
#include "host/LoadFromFileExample.h"
#include "host/VideoScripts.h"

namespace velmo {

void RegisterHostModule() {
  RegisterEngineModule();
  Registry::Get().AddModule("host", [](Registry& r) {
    // A new host component needs its header above and its type in one of these lists, or this
    // module will not describe it.
    r.Describe<ClientIdeMessage, JADMask, AdShowView, AdShowIcon, AdIconScripts, AdShowNotBtnView, AdaptScreen>();
    r.Describe<AdBtnAnime, VideoScripts, AdsManager, HostVideoOverlay, HostToast, HostPolicyPage>();
    r.Describe<ADCanvasInfo, ADCanvasIconInfo, LoadFromFileExample>();
  });
}

}  // namespace velmo
