// The root of a UI tree, laid out on the 1920 x 1080 reference screen (the window scales it).
// - A canvas that has no canvas above it fills the reference screen: anchors 0..1, size 0, pivot centre.
// - sortingOrder: canvases with a higher order are drawn on top and get pointer input first; equal
//   orders keep the order of the loaded scenes and their hierarchy. Nested canvases draw in place.
#pragma once

#include <vector>

#include "engine/Component.h"

namespace velmo {

class Canvas : public Component {
  VELMO_CLASS(Canvas)
 public:
  ComponentRole role() const override { return ComponentRole::Canvas; }
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int o);
  bool isRootCanvas() const;

  void Awake() override;
  void OnEnable() override;

  // Active, enabled root canvases of the loaded scenes, bottom first (draw order; the last is on top).
  static std::vector<Canvas*> RootCanvasesInDrawOrder();
  // The same into `out` (emptied first), keeping its storage: for walks that run every frame.
  static void RootCanvasesInDrawOrder(std::vector<Canvas*>& out);

 private:
  void FillScreen();
  int sortingOrder_ = 0;
};

}  // namespace velmo
