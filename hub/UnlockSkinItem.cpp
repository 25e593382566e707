/*
 * Keeps one skin's two buttons in step with its state. UpdateState does the switching and Start
 * only adds the click sound, so the buttons stay as the scene set them until the first UpdateState
 * call.
 */
#include "hub/UnlockSkinItem.h"

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "hub/BKMusic.h"

namespace velmo {

void UnlockSkinItem::Describe(ClassBuilder<UnlockSkinItem>& c) {
  c.VELMO_FIELD(id).VELMO_FIELD(state).VELMO_FIELD(unlockBtn).VELMO_FIELD(unlockedBtn).VELMO_OP(UpdateState);
}

void UnlockSkinItem::Start() {
  if (Button* b = unlockBtn.get()) b->AddListener([] { BKMusic::PlayButtonSound(); });
}

void UnlockSkinItem::UpdateState(int newState) {
  state = newState;
  // Either button may be unset; the other is still switched.
  Button* locked = unlockBtn.get();
  Button* unlocked = unlockedBtn.get();
  if (state == 1) {
    if (locked) locked->go().SetActive(false);
    if (unlocked) unlocked->go().SetActive(true);
  } else if (state == 0) {
    if (locked) locked->go().SetActive(true);
    if (unlocked) unlocked->go().SetActive(false);
  }
}

}  // namespace velmo
