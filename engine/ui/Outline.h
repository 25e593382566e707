// An outline drawn around the text or image of its object: colour and offset in reference pixels.
// Plain state for the renderer; setters bump the object's change stamp.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace velmo {

class Outline : public Component {
  VELMO_CLASS(Outline)
 public:
  ComponentRole role() const override { return ComponentRole::Outline; }
  Color effectColor() const { return effectColor_; }
  void setEffectColor(Color c);
  // Offset of the outline copies (x right, y up), reference pixels.
  Vec2 effectDistance() const { return effectDistance_; }
  void setEffectDistance(Vec2 d);
  // Multiply the outline's alpha by its graphic's alpha (so fading the text fades the outline).
  bool useGraphicAlpha() const { return useGraphicAlpha_; }

 private:
  Color effectColor_{0, 0, 0, 0.5f};
  Vec2 effectDistance_{1, -1};
  bool useGraphicAlpha_ = true;
};

}  // namespace velmo
