// Lays a root canvas out at a reference resolution of its own instead of the 1920 x 1080 screen: the
// canvas is scaled by a factor between the width ratio (match 0) and the height ratio (match 1),
// taken on a log scale, and sized so that it still covers the whole screen in its own units.
// - Applies when enabled and whenever its numbers change through Set; a nested canvas is left alone.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace velmo {

class CanvasScaler : public Component {
  VELMO_CLASS(CanvasScaler)
 public:
  Vec2 referenceResolution{800, 600};  // canvas units
  float matchWidthOrHeight = 0;        // 0: match width, 1: match height

  void Set(Vec2 reference, float match);
  // Screen pixels per canvas unit for these numbers on the 1920 x 1080 screen.
  static float ScaleFactor(Vec2 reference, float match);

  void OnEnable() override { Apply(); }
  void Start() override { Apply(); }
  void Apply();
};

}  // namespace velmo
