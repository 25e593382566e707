/*
 * Holds the host's inset to a fixed range and writes it into a form's rectangle offsets.
 */
#include "host/SafeArea.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace velmo {

// For example, 250 gives 200 and -5 gives 0, both logged.
int ClampSafeSize(int safeSize, std::string_view who) {
  const int s = std::clamp(safeSize, 0, kSafeSizeMax);
  if (s != safeSize)
    Log::Warn(std::string(who) + ": safeSize " + std::to_string(safeSize) + " is outside 0.." +
              std::to_string(kSafeSizeMax) + "; " + std::to_string(s) + " is used");
  return s;
}

void ApplySafeAreaInset(GameObject* form, bool portrait, int inset) {
  if (!form) return;
  const float f = static_cast<float>(inset);
  if (portrait) {
    form->setOffsetMax({0, f});
    form->setOffsetMin({0, 0});
  } else {
    // An inset of 40 moves both side edges inwards, making the form 80 narrower.
    form->setOffsetMax({-f, 0});
    form->setOffsetMin({f, 0});
  }
}

}  // namespace velmo
