// Shrinking a wrapping UI text until it fits its rectangle: for texts whose length comes from outside
// (a support address the host sends), so a long one stays inside its card instead of running over the
// controls below it. Heights come from Text::PreferredHeight (the game font, or its estimate without
// one). Main thread only.
#pragma once

namespace velmo {

class Text;

// Lowers the text's font size, one pixel at a time, until the text laid out at its rectangle's width
// is no taller than the rectangle, down to `minSize`; a text that fits keeps its size. Returns the
// size reached.
int FitTextInBox(Text& text, int minSize);

}  // namespace velmo
