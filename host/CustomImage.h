// A custom picture asked for on behalf of a screen that cannot go on without one (the hub's start,
// main and loading screens): the host's answer when it comes, else the built-in default of that index
// after kCustomImageWaitSeconds of real time, so a host that never answers cannot hold the screen.
// - `show` runs at most twice: once with the first picture (the answer's or the default), and again if
//   the host's answer arrives after the default was shown (`first` false): it replaces the default.
// - The wait is a timed step on `owner`: it ends with the owner (deactivated or destroyed), and then
//   nothing is shown. Main thread only.
#pragma once

#include <functional>

#include "engine/Refs.h"

namespace velmo {

class Behaviour;

inline constexpr double kCustomImageWaitSeconds = 3.0;  // real time

// The built-in default picture `index` (counting from 1) of the receiver; empty when there is none.
SpriteRef DefaultCustomImage(int index);

// Sends "CustomizeImg" with `index`; `show(picture, first)` as above. The picture may be empty when
// there is no default either: the screen goes on without one.
void RequestCustomImage(Behaviour& owner, int index, std::function<void(const SpriteRef&, bool first)> show);

}  // namespace velmo
