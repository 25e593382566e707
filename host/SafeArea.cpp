#include "host/SafeArea.h"

#include "engine/GameObject.h"

namespace velmo {

void ApplySafeAreaInset(GameObject* form, bool portrait, int inset) {
  if (!form) return;
  const float f = static_cast<float>(inset);
  if (portrait) {
    form->setOffsetMax({0, f});
    form->setOffsetMin({0, 0});
  } else {
    form->setOffsetMax({-f, 0});
    form->setOffsetMin({f, 0});
  }
}

}  // namespace velmo
