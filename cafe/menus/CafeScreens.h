// What the cafe's screens around the play scene share: the tap of the world screens (career map, shop,
// coin packs), the button pulse, the way through the hub's loading screen, and the balance texts.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/world/Physics.h"

namespace velmo {

class GameObject;

// A release this frame (the first touch in its ended phase, else the left mouse button went up), cast
// from the main camera through that point: true with the first collider hit. A tap on a UI element (a
// hub panel over the screen) is not one.
bool ReleasedTapHit(RaycastHit& hit);
// The hub's loading screen (shown, then started), running `action` when its bar is full; `action` runs
// at once (logged) when the panel cannot be made, so a screen is never left without its way on.
void ThroughLoadingScreen(std::function<void()> action);
// Grows the object's x and y scale from s0 to s0 x 1.1 with the cafe's smoothstep, t += game frame
// time x `speed`, then shrinks it back the same way (only once it reached the top). z is kept.
Task PulseScale(Handle<GameObject> btn, float speed);
// "积分: " + coins in Chinese, else "Coins: " + coins.
std::string LocalBalanceText(int coins);

}  // namespace velmo
