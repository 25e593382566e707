#include "engine/ui/RectMask.h"

#include "engine/Describe.h"
#include "engine/GameObject.h"

namespace velmo {

// Switching the mask changes what the frame shows.
void RectMask::OnEnable() { go().MarkChanged(); }
void RectMask::OnDisable() { go().MarkChanged(); }

bool RectMask::On(const GameObject& go) {
  const RectMask* m = go.GetComponent<RectMask>();
  return m && m->enabled() && !m->pendingDestroy();
}

void RectMask::Describe(ClassBuilder<RectMask>&) {}

}  // namespace velmo
