// What the full and the icon native-ad views share: the click rules and reports (the icon view puts
// "icon_" before every report name), the layout of the media groups by creativeType, and the picture
// downloads the view has running (cancelled on every reset and when the view goes away), and the
// video the cover's player plays (stopped on every reset).
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Image.h"
#include "host/NativeAdLayout.h"

namespace velmo {

class NativeAdViewBase : public Behaviour {
 public:
  bool AdTextGroupBtn = false;  // a tap on the text group counts as a click
  bool AdCloseIconBtn = false;  // a tap on the close background counts as a click
  std::string adId;             // "" until an ad shows
  int num = 0;                  // picture downloads started

  void clickNativeBtn();
  void onNativeDownload();
  void onNativeClose();  // the close button: hides, resets and reports with the stored id
  void clickNativeCloseBg();
  void clickNativeTextGroup();
  // Plays the clip the video cover's player holds (the video layout's cover picture until it starts).
  void Func();

 protected:
  explicit NativeAdViewBase(const char* reportPrefix) : prefix_(reportPrefix) {}
  // Hides the view's root and resets it (no report).
  virtual void Close() = 0;
  void Report(const char* name) const;

  // The media groups of one view; a null member is left alone.
  struct Media {
    GameObject* imageGroup = nullptr;
    Image* image = nullptr;
    GameObject* smallGroup = nullptr;
    Image* smallImage = nullptr;
    Image* threeGroup = nullptr;  // the group and its own picture
    std::vector<Handle<Image>>* threeImages = nullptr;
    bool threeAll = true;  // false: only the first address, into the first of threeImages
    GameObject* videoGroup = nullptr;
    Image* video = nullptr;
  };
  virtual Media media() = 0;
  // Stops the cover's video, hides the groups and clears their pictures.
  void HideMedia(const Media& m);
  // Shows the groups the ad's creativeType asks for and starts their downloads; false where the
  // layout stops the show (no picture for a layout that needs one).
  bool LayOut(const NativeAdItem& ad, const Media& m);
  // Counts and starts a download into `image`; `verbose` writes the full view's log lines.
  void LoadPicture(const std::string& path, Image* image, const char* label, bool verbose);
  void CancelDownloads() { downloads_.CancelAll(); }

 private:
  const char* prefix_;
  ViewDownloads downloads_;
};

// The shared state and operations, described for a view class T (call from T's Describe; needs
// engine/Describe.h).
template <class Builder>
void DescribeNativeAdShared(Builder& c) {
  using B = NativeAdViewBase;
  c.member("AdTextGroupBtn", &B::AdTextGroupBtn)
      .member("AdCloseIconBtn", &B::AdCloseIconBtn)
      .member("adId", &B::adId)
      .member("num", &B::num)
      .op("clickNativeBtn", &B::clickNativeBtn)
      .op("onNativeDownload", &B::onNativeDownload)
      .op("onNativeClose", &B::onNativeClose)
      .op("clickNativeCloseBg", &B::clickNativeCloseBg)
      .op("clickNativeTextGroup", &B::clickNativeTextGroup)
      .op("Func", &B::Func);
}

}  // namespace velmo
