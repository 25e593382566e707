/*
 * Lays the text out afresh after each one-pixel step down, until it fits or reaches the floor.
 */
#include "engine/render/TextFit.h"

#include "engine/render/DrawList.h"
#include "engine/render/Offscreen.h"
#include "engine/text/TextRender.h"
#include "engine/ui/Text.h"

namespace velmo {

int FitTextInBox(Text& text, int minSize) {
  std::string error;
  if (!InitDrawing(error)) return text.fontSize();  // logged once by InitDrawing
  // At minSize the loop ends without a layout, so the text may still overflow there.
  while (text.fontSize() > minSize) {
    const auto block = UiTextBlock(text, text.go());
    if (!block) break;
    const TextLayout l = LayoutText(*block);
    if (l.height <= block->boxH && (block->wrap || l.width <= block->boxW)) break;
    text.setFontSize(text.fontSize() - 1);
  }
  return text.fontSize();
}

}  // namespace velmo
