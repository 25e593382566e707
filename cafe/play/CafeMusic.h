// The cafe's music: one track that plays on, without a restart, while the player moves between the
// screens that name it, and gives way when a screen with another track (the level) or none (the hub)
// comes.
// - On an object with a looping AudioSource. When it wakes and the same track already plays, it removes
//   itself and the playing one goes on; otherwise it takes over (the other one goes) and survives scene
//   loads, at the stored music volume.
// - Every frame: once the active scene is none of `scenes`, it stops and removes itself.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace velmo {

class CafeMusic : public Behaviour {
  VELMO_CLASS(CafeMusic)
 public:
  std::vector<std::string> scenes;  // where the track plays on; its own scene when empty
  float volume = 0.6f;              // before the stored music volume

  // The object whose track plays now, or null.
  static GameObject* Playing() { return playing_.get(); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static inline Handle<GameObject> playing_;  // a handle: a reset runtime leaves no dangling player
  bool Plays(const std::string& scene) const;
};

}  // namespace velmo
