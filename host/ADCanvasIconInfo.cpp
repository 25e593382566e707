/*
 * Fills, shows and takes down the icon-sized ad. A record passes through showNativeAD in a fixed
 * order: the last ad is reset, the record is checked, texts and positions are set, and then either
 * the floating icon or the full layout is switched on. The shared root and the show report come
 * last, so a record that fails on the way is not reported.
 */
#include "host/ADCanvasIconInfo.h"

#include "engine/Describe.h"
#include "engine/Log.h"

namespace velmo {

void ADCanvasIconInfo::Describe(ClassBuilder<ADCanvasIconInfo>& c) {
  c.VELMO_FIELD(Icon_NativeGroup)
      .VELMO_FIELD(Icon_NativeAd)
      .VELMO_FIELD(Icon_AdImageGroup)
      .VELMO_FIELD(Icon_AdImage)
      .VELMO_FIELD(Icon_AdTextGroup)
      .VELMO_FIELD(Icon_AdSmallGroup)
      .VELMO_FIELD(Icon_AdSmallImage)
      .VELMO_FIELD(Icon_AdThreeGroup)
      .VELMO_FIELD(Icon_AdThreeImages)
      .VELMO_FIELD(Icon_AdVideoGroup)
      .VELMO_FIELD(Icon_Advideo)
      .VELMO_FIELD(Icon_AdCloseBtn)
      .VELMO_FIELD(Icon_AdCloseIcon)
      .VELMO_FIELD(Icon_AdBtn)
      .VELMO_FIELD(Icon_AdSourceText)
      .VELMO_FIELD(Icon_AdTitle)
      .VELMO_FIELD(Icon_miniAD)
      .VELMO_FIELD(Icon_miniAdImage)
      .VELMO_FIELD(Icon_miniAdCloseBtn)
      .VELMO_FIELD(Icon_miniAdCloseIcon)
      .VELMO_OP(setIconShow);
  DescribeNativeAdShared(c);
  c.VELMO_OP(onCallNativeClose);
}

void ADCanvasIconInfo::Awake() { HostViews::Icon().Register(this, this); }

void ADCanvasIconInfo::OnDestroy() {
  CancelDownloads();
  HostViews::Icon().Unregister(this);
}

ADCanvasIconInfo::Media ADCanvasIconInfo::media() {
  // The values are positional and must follow the order of Media's members. The three pictures go
  // by address, so the result must not outlive this view.
  return {Icon_AdImageGroup.get(),
          Icon_AdImage.get(),
          Icon_AdSmallGroup.get(),
          Icon_AdSmallImage.get(),
          Icon_AdThreeGroup.get(),
          &Icon_AdThreeImages,
          false,
          Icon_AdVideoGroup.get(),
          Icon_Advideo.get()};
}

void ADCanvasIconInfo::Reset() {
  CancelDownloads();
  HideMedia(media());
  SetActive(Icon_miniAD.get(), false);
  SetActive(Icon_NativeAd.get(), false);
  // The floating icon's picture is not part of media(), so HideMedia is not given it and it has to
  // be cleared separately.
  ClearPicture(Icon_miniAdImage.get());
  AdTextGroupBtn = false;
  AdCloseIconBtn = false;
  for (Text* t : {Icon_AdSourceText.get(), Icon_AdTitle.get()})
    if (t) t->setText("");
}

void ADCanvasIconInfo::showNativeAD(const NativeAdData& record) {
  Reset();
  // Checked after Reset, so a refused record still clears the last ad's content. The empty test
  // also guards front(), which is undefined on an empty list.
  if (record.code != 200 || record.adList.empty()) return;
  const NativeAdItem& ad = record.adList.front();
  if (Icon_AdSourceText) Icon_AdSourceText->setText(ad.source);
  if (Icon_AdTitle) Icon_AdTitle->setText(ad.title);
  for (GameObject* g : {Icon_NativeAd.get(), Icon_miniAD.get()})
    if (g) {
      // Both roots are placed, although only one is shown below. The layout works on a copy, which
      // is written back before the object is marked changed.
      RectTransform r = g->rect();
      PlaceByIconLayout(r, record.icon);
      g->rect() = r;
      g->MarkChanged();
    }
  AdTextGroupBtn = record.config.isTextBtn;
  AdCloseIconBtn = record.config.closeBgBtn;
  if (record.icon.type == 2) {
    SetUpCloseButton(Icon_miniAdCloseBtn.get(), record.config);
    // The ad's own icon wins; FirstAddress is only the fallback, and when both are empty no
    // download is started.
    const std::string icon = ad.icon.empty() ? FirstAddress(ad) : ad.icon;
    if (!icon.empty()) LoadPicture(icon, Icon_miniAdImage.get(), "iconad", false);
    SetActive(Icon_miniAD.get(), true);
  } else {
    SetUpCloseButton(Icon_AdCloseBtn.get(), record.config);
    // A failed layout leaves before either root is switched on and before adId is replaced.
    if (!LayOut(ad, media())) return;
    SetActive(Icon_NativeAd.get(), true);
  }
  SetActive(Icon_NativeGroup.get(), true);
  adId = ad.adId;
  Report("reportAdShow");
}

void ADCanvasIconInfo::setIconShow(bool show) { SetActive(Icon_NativeGroup.get(), show); }

void ADCanvasIconInfo::Close() {
  SetActive(Icon_NativeGroup.get(), false);
  Reset();
}

}  // namespace velmo
