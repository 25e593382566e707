// The floating money text over a paying customer or the trash bin: it shows myText, grows by a fixed
// step every frame (not per second) up to twice its size while rising, then floats for 2 seconds of
// game time and destroys itself.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace velmo {

class TextMeshController : public Behaviour {
  VELMO_CLASS(TextMeshController)
 public:
  std::string myText;  // set by whoever makes the copy, before it starts
  Vec3 startingSize{};
  int grownFrames = 0;  // frames it has grown so far

  void Start() override;
  Task scaleUp();
};

}  // namespace velmo
