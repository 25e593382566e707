#include "host/NativeAdLayout.h"

namespace velmo {

NativeLayout LayoutOf(int t) {
  switch (t) {
    case 2:
    case 3:
    case 4:
    case 102:
    case 103:
    case 104: return NativeLayout::BigPicture;
    case 6:
    case 9:
    case 106:
    case 109: return NativeLayout::Video;
    case 7:
    case 107: return NativeLayout::SmallPicture;
    case 8:
    case 108: return NativeLayout::ThreePictures;
    default: return NativeLayout::TextsOnly;  // 5, 105 and anything else
  }
}

std::string FirstAddress(const NativeAdItem& ad) { return ad.imgUrlList.empty() ? "" : ad.imgUrlList.front(); }

void PlaceByIconLayout(RectTransform& r, const IconAdLayout& l, float W, float H) {
  const float w = r.sizeDelta.x / 2, h = r.sizeDelta.y / 2;
  float ax = 0.5f, ay = 0.5f, x = static_cast<float>(l.horizontal_num), y = static_cast<float>(l.vertical_num);
  if (l.horizontal == "left") ax = 0, x = w + l.horizontal_num;
  else if (l.horizontal == "right") ax = 1, x = -(w + l.horizontal_num);
  if (l.vertical == "top") ay = 1, y = -(h + l.vertical_num);
  else if (l.vertical == "bottom") ay = 0, y = h + l.vertical_num;
  if (x > 0 && x > W - w) x = W - w;
  if (x <= 0 && -x > W - w) x = -(W - w);
  if (y > 0 && y > H - h) y = H - h;
  if (y <= 0 && -y > H - h) y = -(H - h);
  r.anchorMin = r.anchorMax = {ax, ay};
  r.anchoredPosition = {x, y};
}

void SetUpCloseButton(Image* button, const NativeAdConfig& c) {
  if (!button) return;
  GameObject& go = button->go();
  go.setSizeDelta({static_cast<float>(c.closeBtnWidth), static_cast<float>(c.closeBtnHeight)});
  go.setAnchoredPosition({static_cast<float>(c.closePosX), static_cast<float>(-c.closePosY)});
  // The channels the host names are (0, 255, 34) with alpha 120 on a 0..1 scale: read as they land,
  // the test tint is opaque (0, 1, 1) and the normal button invisible but still tappable.
  button->setColor({0, 1, 1, c.isTest ? 1.0f : 0.0f});
}

void ViewDownloads::CancelAll() {
  for (auto& j : jobs_) j->Cancel();
  jobs_.clear();
}

void ClearPicture(Image* image) {
  if (image) image->setSprite(SpriteRef{});
}

void SetActive(GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace velmo
