// The safe-area inset that panels and ad views apply to their visible form: `inset` pixels off the top
// in portrait, off both sides in landscape (the host reports one size for the device's cut-outs).
// The host's size is outside input: it is held to 0..kSafeSizeMax before use, so a wild value cannot
// push the controls off the screen or turn the form inside out.
#pragma once

#include <string_view>

namespace velmo {

class GameObject;

// Canvas units: about a tenth of the 1920-wide reference, more than any cut-out needs.
inline constexpr int kSafeSizeMax = 200;

// `safeSize` held to 0..kSafeSizeMax; one log line naming `who` when it was outside.
int ClampSafeSize(int safeSize, std::string_view who);
// Sets the form's rectangle offsets for the inset; nothing when `form` is null.
void ApplySafeAreaInset(GameObject* form, bool portrait, int inset);

}  // namespace velmo
