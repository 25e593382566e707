// Small pieces every cafe behaviour uses: the smoothstep of the cafe's animations, playing a clip on an
// object's own sound source, and the floating money text.
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Refs.h"

namespace velmo {

// a + (b - a) * (3u^2 - 2u^3), u = t clamped to 0..1.
float CafeSmoothstep(float a, float b, float t);
// Puts `clip` on the object's AudioSource and starts it, unless that source is already playing.
void PlayOnOwnSource(GameObject& go, const AudioClipRef& clip);
// A copy of the floating-text template at `position`, unrotated, reading `text`; null (logged) when the
// template is missing.
GameObject* SpawnMoneyText(const TemplateRef& money3dText, Vec3 position, const std::string& text);
// Distance of two objects' world positions.
float CafeDistance(const GameObject& a, const GameObject& b);

}  // namespace velmo
