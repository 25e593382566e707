// The one grill: raw items cook on it; its light shows idle, ready (a cooked item lies on it) or burned.
// The items set its four flags; it only keeps the light in step with them.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Refs.h"
#include "engine/world/Renderer.h"

namespace velmo {

class GrillController : public Behaviour {
  VELMO_CLASS(GrillController)
 public:
  static inline float grillTimer = 3;          // seconds of game time to cook
  static inline float grillKeepWarmTimer = 5;  // seconds from cooked to burned

  bool isOn = false, isEmpty = true, isWarm = false, isOverburned = false;
  AudioClipRef frySfx, readySfx, overburnSfx;
  Handle<GameObject> lightGO;
  std::vector<Material> statusMat;  // 0 idle, 1 ready, 2 burned

  void Start() override;
  void Update() override;
  void playSfx(const AudioClipRef& clip);

 private:
  void ShowLight(int index);
};

}  // namespace velmo
