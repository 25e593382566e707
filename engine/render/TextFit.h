// Shrinking a UI text until it fits its rectangle: for texts whose length comes from outside (a
// support address the host sends), so a long one stays inside its card instead of running over the
// controls below it.
// - Lays out with the game font, which it opens if nothing has drawn yet; without a font it changes
//   nothing. Main thread only.
#pragma once

namespace velmo {

class Text;

// Lowers the text's font size, one pixel at a time, until its lines fit the rectangle's height (and,
// when it does not wrap, its width), down to `minSize`; a text that fits keeps its size. The size
// reached (the text's font size after the call).
int FitTextInBox(Text& text, int minSize);

}  // namespace velmo
