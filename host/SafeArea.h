// The safe-area inset that panels and ad views apply to their visible form: `inset` pixels off the top
// in portrait, off both sides in landscape (the host reports one size for the device's cut-outs).
#pragma once

namespace velmo {

class GameObject;

// Sets the form's rectangle offsets for the inset; nothing when `form` is null.
void ApplySafeAreaInset(GameObject* form, bool portrait, int inset);

}  // namespace velmo
