// What the player sees in one part of the screen: the loaded scenes rendered offscreen, as the
// driver's `screenshot` does, and compared with one object shown and hidden.
// - Needs the game font (the renderer lays out every text); DrawingReady says whether there is one.
// - Main thread only; the objects' active flags are put back before it returns.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/Math.h"

namespace velmo {
class GameObject;
}

namespace velmo::test {

// Whether this machine can render (the font with Chinese glyphs is installed).
bool DrawingReady();
// Whether any of `objects` shows in `area` (screen pixels, y down): the area's pixels differ between
// the objects active and deactivated.
bool ShowsIn(std::initializer_list<GameObject*> objects, const Rect& area);
// The same for each of `areas`, from one pair of renders.
std::vector<bool> ShowsIn(std::initializer_list<GameObject*> objects, const std::vector<Rect>& areas);
// `r` shrunk by dx on the left and right and dy at the top and bottom.
Rect Inset(const Rect& r, float dx, float dy);

}  // namespace velmo::test
