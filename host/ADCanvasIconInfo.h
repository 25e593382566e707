// The icon native-ad view: the full view's layouts under the "Icon_" names, placed on the screen by
// the record's icon layout, or (icon.type 2) a small floating icon with its own close button.
// - Reports carry "icon_" before their names. Registers with the receiver's icon view list.
// - Pictures download on workers; a reset (every show and close) and the view's end cancel them.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/HostViews.h"
#include "host/NativeAdViewBase.h"

namespace velmo {

class ADCanvasIconInfo : public NativeAdViewBase, public IconAdView {
  VELMO_CLASS(ADCanvasIconInfo)
 public:
  Handle<GameObject> Icon_NativeGroup;  // the root of everything the view shows
  Handle<GameObject> Icon_NativeAd;
  Handle<GameObject> Icon_AdImageGroup;
  Handle<Image> Icon_AdImage;
  Handle<GameObject> Icon_AdTextGroup;
  Handle<GameObject> Icon_AdSmallGroup;
  Handle<Image> Icon_AdSmallImage;
  Handle<Image> Icon_AdThreeGroup;  // the group and its own picture
  std::vector<Handle<Image>> Icon_AdThreeImages;
  Handle<GameObject> Icon_AdVideoGroup;
  Handle<Image> Icon_Advideo;
  Handle<Image> Icon_AdCloseBtn;
  Handle<GameObject> Icon_AdCloseIcon;
  Handle<GameObject> Icon_AdBtn;
  Handle<Text> Icon_AdSourceText;
  Handle<Text> Icon_AdTitle;
  Handle<GameObject> Icon_miniAD;  // the floating icon
  Handle<Image> Icon_miniAdImage;
  Handle<Image> Icon_miniAdCloseBtn;
  Handle<GameObject> Icon_miniAdCloseIcon;

  ADCanvasIconInfo() : NativeAdViewBase("icon_") {}

  void Awake() override;
  void OnDestroy() override;

  void showNativeAD(const NativeAdData& record) override;
  void onCallNativeClose() override { Close(); }
  void setIconShow(bool show) override;

 private:
  void Reset();
  void Close() override;
  Media media() override;
};

}  // namespace velmo
