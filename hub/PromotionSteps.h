// Timed steps the two promotion panels share. Real time throughout: the panels stop game time while
// they show.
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

}  // namespace velmo
