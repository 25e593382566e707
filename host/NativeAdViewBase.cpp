/*
 * Turns an ad record into pictures on screen, and taps into reports to the host. LayOut picks a
 * media group by creativeType and gives its addresses to LoadPicture, which starts worker
 * downloads whose completions set the sprites later. HideMedia undoes what is shown but leaves
 * running downloads alone, so a reset also needs CancelDownloads, or a late picture fills an image
 * that was just cleared.
 */
#include "host/NativeAdViewBase.h"

#include "engine/Log.h"
#include "engine/video/VideoPlayer.h"
#include "host/ClientIdeSystem.h"
#include "host/PictureDownload.h"

namespace velmo {

// With the prefix "icon_", "startDownload" goes out as "icon_startDownload".
void NativeAdViewBase::Report(const char* name) const { ClientIdeSystem::Control(prefix_ + std::string(name), adId); }

void NativeAdViewBase::clickNativeBtn() {
  Log::Info("点击广告");
  if (!adId.empty()) Report("reportAdClick");
}

void NativeAdViewBase::onNativeDownload() {
  Log::Info("点击下载按钮");
  if (!adId.empty()) Report("startDownload");
}

void NativeAdViewBase::onNativeClose() {
  Log::Info("关闭广告");
  // Report reads adId after Close has run, so a Close that empties adId changes the id that is
  // sent.
  Close();
  Report("reportAdclose");  // also when adId is ""
}

void NativeAdViewBase::clickNativeCloseBg() {
  Log::Info("点击关闭");
  if (AdCloseIconBtn) clickNativeBtn();
}

void NativeAdViewBase::clickNativeTextGroup() {
  Log::Info("点击文字");
  if (AdTextGroupBtn) clickNativeBtn();
}

namespace {
VideoPlayer* PlayerOf(Image* cover) { return cover ? cover->go().GetComponent<VideoPlayer>() : nullptr; }
}  // namespace

void NativeAdViewBase::Func() {
  VideoPlayer* player = PlayerOf(media().video);
  if (!player) {
    Log::Warn("native ad: the video cover has no video player; nothing plays");
    return;
  }
  player->Play();
}

void NativeAdViewBase::HideMedia(const Media& m) {
  if (VideoPlayer* player = PlayerOf(m.video)) player->Stop();  // before its cover is cleared
  SetActive(m.imageGroup, false);
  SetActive(m.smallGroup, false);
  if (m.threeGroup) SetActive(&m.threeGroup->go(), false);
  SetActive(m.videoGroup, false);
  for (Image* i : {m.image, m.smallImage, m.threeGroup, m.video}) ClearPicture(i);
  if (m.threeImages)
    for (auto& i : *m.threeImages) ClearPicture(i.get());
}

bool NativeAdViewBase::LayOut(const NativeAdItem& ad, const Media& m) {
  const std::string first = FirstAddress(ad);
  // The prefix also tells the views apart: an empty one means the full view, with its own label
  // and the detailed log lines.
  const char* label = prefix_[0] ? "iconad" : "nativead";
  const bool verbose = !prefix_[0];
  switch (LayoutOf(ad.creativeType)) {
    case NativeLayout::BigPicture:
      // Leaves before any group is shown or download started, so a refused ad changes nothing
      // here.
      if (first.empty()) return false;
      LoadPicture(first, m.image, label, verbose);
      SetActive(m.imageGroup, true);
      return true;
    case NativeLayout::Video:
      if (first.empty()) return false;
      LoadPicture(first, m.video, label, verbose);
      SetActive(m.videoGroup, true);
      return true;
    case NativeLayout::SmallPicture:
      // No address is not a failure in this layout: the group stays as it was and the ad still
      // shows.
      if (!first.empty()) {
        LoadPicture(first, m.smallImage, label, verbose);
        SetActive(m.smallGroup, true);
      }
      return true;
    case NativeLayout::ThreePictures: {
      if (ad.imgUrlList.empty()) return false;
      // Gives the reference something to bind to when threeImages is null; its size of 0 then
      // skips the slots.
      std::vector<Handle<Image>> none;
      std::vector<Handle<Image>>& slots = m.threeImages ? *m.threeImages : none;
      // Three addresses and three slots make four downloads, as the first address fills both the
      // group's own picture and slot 0. Addresses beyond the slots are ignored.
      if (m.threeAll) {
        LoadPicture(first, m.threeGroup, label, verbose);
        for (size_t i = 0; i < ad.imgUrlList.size() && i < slots.size(); ++i)
          LoadPicture(ad.imgUrlList[i], slots[i].get(), label, verbose);
      } else if (!slots.empty()) {
        LoadPicture(first, slots.front().get(), label, verbose);
      }
      if (m.threeGroup) SetActive(&m.threeGroup->go(), true);
      return true;
    }
    case NativeLayout::TextsOnly: return true;
  }
  return true;
}

void NativeAdViewBase::LoadPicture(const std::string& path, Image* target, const char* label, bool verbose) {
  ++num;
  if (verbose) {
    Log::Info("开始加载图片" + Log::Cut(path, 4096));  // an address from the host
    Log::Info("请求中");
  }
  // A handle, because the image can be destroyed while the worker runs. The label is kept as a
  // bare pointer, so it must outlive the download, as LayOut's literals do.
  Handle<Image> image(target);
  downloads_.Add(PictureDownload::Start(path, [image, label, verbose](DownloadResult r) {
    if (verbose) Log::Info("True请求完毕");
    if (!r.picture) {
      Log::Warn(r.error + "-----------------");
      return;
    }
    // Checked before HostPictures::Add, so no picture is registered for an image that is gone.
    Image* img = image.get();
    if (!img) return;
    r.picture->pivotX = 0;  // the lower-left corner
    r.picture->pivotY = 0;
    const SpriteRef s = HostPictures::Add(std::move(*r.picture), label);
    img->setSprite(s);
    if (verbose) Log::Info("图片加载完成" + s.name);
  }));
}

}  // namespace velmo
