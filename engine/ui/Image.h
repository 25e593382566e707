// A UI picture: sprite, colour, fill (none, horizontal from the left, radial from the top clockwise).
// - Plain state the renderer draws; the rectangle of its object gives the place and size.
// - Setters bump the object's change stamp; fillAmount is kept in 0..1.
#pragma once

#include "engine/Refs.h"
#include "engine/ui/Graphic.h"

namespace velmo {

enum class FillMethod { None, Horizontal, Radial360 };

class Image : public Graphic {
  VELMO_CLASS(Image)
 public:
  ComponentRole role() const override { return ComponentRole::Image; }
  const SpriteRef& sprite() const { return sprite_; }
  void setSprite(SpriteRef s);
  void setSprite(std::string name) { setSprite(SpriteRef{std::move(name)}); }
  // Share of the picture shown, 0..1 (1 = whole). Only drawn cut when fillMethod is not None.
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float f);
  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod m);
  bool preserveAspect() const { return preserveAspect_; }
  void setPreserveAspect(bool on);

 private:
  SpriteRef sprite_;
  float fillAmount_ = 1;
  FillMethod fillMethod_ = FillMethod::None;
  bool preserveAspect_ = false;
};

}  // namespace velmo
