// 3D text in the world (floating money, level numbers): text, size, colour, anchor and alignment.
// - Drawn by the window runtime at its object's world position; world height of a line is
//   characterSize x fontSize / 10 units (fontSize 0 means 13, as text meshes default to).
// - Setters bump the object's change stamp; colour and alpha are tweenable.
// - sortingOrder places it among the world renderers of the "Default" layer (0 unless the scene says).
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Tween.h"
#include "engine/ui/Text.h"

namespace velmo {

enum class TextAlignment { Left, Center, Right };

class TextMesh : public Component, public Tintable, public Fadable {
  VELMO_CLASS(TextMesh)
 public:
  ComponentRole role() const override { return ComponentRole::TextMesh; }
  const std::string& text() const { return text_; }
  void setText(std::string t);
  int fontSize() const { return fontSize_; }
  void setFontSize(int s);
  float characterSize() const { return characterSize_; }
  void setCharacterSize(float s);
  Color color() const { return color_; }
  void setColor(Color c);
  TextAnchor anchor() const { return anchor_; }
  void setAnchor(TextAnchor a);
  TextAlignment alignment() const { return alignment_; }
  float lineSpacing() const { return lineSpacing_; }
  bool richText() const { return richText_; }
  int sortingOrder() const { return sortingOrder_; }
  // World units of one line's height.
  float lineHeight() const { return characterSize_ * (fontSize_ > 0 ? fontSize_ : 13) / 10.0f; }
  std::string plainText() const;

  Color tint() const override { return color_; }
  void setTint(Color c) override { setColor(c); }
  float alpha() const override { return color_.a; }
  void setAlpha(float a) override;

 private:
  void Changed() {
    if (gameObject()) go().MarkChanged();
  }
  std::string text_;
  int fontSize_ = 0;
  float characterSize_ = 1;
  Color color_{1, 1, 1, 1};
  TextAnchor anchor_ = TextAnchor::UpperLeft;
  TextAlignment alignment_ = TextAlignment::Left;
  float lineSpacing_ = 1;
  bool richText_ = true;
  int sortingOrder_ = 0;
};

}  // namespace velmo
