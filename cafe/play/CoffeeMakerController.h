// The one coffee maker: a raw drink dropped into it is made ready in processTimer seconds of game time.
// It is occupied from the moment a drink goes in until the finished drink leaves it (handed over or
// thrown away); its light and pouring picture show while it works. The drinks set its flags.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Refs.h"
#include "engine/world/Renderer.h"

namespace velmo {

class CoffeeMakerController : public Behaviour {
  VELMO_CLASS(CoffeeMakerController)
 public:
  static inline float processTimer = 5;  // seconds of game time to make a drink ready

  bool isOn = false, isEmpty = true;
  AudioClipRef processSfx;
  Handle<GameObject> lightGO, pourGO;
  std::vector<Material> statusMat;  // 0 idle, 1 working

  void Start() override;
  void Update() override;
  void playSfx();  // processSfx, unless its source is already playing

 private:
  void Show(bool working);
};

}  // namespace velmo
