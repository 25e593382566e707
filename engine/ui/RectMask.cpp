#include "engine/ui/RectMask.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"

namespace velmo {

// Switching the mask changes what the frame shows.
void RectMask::OnEnable() { go().MarkChanged(); }
void RectMask::OnDisable() { go().MarkChanged(); }

bool RectMask::On(const GameObject& go) {
  const RectMask* m = go.GetComponent<RectMask>();
  return m && m->enabled() && !m->pendingDestroy();
}

void RectMask::Register() { Registry::Get().Add<RectMask>(); }

}  // namespace velmo
