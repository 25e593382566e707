#include "host/ADCanvasIconInfo.h"

#include "engine/Describe.h"
#include "engine/Log.h"
#include "host/ClientIdeSystem.h"
#include "host/PictureDownload.h"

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
      .VELMO_MEMBER(AdTextGroupBtn)
      .VELMO_MEMBER(AdCloseIconBtn)
      .VELMO_MEMBER(adId)
      .VELMO_MEMBER(num)
      .VELMO_OP(clickNativeBtn)
      .VELMO_OP(onNativeDownload)
      .VELMO_OP(onNativeClose)
      .VELMO_OP(onCallNativeClose)
      .VELMO_OP(clickNativeCloseBg)
      .VELMO_OP(clickNativeTextGroup)
      .VELMO_OP(setIconShow);
}

void ADCanvasIconInfo::Awake() { HostViews::Icon().Register(this, this); }

void ADCanvasIconInfo::OnDestroy() {
  downloads_.CancelAll();
  HostViews::Icon().Unregister(this);
}

void ADCanvasIconInfo::Reset() {
  downloads_.CancelAll();
  SetActive(Icon_AdImageGroup.get(), false);
  SetActive(Icon_AdSmallGroup.get(), false);
  if (Icon_AdThreeGroup) SetActive(&Icon_AdThreeGroup->go(), false);
  SetActive(Icon_AdVideoGroup.get(), false);
  SetActive(Icon_miniAD.get(), false);
  SetActive(Icon_NativeAd.get(), false);
  AdTextGroupBtn = false;
  AdCloseIconBtn = false;
  for (Text* t : {Icon_AdSourceText.get(), Icon_AdTitle.get()})
    if (t) t->setText("");
  for (Image* i : {Icon_AdImage.get(), Icon_AdSmallImage.get(), Icon_AdThreeGroup.get(), Icon_Advideo.get(),
                   Icon_miniAdImage.get()})
    ClearPicture(i);
  for (auto& i : Icon_AdThreeImages) ClearPicture(i.get());
}

void ADCanvasIconInfo::LoadPicture(const std::string& path, Handle<Image> image) {
  ++num;
  downloads_.Add(PictureDownload::Start(path, [image](DownloadResult r) {
    if (!r.picture) {
      Log::Warn(r.error + "-----------------");
      return;
    }
    Image* img = image.get();
    if (!img) return;
    r.picture->pivotX = 0;
    r.picture->pivotY = 0;
    img->setSprite(HostPictures::Add(std::move(*r.picture), "iconad"));
  }));
}

void ADCanvasIconInfo::showNativeAD(const NativeAdData& record) {
  Reset();
  if (record.code != 200 || record.adList.empty()) return;
  const NativeAdItem& ad = record.adList.front();
  if (Icon_AdSourceText) Icon_AdSourceText->setText(ad.source);
  if (Icon_AdTitle) Icon_AdTitle->setText(ad.title);
  for (GameObject* g : {Icon_NativeAd.get(), Icon_miniAD.get()})
    if (g) {
      RectTransform r = g->rect();
      PlaceByIconLayout(r, record.icon);
      g->rect() = r;
      g->MarkChanged();
    }
  AdTextGroupBtn = record.config.isTextBtn;
  AdCloseIconBtn = record.config.closeBgBtn;
  const std::string first = FirstAddress(ad);
  if (record.icon.type == 2) {
    SetUpCloseButton(Icon_miniAdCloseBtn.get(), record.config);
    const std::string icon = ad.icon.empty() ? first : ad.icon;
    if (!icon.empty()) LoadPicture(icon, Icon_miniAdImage);
    SetActive(Icon_miniAD.get(), true);
  } else {
    SetUpCloseButton(Icon_AdCloseBtn.get(), record.config);
    switch (LayoutOf(ad.creativeType)) {
      case NativeLayout::BigPicture:
        if (first.empty()) return;
        LoadPicture(first, Icon_AdImage);
        SetActive(Icon_AdImageGroup.get(), true);
        break;
      case NativeLayout::Video:
        if (first.empty()) return;
        LoadPicture(first, Icon_Advideo);
        SetActive(Icon_AdVideoGroup.get(), true);
        break;
      case NativeLayout::SmallPicture:
        if (!first.empty()) {
          LoadPicture(first, Icon_AdSmallImage);
          SetActive(Icon_AdSmallGroup.get(), true);
        }
        break;
      case NativeLayout::ThreePictures:
        if (ad.imgUrlList.empty()) return;
        // The icon view's three-picture layout shows the first address only.
        if (!Icon_AdThreeImages.empty()) LoadPicture(first, Icon_AdThreeImages.front());
        if (Icon_AdThreeGroup) SetActive(&Icon_AdThreeGroup->go(), true);
        break;
      case NativeLayout::TextsOnly:
        break;
    }
    SetActive(Icon_NativeAd.get(), true);
  }
  SetActive(Icon_NativeGroup.get(), true);
  adId = ad.adId;
  ClientIdeSystem::Control("icon_reportAdShow", adId);
}

void ADCanvasIconInfo::setIconShow(bool show) { SetActive(Icon_NativeGroup.get(), show); }

void ADCanvasIconInfo::clickNativeBtn() {
  Log::Info("点击广告");
  if (!adId.empty()) ClientIdeSystem::Control("icon_reportAdClick", adId);
}

void ADCanvasIconInfo::onNativeDownload() {
  Log::Info("点击下载按钮");
  if (!adId.empty()) ClientIdeSystem::Control("icon_startDownload", adId);
}

void ADCanvasIconInfo::Close() {
  SetActive(Icon_NativeGroup.get(), false);
  Reset();
}

void ADCanvasIconInfo::onNativeClose() {
  Log::Info("关闭广告");
  const std::string id = adId;
  Close();
  ClientIdeSystem::Control("icon_reportAdclose", id);
}

void ADCanvasIconInfo::onCallNativeClose() { Close(); }

void ADCanvasIconInfo::clickNativeCloseBg() {
  Log::Info("点击关闭");
  if (AdCloseIconBtn) clickNativeBtn();
}

void ADCanvasIconInfo::clickNativeTextGroup() {
  Log::Info("点击文字");
  if (AdTextGroupBtn) clickNativeBtn();
}

}  // namespace velmo
