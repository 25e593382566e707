// What the desktop host's own windows are built from (its rewarded video, its policy page, its alert
// toasts). They stand for the phone host's windows, so they are made in code rather than from the
// game's templates, each on a canvas of its own above every game canvas, and they speak the run's
// language as the phone's host app would.
#pragma once

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace velmo {

class Text;

namespace hostui {

// Draw orders of the host's windows, above the game's canvases and the hub's panels (50).
inline constexpr int kPageOrder = 31000;
inline constexpr int kVideoOrder = 32000;
inline constexpr int kToastOrder = 32100;

// A detached root with a canvas of draw order `order`; Place() puts it into the persistent scene.
std::unique_ptr<GameObject> MakeRoot(const char* name, int order);
GameObject* Place(std::unique_ptr<GameObject> root);
// A UI child of `parent`: anchors, anchored position and size as a scene file gives them.
GameObject* Child(GameObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos, Vec2 size);
// A text filling `go`'s rectangle; the pointer passes through it.
Text* Label(GameObject& go, const std::string& text, int size, Color color = {1, 1, 1, 1});
// The Chinese text in a Chinese run, else the English one.
std::string Say(const std::string& en, const std::string& zh);

}  // namespace hostui
}  // namespace velmo
