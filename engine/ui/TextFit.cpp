/*
 * Shrinks a text by measuring again after each step; a size already at or below minSize is left
 * alone.
 */
#include "engine/ui/TextFit.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace velmo {

int FitTextInBox(Text& text, int minSize) {
  const Rect r = text.go().LocalRect();
  while (text.fontSize() > minSize && text.PreferredHeight(r.w) > r.h) text.setFontSize(text.fontSize() - 1);
  return text.fontSize();
}

}  // namespace velmo
