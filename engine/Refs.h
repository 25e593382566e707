// References to assets that scene files name: pictures, sounds, templates.
// They hold the name as the scene wrote it; the loader checks that the asset exists.
#pragma once

#include <string>

namespace velmo {

class GameObject;

// A picture by name ("world1_background"); empty = none.
struct SpriteRef {
  std::string name;
  bool empty() const { return name.empty(); }
  friend bool operator==(const SpriteRef&, const SpriteRef&) = default;
};

// A sound clip by name; `length` in seconds is filled from the clip when known (0 = unknown).
struct AudioClipRef {
  std::string name;
  double length = 0;
  bool empty() const { return name.empty(); }
  friend bool operator==(const AudioClipRef&, const AudioClipRef&) = default;
};

// A template (prefab) by resource path ("UI/MainPanel"); `proto` is the cached prototype, never live.
struct TemplateRef {
  std::string path;
  const GameObject* proto = nullptr;
  bool empty() const { return proto == nullptr; }
};

}  // namespace velmo
