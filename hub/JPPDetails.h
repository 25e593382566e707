// The privacy-policy text view: asks the host for the text, shows it in a scrolling view from the top.
// An answer of "-1" keeps the text the scene put there; any other answer (also "") replaces it.
// The scrolling area is a ScrollRect whose content is the text (fitted to its height); without one the
// text is only pinned to the top.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace velmo {

class Text;

class JPPDetails : public Behaviour {
  VELMO_CLASS(JPPDetails)
 public:
  Handle<Text> contetText;
  Handle<GameObject> View;
  Handle<GameObject> scrollView;         // the scrolling area (ScrollRect); its content is the text's object
  float verticalNormalizedPosition = 1;  // 1: scrolled to the top

  void show();
  void hide();
  bool WantsUpdate() const override { return false; }

 private:
  void ScrollToTop();
};

}  // namespace velmo
