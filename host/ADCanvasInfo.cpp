#include "host/ADCanvasInfo.h"

#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/ui/CanvasScaler.h"
#include "host/ClientIdeSystem.h"
#include "host/PictureDownload.h"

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
      .VELMO_FIELD(AdTitle)
      .VELMO_MEMBER(AdTextGroupBtn)
      .VELMO_MEMBER(AdCloseIconBtn)
      .VELMO_MEMBER(adId)
      .VELMO_MEMBER(num)
      .VELMO_OP(clickNativeBtn)
      .VELMO_OP(onNativeDownload)
      .VELMO_OP(onNativeClose)
      .VELMO_OP(onCallNativeClose)
      .VELMO_OP(clickNativeCloseBg)
      .VELMO_OP(clickNativeTextGroup);
}

void ADCanvasInfo::Awake() { HostViews::Native().Register(this, this); }

void ADCanvasInfo::OnDestroy() {
  downloads_.CancelAll();
  HostViews::Native().Unregister(this);
}

void ADCanvasInfo::Start() {
  auto* scaler = go().GetComponent<CanvasScaler>();
  if (!scaler) scaler = go().AddComponent<CanvasScaler>();
  if (kReferenceWidth > kReferenceHeight)
    scaler->Set({1024, 576}, 1);
  else
    scaler->Set({576, 1024}, 0);
}

void ADCanvasInfo::Reset() {
  downloads_.CancelAll();  // a picture of the last ad must not land in the next one
  SetActive(AdImageGroup.get(), false);
  SetActive(AdSmallGroup.get(), false);
  if (AdThreeGroup) SetActive(&AdThreeGroup->go(), false);
  SetActive(AdVideoGroup.get(), false);
  AdTextGroupBtn = false;
  AdCloseIconBtn = false;
  for (Text* t : {AdSourceText.get(), AdBtnText.get(), AdTitle.get()})
    if (t) t->setText("");
  for (Image* i : {AdImage.get(), AdSmallImage.get(), AdThreeGroup.get(), Advideo.get()}) ClearPicture(i);
  for (auto& i : AdThreeImages) ClearPicture(i.get());
}

void ADCanvasInfo::LoadPicture(const std::string& path, Handle<Image> image) {
  ++num;
  Log::Info("开始加载图片" + path);
  Log::Info("请求中");
  downloads_.Add(PictureDownload::Start(path, [image](DownloadResult r) {
    Log::Info("True请求完毕");
    if (!r.picture) {
      Log::Warn(r.error + "-----------------");
      return;
    }
    Image* img = image.get();
    if (!img) return;
    r.picture->pivotX = 0;  // the lower-left corner
    r.picture->pivotY = 0;
    const SpriteRef s = HostPictures::Add(std::move(*r.picture), "nativead");
    img->setSprite(s);
    Log::Info("图片加载完成" + s.name);
  }));
}

void ADCanvasInfo::showNativeAD(const NativeAdData& record) {
  Reset();
  Log::Info(ToJson(record).dump() + "=================>>>>>>>>>>>");
  if (record.code != 200 || record.adList.empty()) return;
  const NativeAdItem& ad = record.adList.front();
  if (AdSourceText) AdSourceText->setText(ad.source);
  if (AdBtnText) AdBtnText->setText(ad.clickBtnTxt);
  if (AdTitle) AdTitle->setText(ad.title);
  Log::Info(ToJson(record.config).dump() + "============>希纳是");
  SetUpCloseButton(AdCloseBtn.get(), record.config);
  AdTextGroupBtn = record.config.isTextBtn;
  AdCloseIconBtn = record.config.closeBgBtn;

  const std::string first = FirstAddress(ad);
  switch (LayoutOf(ad.creativeType)) {
    case NativeLayout::BigPicture:
      if (first.empty()) return;
      LoadPicture(first, AdImage);
      SetActive(AdImageGroup.get(), true);
      break;
    case NativeLayout::Video:
      if (first.empty()) return;
      LoadPicture(first, Advideo);
      SetActive(AdVideoGroup.get(), true);
      break;
    case NativeLayout::SmallPicture:
      if (!first.empty()) {
        LoadPicture(first, AdSmallImage);
        SetActive(AdSmallGroup.get(), true);
      }
      break;
    case NativeLayout::ThreePictures:
      if (ad.imgUrlList.empty()) return;
      LoadPicture(first, AdThreeGroup);
      for (size_t i = 0; i < ad.imgUrlList.size() && i < AdThreeImages.size(); ++i)
        LoadPicture(ad.imgUrlList[i], AdThreeImages[i]);
      if (AdThreeGroup) SetActive(&AdThreeGroup->go(), true);
      break;
    case NativeLayout::TextsOnly:
      break;
  }
  SetActive(NativeAd.get(), true);
  adId = ad.adId;
  ClientIdeSystem::Control("reportAdShow", adId);
}

void ADCanvasInfo::clickNativeBtn() {
  Log::Info("点击广告");
  if (!adId.empty()) ClientIdeSystem::Control("reportAdClick", adId);
}

void ADCanvasInfo::onNativeDownload() {
  Log::Info("点击下载按钮");
  if (!adId.empty()) ClientIdeSystem::Control("startDownload", adId);
}

void ADCanvasInfo::Close() {
  SetActive(NativeAd.get(), false);
  Reset();
}

void ADCanvasInfo::onNativeClose() {
  Log::Info("关闭广告");
  const std::string id = adId;
  Close();
  ClientIdeSystem::Control("reportAdclose", id);
}

void ADCanvasInfo::onCallNativeClose() { Close(); }

void ADCanvasInfo::clickNativeCloseBg() {
  Log::Info("点击关闭");
  if (AdCloseIconBtn) clickNativeBtn();
}

void ADCanvasInfo::clickNativeTextGroup() {
  Log::Info("点击文字");
  if (AdTextGroupBtn) clickNativeBtn();
}

}  // namespace velmo
