// One menu screen or pop-up of the burger scenes: its "IsOpen" parameter drives the open and close
// animations; two hooks for animation events hide it (or another object) once it has closed.
// - Owns nothing; `_animtor` is its own object's animator unless the scene names another.
// - When created it stretches its rectangle over its parent, so every screen covers the canvas.
// - A closing screen lets the pointer through at once (its transparency group stops blocking): it
//   fades out in 0.3 s but stays active until its closer deactivates it, and taps and keys meant for
//   what shows below must not land on it meanwhile. Opening or enabling it blocks again.
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace velmo {

class Animator;

class Menu : public Behaviour {
  VELMO_CLASS(Menu)
 public:
  Handle<Animator> _animtor;

  // The animator's bool "IsOpen"; without an animator the value is kept here so callers still see it.
  bool IsOpen() const;
  void SetIsOpen(bool open);

  void ResetObject();                    // deactivates its own object
  void DisableObject(std::string name);  // deactivates the named scene object if it is active

  void Awake() override;
  void OnEnable() override;
  bool WantsUpdate() const override { return false; }

 private:
  Animator* Anim();
  void BlockPointer(bool on);
  bool isOpen_ = false;  // fallback when there is no animator
};

}  // namespace velmo
