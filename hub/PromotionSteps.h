// What the two promotion panels share: their timed steps (real time throughout, as the panels stop
// game time while they show) and the rule of one promotion at a time, so game time runs again only
// when no promotion panel shows.
#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Task.h"

namespace velmo {

// Shows `closeBtn` at scale 0, waits `delaySeconds`, then bounces it to full size over `growSeconds`.
Task PromotionCloseButtonStep(Handle<GameObject> closeBtn, int delaySeconds, float growSeconds);
// Shows `look`, pops its first child in (0.1 s wait, 0.3 s InOutBack) and then rocks it to 20 degrees
// and back every 0.3 s without end.
Task PromotionPictureStep(Handle<GameObject> look);

// Whether a promotion is under way: an event object ("FD", "FDY") or a promotion panel, fading out
// included, is still there. A new event waits for nothing: it is dropped while one is under way.
bool PromotionUnderWay();
// Game time back to scale 1, unless a promotion panel still shows (hiding ones do not count).
void ResumeGameTimeUnlessPromotionShows();

}  // namespace velmo
