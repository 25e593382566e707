// What the two native-ad views share: which layout a creativeType picks, the placement of a
// rectangle by the record's icon layout, the close button's set-up, and the pictures a view is
// downloading (cancelled when the view resets, closes or goes away).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Workers.h"
#include "engine/ui/Image.h"
#include "host/NativeAdData.h"

namespace velmo {

enum class NativeLayout { BigPicture, TextsOnly, Video, SmallPicture, ThreePictures };

NativeLayout LayoutOf(int creativeType);
// The first entry of imgUrlList, "" when it is empty.
std::string FirstAddress(const NativeAdItem& ad);

// Anchors and anchored position of `r` from `layout`, clamped to a screen of `screenW` x `screenH`.
void PlaceByIconLayout(RectTransform& r, const IconAdLayout& layout, float screenW = kReferenceWidth,
                       float screenH = kReferenceHeight);

// Size, position (closePosX, -closePosY) and the test tint of a close button.
void SetUpCloseButton(Image* button, const NativeAdConfig& config);

// The downloads a view has started; all cancelled at once.
class ViewDownloads {
 public:
  ViewDownloads() = default;
  ViewDownloads(const ViewDownloads&) {}  // a copied view downloads nothing of the original's
  ViewDownloads& operator=(const ViewDownloads&) = delete;
  ~ViewDownloads() { CancelAll(); }
  void Add(std::shared_ptr<WorkerJob> job) { jobs_.push_back(std::move(job)); }
  void CancelAll();

 private:
  std::vector<std::shared_ptr<WorkerJob>> jobs_;
};

// Empties an image's picture (null is fine).
void ClearPicture(Image* image);
void SetActive(GameObject* go, bool on);

}  // namespace velmo
