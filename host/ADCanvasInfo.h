// The full native-ad view: draws the record the host sends (texts, a layout of pictures chosen by
// creativeType, the close button the config places), reports show, click, download and close to the
// host, and closes when the host says so.
// - Registers with the receiver's view list when its object is created; the receiver finds it there.
// - Pictures download on workers; a reset (every show and close) and the view's end cancel them.
// - Its scene start sets the canvas scaler on its object for the screen's orientation.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/HostViews.h"
#include "host/NativeAdViewBase.h"

namespace velmo {

class ADCanvasInfo : public NativeAdViewBase, public NativeAdView {
  VELMO_CLASS(ADCanvasInfo)
 public:
  Handle<GameObject> NativeAd;  // the ad's root
  Handle<GameObject> AdImageGroup;
  Handle<Image> AdImage;  // the big picture
  Handle<GameObject> AdTextGroup;
  Handle<GameObject> AdSmallGroup;
  Handle<Image> AdSmallImage;
  Handle<Image> AdThreeGroup;  // the group and its own picture
  std::vector<Handle<Image>> AdThreeImages;
  Handle<GameObject> AdVideoGroup;
  Handle<Image> Advideo;  // the video's cover
  Handle<Image> AdCloseBtn;
  Handle<GameObject> AdCloseIcon;
  Handle<GameObject> AdBtn;
  Handle<Text> AdBtnText;
  Handle<Text> AdSourceText;
  Handle<Text> AdTitle;

  ADCanvasInfo() : NativeAdViewBase("") {}

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void showNativeAD(const NativeAdData& record) override;
  void onCallNativeClose() override { Close(); }

 private:
  void Reset();
  void Close() override;
  Media media() override;
};

}  // namespace velmo
