/*
 * Draws a host ad record on the full canvas and clears it on close. Awake and OnDestroy bracket
 * the time the receiver can find the view, and Start fits the canvas to the orientation. Each
 * record first resets the view; the root is switched on and the show reported only after the
 * layout has succeeded.
 */
#include "host/ADCanvasInfo.h"

#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/ui/CanvasScaler.h"

namespace velmo {

void ADCanvasInfo::Describe(ClassBuilder<ADCanvasInfo>& c) {
  c.VELMO_FIELD(NativeAd)
      .VELMO_FIELD(AdImageGroup)
      .VELMO_FIELD(AdImage)
      .VELMO_FIELD(AdTextGroup)
      .VELMO_FIELD(AdSmallGroup)
      .VELMO_FIELD(AdSmallImage)
      .VELMO_FIELD(AdThreeGroup)
      .VELMO_FIELD(AdThreeImages)
      .VELMO_FIELD(AdVideoGroup)
      .VELMO_FIELD(Advideo)
      .VELMO_FIELD(AdCloseBtn)
      .VELMO_FIELD(AdCloseIcon)
      .VELMO_FIELD(AdBtn)
      .VELMO_FIELD(AdBtnText)
      .VELMO_FIELD(AdSourceText)
      .VELMO_FIELD(AdTitle);
  DescribeNativeAdShared(c);
  c.VELMO_OP(onCallNativeClose);
}

void ADCanvasInfo::Awake() { HostViews::Native().Register(this, this); }

void ADCanvasInfo::OnDestroy() {
  CancelDownloads();
  HostViews::Native().Unregister(this);
}

void ADCanvasInfo::Start() {
  // A scaler already on the object is reused, so the scene may supply its own. Landscape takes
  // 1024 x 576 with 1, portrait 576 x 1024 with 0; size and second argument change together. Equal
  // reference sides count as portrait.
  auto* scaler = go().GetComponent<CanvasScaler>();
  if (!scaler) scaler = go().AddComponent<CanvasScaler>();
  if (kReferenceWidth > kReferenceHeight) scaler->Set({1024, 576}, 1);
  else scaler->Set({576, 1024}, 0);
}

ADCanvasInfo::Media ADCanvasInfo::media() {
  // Positional, in the order of Media's members. The flag is true here and false in the icon view.
  return {AdImageGroup.get(), AdImage.get(), AdSmallGroup.get(), AdSmallImage.get(), AdThreeGroup.get(),
          &AdThreeImages,     true,          AdVideoGroup.get(), Advideo.get()};
}

// Clears content and click flags but leaves the NativeAd root as it is; Close switches that off
// itself before calling this.
void ADCanvasInfo::Reset() {
  CancelDownloads();  // a picture of the last ad must not land in the next one
  HideMedia(media());
  AdTextGroupBtn = false;
  AdCloseIconBtn = false;
  for (Text* t : {AdSourceText.get(), AdBtnText.get(), AdTitle.get()})
    if (t) t->setText("");
}

void ADCanvasInfo::showNativeAD(const NativeAdData& record) {
  Reset();
  // The record comes from the host: an ordinary one fits whole, a hostile one is cut.
  Log::Info(Log::Cut(ToJson(record).dump(), 4096) + "=================>>>>>>>>>>>");
  // Tested after the log line, so refused records are logged too. Past this point front() is
  // valid.
  if (record.code != 200 || record.adList.empty()) return;
  const NativeAdItem& ad = record.adList.front();
  if (AdSourceText) AdSourceText->setText(ad.source);
  if (AdBtnText) AdBtnText->setText(ad.clickBtnTxt);
  if (AdTitle) AdTitle->setText(ad.title);
  Log::Info(ToJson(record.config).dump() + "============>希纳是");
  SetUpCloseButton(AdCloseBtn.get(), record.config);
  AdTextGroupBtn = record.config.isTextBtn;
  AdCloseIconBtn = record.config.closeBgBtn;
  // On failure the root is not switched on, adId keeps its old value and no show is reported.
  if (!LayOut(ad, media())) return;
  SetActive(NativeAd.get(), true);
  adId = ad.adId;
  Report("reportAdShow");
}

void ADCanvasInfo::Close() {
  SetActive(NativeAd.get(), false);
  Reset();
}

}  // namespace velmo
